/*
 * Exercises the coin shop, the heart shop, the heart charge and the booster store, from the press
 * of a button to the change in the player's balance. Purchases for money go through the simulated
 * store and complete when the test answers its question, while hearts and boosters are paid for in
 * coins at once. When coins run short, the window is expected to lead on to the coin shop, which
 * the tests see through the manager's current popup type. The fixture resets the shared store
 * before and after a test, and the table tests close all windows before each row.
 */
#include "engine/ui/Text.h"
#include "ingame/boosters/BoosterSeams.h"
#include "platform/Social.h"
#include "platform/Store.h"
#include "popups/PopupTest.h"
#include "popups/shops/ItemsShopCoin.h"
#include "popups/shops/PopupInGameItemStoreNew.h"
#include "popups/shops/PopupShopCoin.h"
#include "popups/shops/PopupShopHeart.h"
#include "services/ads/AdNetworkManager.h"
#include "services/store/IAPManager.h"

#include <gtest/gtest.h>

namespace {

class ShopsTest : public PopupTest {
protected:
    ShopsTest()
    {
        // The store is emptied before the manager is asked for, and two frames then pass so that
        // start-up work is done before a test opens a shop.
        Store::Reset();
        IAPManager::Instance();
        RunFrames(2);
    }

    ~ShopsTest() override { Store::Reset(); }

    static PlayerDataManager& Player() { return *PlayerDataManager::Instance(); }

    template <class T>
    T* Top() const
    {
        // Gives null both when no window is open and when the top one is of another type, so
        // callers can use it as a test as well as a lookup.
        return dynamic_cast<T*>(manager->Current());
    }
};

TEST(ShopCoinPage, ChoosesItsRowsByWhatWasSpent)
{
    struct Case {
        float spent;
        std::vector<int> packages;
        std::vector<int> coins;
    };
    // The rows sit on either side of the limits. Spending 4.99 still gives the page for 0, while
    // exactly 5 moves the coin rows on by one and leaves the packages alone. In the same way 19.99
    // and 20 fall on different pages, so a limit belongs to the higher page.
    for (const Case& row :
         {Case{0.f, {0, 1}, {0, 1, 2}}, Case{4.99f, {0, 1}, {0, 1, 2}}, Case{5.f, {0, 1}, {1, 2, 3}},
          Case{19.99f, {1, 2}, {2, 3, 4}}, Case{20.f, {2, 3}, {3, 4, 5}}, Case{29.99f, {3, 4}, {3, 4, 5}}}) {
        const PopupShopCoin::ShortPage page = PopupShopCoin::ShortPageBySpend(row.spent);
        EXPECT_EQ(page.packages, row.packages) << row.spent;
        EXPECT_EQ(page.coins, row.coins) << row.spent;
    }
}

TEST_F(ShopsTest, ACoinRowBuysItsCoinsThroughTheStore)
{
    Player().SetCoin(0);
    // If a coin shop were already on top, shop would stay null and the next line would end the
    // test instead of opening a second one.
    auto* const shop = Top<PopupShopCoin>() ? nullptr : manager->Create<PopupShopCoin>(PopupType::PopupShopCoin);
    ASSERT_NE(shop, nullptr);
    shop->BaseOpen();
    RunSeconds(1.f);
    // Row 1 is the second row: it gives 450 coins and asks the store for the product whose id ends
    // in 2.
    const Ref<ItemsShopCoin> row = shop->shopCoinScriptType1.at(1);
    EXPECT_EQ(row->shopCoinData.coin, 450);
    row->OnPressPurchaseButton();
    ASSERT_NE(Store::AwaitingAnswer(), nullptr);
    EXPECT_EQ(Store::AwaitingAnswer()->id, "qelno_jewel_2");
    Store::Answer(Store::SimulatedAnswer::Buy);
    RunSeconds(3.f);
    EXPECT_EQ(Player().Coin(), 450);
    EXPECT_EQ(Player().PayCount, 1);
    // The grant alone is not enough: the purchase must also be finished with the store, or it
    // would still be listed as pending.
    EXPECT_TRUE(Store::PendingPurchases().empty());
}

TEST_F(ShopsTest, ABundleGrantsItsCoinsAndBoostersEvenAfterTheShopHasClosed)
{
    Player().SetCoin(0);
    auto* const shop = manager->Create<PopupShopCoin>(PopupType::PopupShopCoin);
    ASSERT_NE(shop, nullptr);
    shop->BaseOpen();
    RunSeconds(1.f);
    // The row is held here because the shop is closed below while its purchase is still waiting
    // for an answer.
    const Ref<ItemsShopCoinPackage> row = shop->shopCoinPackageScriptType2.at(3);
    EXPECT_EQ(row->TextName->GetText(), "Master Bundle");
    const int hammers = static_cast<int>(Player().BoosterCount[0]);
    row->OnPressPurchaseButton();
    // Closing comes between the press and the answer, so the grant cannot depend on the window
    // still being open.
    shop->OnEventClose();
    RunSeconds(1.f);
    Store::Answer(Store::SimulatedAnswer::Buy);
    RunSeconds(3.f);
    EXPECT_EQ(Player().Coin(), 2500);
    // Coins were set to 0, so they can be compared directly, but the booster stock was not and is
    // checked as a gain of 5.
    EXPECT_EQ(static_cast<int>(Player().BoosterCount[0]), hammers + 5);
}

TEST_F(ShopsTest, TheCoinShopFunnelGoesFromShownToPressedToBoughtAndACancelBuysNothing)
{
    using Step = AppEventManager::PurchaseReachedStep;
    // Recording begins before the shop opens, because the first funnel event is sent by the
    // opening itself.
    const Social::Recording recording;
    // Keeps the names containing PURCHASE, in the order sent, so other events sent along the way
    // do not disturb the comparison.
    const auto purchaseEvents = [&recording] {
        std::vector<std::string> names;
        for (const SocialEvent& event : recording.Events())
            if (event.name.find("PURCHASE") != std::string::npos)
                names.push_back(event.name);
        return names;
    };
    auto* const shop = manager->Create<PopupShopCoin>(PopupType::PopupShopCoin);
    ASSERT_NE(shop, nullptr);
    shop->BaseOpen();
    RunSeconds(1.f);
    EXPECT_EQ(shop->purchaseReachedStep, Step::PopupOpened);
    EXPECT_EQ(purchaseEvents(), std::vector<std::string>{"PURCHASE_FUNNEL_POPUP_SHOWN_M_1"});

    const Ref<ItemsShopCoin> row = shop->shopCoinScriptType1.at(0);
    row->OnPressPurchaseButton();
    EXPECT_EQ(shop->purchaseReachedStep, Step::ClickedPurchaseButton);
    // A cancel neither moves the step back nor sends an event, so the list still holds the single
    // opening entry.
    Store::Answer(Store::SimulatedAnswer::Cancel);
    RunSeconds(2.f);
    EXPECT_EQ(shop->purchaseReachedStep, Step::ClickedPurchaseButton);
    EXPECT_EQ(purchaseEvents(), std::vector<std::string>{"PURCHASE_FUNNEL_POPUP_SHOWN_M_1"});

    row->OnPressPurchaseButton();
    Store::Answer(Store::SimulatedAnswer::Buy);
    RunSeconds(2.f);
    EXPECT_EQ(shop->purchaseReachedStep, Step::Purchased);
    EXPECT_EQ(shop->purchaseEvent.purchasedProduct.id, "qelno_jewel_1");
    // The list covers the whole test. The opening appears once although the button was pressed
    // twice, and the confirmation comes last, after the purchase events.
    EXPECT_EQ(purchaseEvents(),
              (std::vector<std::string>{"PURCHASE_FUNNEL_POPUP_SHOWN_M_1", "COIN_PURCHASED_M", "PURCHASES_M",
                                        "FIRST_TIME_PURCHASE_M", "PURCHASE_FUNNEL_CONFIRMED_M_1"}));
}

TEST_F(ShopsTest, TheHeartShopRefillsForFiftyCoinsOnly)
{
    struct Case {
        int coins;
        int hearts;
        int coinsAfter;
        int heartsAfter;
        bool coinShop;
    };
    // A refill costs 50 coins: 49 is one short and opens the coin shop, 50 is just enough and
    // leaves 0 coins and 5 hearts. With 5 hearts already there, nothing is sold and the 80 coins
    // stay.
    for (const Case& row : {Case{49, 0, 49, 0, true}, Case{50, 0, 0, 5, false}, Case{80, 5, 80, 5, false}}) {
        manager->CloseAllPopup(false);
        RunSeconds(1.f);
        Player().SetCoin(row.coins);
        auto* const shop = manager->Create<PopupShopHeart>(PopupType::PopupShopHeart);
        ASSERT_NE(shop, nullptr);
        shop->BaseOpen();
        RunSeconds(1.f);
        // This loop can only take hearts away, so a row cannot ask for more than the player has at
        // this point. The hearts are lowered after the window has opened and before the press, so
        // the purchase must go by the count at the press.
        while (Player().HeartCount() > row.hearts)
            Player().DecreaseHeart(AppEventManager::PlayerAction::Game_Over, 1);
        shop->OnPressBuyItem();
        RunSeconds(1.f);
        EXPECT_EQ(Player().Coin(), row.coinsAfter) << row.coins;
        EXPECT_EQ(Player().HeartCount(), row.heartsAfter) << row.coins;
        // Comparing the two booleans checks both directions: the coin shop opens when coins are
        // short and stays closed otherwise.
        EXPECT_EQ(manager->CurrentPopupType == PopupType::PopupShopCoin, row.coinShop) << row.coins;
    }
}

TEST(ShopHeartTimer, ReadsMinutesAndSeconds)
{
    // 245 seconds are 4 * 60 + 5, shown as 04:05; both parts are padded to two digits, also at
    // zero.
    EXPECT_EQ(PopupShopHeart::RefillTimeText(245), "+1 in 04:05");
    EXPECT_EQ(PopupShopHeart::RefillTimeText(0), "+1 in 00:00");
}

TEST_F(ShopsTest, ClosingTheHeartChargeWithoutBuyingOpensTheHeartShop)
{
    auto* const charge = manager->Create<PopupShopHeartCharge>(PopupType::PopupHeartCharge2Hour);
    ASSERT_NE(charge, nullptr);
    charge->BaseOpen();
    RunSeconds(1.f);
    EXPECT_EQ(charge->textRatedPrice->GetText(), "$1.99");
    EXPECT_EQ(charge->textOrgPrice->GetText(), "$ 3.99");
    // Closing without a purchase is not the end: the ordinary heart shop takes the place of the
    // charge offer.
    charge->OnEventClose();
    RunSeconds(1.f);
    EXPECT_EQ(manager->CurrentPopupType, PopupType::PopupShopHeart);
}

TEST_F(ShopsTest, BuyingTheHeartChargeGivesTwoUnlimitedHoursOnce)
{
    auto* const charge = manager->Create<PopupShopHeartCharge>(PopupType::PopupHeartCharge2Hour);
    ASSERT_NE(charge, nullptr);
    charge->BaseOpen();
    RunSeconds(1.f);
    // Checked before buying, since the later check that the offer is gone means something only if
    // it was there.
    ASSERT_TRUE(Player().CanBuyHeartCharge2HourProduct());
    charge->OnEventPressBuy();
    Store::Answer(Store::SimulatedAnswer::Buy);
    RunSeconds(2.f);
    EXPECT_TRUE(Player().IsUnlimitHeart());
    EXPECT_FALSE(Player().CanBuyHeartCharge2HourProduct());
    // Bought, it does not fall back to the heart shop.
    EXPECT_EQ(manager->Current(), nullptr);
}

TEST_F(ShopsTest, TheItemStoreSellsThreeBoostersForCoins)
{
    struct Case {
        Booster::BoosterType type;
        int coins;
        int coinsAfter;
        int bought;
        bool coinShop;
    };
    using Kind = Booster::BoosterType;
    // Prices follow from the balances: 300 coins drop to 0 for the candy pack, and 250 drop to 50
    // for the V bomb, so that one costs 200. With 99 coins the hammer cannot be bought and the
    // coin shop opens instead.
    for (const Case& row : {Case{Kind::CandyPack, 300, 0, 3, false}, Case{Kind::Hammer, 99, 99, 0, true},
                            Case{Kind::VBomb, 250, 50, 3, false}}) {
        manager->CloseAllPopup(false);
        RunSeconds(1.f);
        Player().SetCoin(row.coins);
        // The store is opened through the booster code's own entry point, so the test has to fetch
        // the window from the manager afterwards.
        BoosterSeams::OpenItemStore(row.type);
        auto* const store = Top<PopupInGameItemStoreNew>();
        ASSERT_NE(store, nullptr);
        RunSeconds(1.f);
        // The stock carries over from whatever ran before, so the purchase is measured as a
        // difference.
        const int before = Player().BoosterCount[static_cast<std::size_t>(row.type)];
        EXPECT_EQ(store->TextItemCount->GetText(), "x3");
        // The expected text comes from the same offer table the store sells by, so a changed price
        // needs no change here.
        EXPECT_EQ(store->TextItemPrice->GetText(), std::to_string(PopupInGameItemStoreNew::OfferOf(row.type)->price));
        store->OnPressBuyItem();
        RunSeconds(1.f);
        EXPECT_EQ(Player().Coin(), row.coinsAfter);
        EXPECT_EQ(Player().BoosterCount[static_cast<std::size_t>(row.type)] - before, row.bought);
        EXPECT_EQ(manager->CurrentPopupType == PopupType::PopupShopCoin, row.coinShop);
        // Without the coins the store waits beneath the coin shop.
        EXPECT_EQ(OpenCount(), row.coinShop ? 2 : 0);
    }
}

} // namespace
