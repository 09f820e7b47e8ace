/*
 * Opens and leaves the heart shop in three states of the promotion service and checks which window
 * follows.
 */
#include "popups/PopupTest.h"
#include "popups/shops/PopupShopHeart.h"
#include "services/promotion/KXCrossPromotion.h"

#include <gtest/gtest.h>

namespace {

class CrossPromotionWindow : public PopupTest {
protected:
    // The player data exists before any shop is opened.
    CrossPromotionWindow() { Make<PlayerDataManager>(); }

    // Opens the heart shop and leaves it without buying.
    PopupType AfterTheHeartShop()
    {
        auto* const shop = manager->Create<PopupShopHeart>(PopupType::PopupShopHeart);
        EXPECT_NE(shop, nullptr);
        shop->BaseOpen();
        RunSeconds(1.f);
        shop->OnEventClose();
        RunSeconds(1.f);
        // Read before the clean-up below, which closes the window being asked about.
        const PopupType shown = manager->CurrentPopupType;
        manager->CloseAllPopup(false);
        RunSeconds(1.f);
        return shown;
    }
};

TEST_F(CrossPromotionWindow, FollowsTheHeartShopOnlyWhileThePromotionIsOn)
{
    EXPECT_EQ(AfterTheHeartShop(), PopupType::PopupNone) << "no promotion was asked for";
    KXCrossPromotion& promotion = *KXCrossPromotion::Instance();
    // Instance has now made the service, but without a load IsEnable stays false.
    EXPECT_EQ(AfterTheHeartShop(), PopupType::PopupNone) << "the service did not ask to show one";
    promotion.IsEnable = true;
    EXPECT_EQ(AfterTheHeartShop(), PopupType::PopupCrossPromotion);
}

} // namespace
