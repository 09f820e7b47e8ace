/*
 * Runs two windows that give hearts: one trades coins or a rewarded video for them, the other
 * sells two hours of unlimited hearts through the store. Both set isBuyed just before they close
 * themselves, and OnEventClose reads it to decide whether another window follows: a cross
 * promotion after the first, the heart shop after the second. Video and store results arrive in
 * callbacks that can come after the window is gone, so the player is rewarded first and the window
 * is touched afterwards, if its Ref still holds.
 */
#include "popups/shops/PopupShopHeart.h"

#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "playerdata/PlayerDataManager.h"
#include "popups/PopupManager.h"
#include "services/ads/AdNetworkManager.h"
#include "services/promotion/KXCrossPromotion.h"
#include "shell/sound/SoundSFX.h"
#include "shell/ui/UIManager.h"

#include <cstdio>

REGISTER_COMPONENT(PopupShopHeart);
REGISTER_COMPONENT(PopupShopHeartCharge);

namespace {

using Earned = AppEventManager::ItemEarnedBy;

// Create may return null; then nothing opens and the caller carries on.
void OpenWindow(PopupType type)
{
    if (Popup* const popup = PopupManager::Instance()->Create(type))
        popup->BaseOpen();
}

} // namespace

void PopupShopHeart::Describe(Fields<PopupShopHeart>& f)
{
    f.Base<Popup>();
    f.Field("TextOwnHeartCount", &PopupShopHeart::TextOwnHeartCount);
    f.Field("TextRefillTime", &PopupShopHeart::TextRefillTime);
    f.Field("TextPrice", &PopupShopHeart::TextPrice);
    f.Field("ObjViewRewardedAd", &PopupShopHeart::ObjViewRewardedAd);
    f.Field("itemPrice", &PopupShopHeart::itemPrice);
    f.Operation("OnPressBuyItem", &PopupShopHeart::OnPressBuyItem);
    f.Operation("OnPressViewRewardedAd", &PopupShopHeart::OnPressViewRewardedAd);
}

// Negative times count as 0. Minutes are not carried into hours, so 3661 seconds gives "+1 in
// 61:01".
std::string PopupShopHeart::RefillTimeText(int seconds)
{
    seconds = std::max(0, seconds);
    // Room enough for the largest int: six characters of prefix, eight digits of minutes, a colon,
    // two digits of seconds and the terminator make 18.
    char text[32];
    std::snprintf(text, sizeof text, "+1 in %02d:%02d", seconds / 60, seconds % 60);
    return text;
}

void PopupShopHeart::OnStart()
{
    // Paired with the call that passes false in OnEventClose.
    UIManager::Instance()->SetCoinCurrencyMenuLayer(true);
    if (TextPrice)
        TextPrice->SetText(std::to_string(itemPrice));
    // Checked once, here; the button is not shown or hidden again while the window stays open.
    if (ObjViewRewardedAd)
        ObjViewRewardedAd->SetActive(AdNetworkManager::Instance()->CanViewRewardedAd(true));
}

// Both values are read again on each frame, so hearts that arrive while the window is open show up
// without a notification.
void PopupShopHeart::OnFrame()
{
    const PlayerDataManager& player = *PlayerDataManager::Instance();
    if (TextOwnHeartCount)
        TextOwnHeartCount->SetText(std::to_string(player.HeartCount()));
    if (TextRefillTime)
        TextRefillTime->SetText(RefillTimeText(player.GetHeartRemainTimeSec()));
}

void PopupShopHeart::OnPressBuyItem()
{
    if (IsClosing())
        return;
    PlayerDataManager& player = *PlayerDataManager::Instance();
    // A refill would add nothing, so it takes nothing.
    if (player.HeartCount() >= PlayerDataManager::MaxHeartCount)
        return;
    // A balance equal to the price is enough: 50 coins at a price of 50 go through and leave 0.
    // With fewer, the reason is noted in the shared m_TempBox before the coin shop opens, and this
    // method leaves the heart shop open.
    if (player.Coin() < itemPrice) {
        AppEventManager::m_TempBox.coinCategory = AppEventManager::CoinCategory::Heart;
        AppEventManager::m_TempBox.adAccessedBy = AppEventManager::AdAccessedBy::Coin_Store_Automatic_Popup;
        PopupManager::Instance()->OpenPopupShopCoin();
        return;
    }
    // Taken before DecreaseCoin, so the event carries both balances: with 120 coins and a price of
    // 50 it reports 120 and 70.
    const int before = player.Coin();
    AppEventManager::SendAppEventCoinConsumed(itemPrice, -1, before, before - itemPrice,
                                              AppEventManager::CoinCategory::Heart, "Heart", 0);
    player.DecreaseCoin(itemPrice);
    player.IncreaseHeart(PlayerDataManager::MaxHeartCount, Earned::Purchased_with_Coins, false);
    // Has to be set before OnEventClose, which would otherwise open the cross promotion after a
    // purchase.
    isBuyed = true;
    OnEventClose();
}

void PopupShopHeart::OnPressViewRewardedAd()
{
    if (IsClosing())
        return;
    const Ref<PopupShopHeart> self{this};
    AdNetworkManager::Instance()->ShowRewardAVIAd([self](bool earned) {
        if (!earned)
            return;
        AppEventManager::SendAppEventAdCompleteSimple(AppEventManager::AdAccessedBy::Refill1Heart);
        // Given before the window is checked, so a player whose window has gone still gets the
        // heart.
        PlayerDataManager::Instance()->IncreaseHeart(1, Earned::AD_Watching_Reward, false);
        if (!self)
            return;
        self->isBuyed = true;
        self->OnEventClose();
    });
}

// A call while the window is already closing returns at once, so the coin layer is not reset twice
// and the promotion does not open twice.
void PopupShopHeart::OnEventClose()
{
    if (IsClosing())
        return;
    Popup::OnEventClose();
    UIManager::Instance()->SetCoinCurrencyMenuLayer(false);
    const KXCrossPromotion* const promotion = KXCrossPromotion::Existing();
    if (!isBuyed && promotion && promotion->IsEnable)
        OpenWindow(PopupType::PopupCrossPromotion);
}

void PopupShopHeartCharge::Describe(Fields<PopupShopHeartCharge>& f)
{
    f.Base<Popup>();
    f.Field("textOrgPrice", &PopupShopHeartCharge::textOrgPrice);
    f.Field("textRatedPrice", &PopupShopHeartCharge::textRatedPrice);
    f.Operation("OnEventPressBuy", &PopupShopHeartCharge::OnEventPressBuy);
}

void PopupShopHeartCharge::OnStart()
{
    const IAPManager& store = *IAPManager::Instance();
    constexpr auto product = IAPManager::StoreProductType::HeartCharge2Hour;
    if (textRatedPrice)
        textRatedPrice->SetText(store.GetProductPrice(product));
    // An empty result means there is no earlier price to show, and the label is hidden instead of
    // left blank.
    const std::string before = IAPManager::GetOrgPriceByDiscount(store.GetProduct(product), 50);
    if (textOrgPrice) {
        textOrgPrice->SetText(before);
        textOrgPrice->GetObject().SetActive(!before.empty());
    }
    AppEventManager::SendAppEventPurchaseFunnelPopupShown(AppEventManager::PurchaseTypeOfPopup::HeartCharge2Hour);
}

void PopupShopHeartCharge::OnEventPressBuy()
{
    if (IsClosing())
        return;
    SoundSFX::Play(SFXIndex::ButtonClick);
    const Ref<PopupShopHeartCharge> self{this};
    IAPManager::Instance()->BuyProduct(IAPManager::StoreProductType::HeartCharge2Hour,
                                       [self](const PurchaseEventArgs& purchase) { OnPurchaseSuccess(self, purchase); },
                                       {});
}

// Static, with the window as a Ref that may be empty: the hearts, the event and the purchase mark
// depend on the player and the store alone.
void PopupShopHeartCharge::OnPurchaseSuccess(Ref<PopupShopHeartCharge> window, const PurchaseEventArgs& purchase)
{
    AppEventManager::m_TempBox.IsPay = true;
    UIManager::Instance()->HideLoading();
    PlayerDataManager& player = *PlayerDataManager::Instance();
    player.RewardServerItem(ServerItemIndex::UnlimitHeartHour, 2, Earned::HeartCharge2Hour, -1, false);
    // The last two arguments are the coin balance and its change; this product gives no coins, so
    // the change is 0.
    IAPManager::Instance()->SendAppEventPurchased(AppEventManager::PurchaseTypeOfPopup::HeartCharge2Hour,
                                                  IAPManager::StoreProductType::HeartCharge2Hour, player.Coin(), 0);
    player.SetBuyHeartCharge2HourProduct();
    if (!window)
        return;
    window->purchaseEvent = purchase;
    // Set before closing, or OnEventClose would open the heart shop for someone who has just paid.
    window->isBuyed = true;
    window->OnEventClose();
}

void PopupShopHeartCharge::OnEventClose()
{
    if (IsClosing())
        return;
    Popup::OnEventClose();
    if (!isBuyed)
        OpenWindow(PopupType::PopupShopHeart);
}
