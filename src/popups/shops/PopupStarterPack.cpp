/*
 * Shows the starter pack with its price, rewards and time left, sells it and pays it out. Rewards
 * come from two parallel lists, rewardType and rewardCount, matched by position with the labels in
 * the window. BuyProduct calls the static OnPurchaseSuccess, which rewards the player whether or
 * not the window is still there, then closes it directly or through the coin effect's callback.
 */
#include "popups/shops/PopupStarterPack.h"

#include "engine/core/Clock.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/tables/ServerDataTable.h"
#include "popups/shops/OfferPrice.h"
#include "shell/Utils.h"
#include "shell/sound/SoundSFX.h"
#include "shell/ui/UIManager.h"

#include <cmath>

REGISTER_COMPONENT(PopupStarterPack);

namespace {

constexpr Vector2 kCoinFlightOffset{0.f, 58.f};

} // namespace

void PopupStarterPack::Describe(Fields<PopupStarterPack>& f)
{
    f.Base<Popup>();
    f.Field("textOrgPrice", &PopupStarterPack::textOrgPrice);
    f.Field("textRatedPrice", &PopupStarterPack::textRatedPrice);
    f.Field("textRewardCount", &PopupStarterPack::textRewardCount);
    f.Field("textRemainTime", &PopupStarterPack::textRemainTime);
    f.Field("objA", &PopupStarterPack::objA);
    f.Field("objB", &PopupStarterPack::objB);
    f.Operation("OnPressButtonBuy", &PopupStarterPack::OnPressButtonBuy);
}

void PopupStarterPack::OnStart()
{
    AppEventManager::m_TempBox.coinCategory = AppEventManager::CoinCategory::Null;
    if (textRatedPrice)
        textRatedPrice->SetText(OfferPrice::Rated(storeProductType));
    OfferPrice::ShowBeforeDiscount(textOrgPrice, storeProductType, kDiscountRate);
    // Labels beyond the rewards, or rewards beyond the labels, are ignored, and an empty label
    // slot is skipped.
    for (std::size_t i = 0; i < rewardType.size() && i < textRewardCount.size(); ++i)
        if (textRewardCount[i])
            textRewardCount[i]->SetText(OfferPrice::RewardLabel(rewardType[i], rewardCount[i]));
    // One server flag picks between two sets of objects, so exactly one set is switched on.
    const bool special = ServerDataTable::Instance()->IsSpecialIlexColorAbled;
    for (const Ref<GameObject>& obj : objA)
        if (obj)
            obj->SetActive(!special);
    for (const Ref<GameObject>& obj : objB)
        if (obj)
            obj->SetActive(special);
    AppEventManager::SendAppEventPurchaseFunnelPopupShown(purchaseTypeOfPopup);
}

void PopupStarterPack::OnFrame()
{
    if (!textRemainTime)
        return;
    const DateTime end = PlayerDataManager::Instance()->starterPackEndDateTime;
    // Rounded down and held at 0 once the end has passed: 61.8 seconds shows as 61. The window
    // stays open at 0.
    const auto seconds = static_cast<int>(std::max(0.0, std::floor((end - Clock::Now()).TotalSeconds())));
    textRemainTime->SetText(Utils::ConvertToTimeFormatString(seconds));
}

void PopupStarterPack::OnPressButtonBuy()
{
    if (IsClosing())
        return;
    SoundSFX::Play(SFXIndex::ButtonClick);
    // The callback holds a Ref instead of this, as the answer may come after the window has gone.
    const Ref<PopupStarterPack> self{this};
    IAPManager::Instance()->BuyProduct(
        storeProductType, [self](const PurchaseEventArgs& purchase) { OnPurchaseSuccess(self, purchase); }, {});
}

void PopupStarterPack::OnPurchaseSuccess(Ref<PopupStarterPack> window, const PurchaseEventArgs& purchase)
{
    AppEventManager::m_TempBox.IsPay = true;
    if (window)
        window->purchaseEvent = purchase;
    UIManager::Instance()->HideLoading();
    PlayerDataManager& player = *PlayerDataManager::Instance();
    // The two balances are read on either side of the rewards, so their difference is the gain
    // that the event reports.
    const int coinsBefore = player.Coin();
    for (std::size_t i = 0; i < rewardType.size(); ++i)
        player.RewardServerItem(rewardType[i], rewardCount[i], AppEventManager::ItemEarnedBy::Package_Product, -1,
                                true);
    const int coinsAfter = player.Coin();
    const Ref<Text> from = window && !window->textRewardCount.empty() ? window->textRewardCount[0] : Ref<Text>{};
    // The first reward has to be the coins, since its label is the starting point and its count
    // the amount of the effect. The callback checks the window again because it may close before
    // the effect ends.
    if (from)
        UIManager::Instance()->ShowGetCoinEffect(
            Ref<Transform>{from->GetTransform()}, kCoinFlightOffset,
            [window] {
                if (window)
                    window->OnEventClose();
            },
            rewardCount[0]);
    else
        UIManager::holdOnUpdateCoin = false;
    // Uses fixed values and not the window's fields, because the window may be empty here.
    IAPManager::Instance()->SendAppEventPurchased(AppEventManager::PurchaseTypeOfPopup::Starter_Pack_Popup,
                                                  IAPManager::StoreProductType::StarterPack, coinsBefore,
                                                  coinsAfter - coinsBefore);
    player.PurchasedStarterPack();
    // Closes here only when no effect was started; otherwise the callback does it, and closing now
    // would cut the window off during the effect.
    if (!from && window)
        window->OnEventClose();
}

void PopupStarterPack::OnEventClose()
{
    if (IsClosing())
        return;
    Popup::OnEventClose();
}
