/*
 * Sells one product for soft coins and guards the way out. A finished purchase is credited through
 * a static function that works without the window; if the window still lives, it is marked as
 * bought and closes itself after the coin effect. Closing goes through an override that asks for
 * confirmation until that mark is set, so the mark must come before any automatic close.
 */
#include "popups/shops/PopupEventEpisodeCoinPack.h"

#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/Preferences.h"
#include "playerdata/PlayerDataManager.h"
#include "popups/PopupCommon.h"
#include "popups/PopupManager.h"
#include "popups/shops/OfferPrice.h"
#include "shell/Utils.h"
#include "shell/localization/LocalizingStringManager.h"
#include "shell/sound/SoundSFX.h"
#include "shell/ui/UIManager.h"

REGISTER_COMPONENT(PopupEventEpisodeCoinPack);

namespace {

constexpr auto kProduct = IAPManager::StoreProductType::EventEpisodeCoinPack;
// The amount granted and shown in the effect. The label takes its number from recvSoftCoinCount,
// so the two must be kept equal.
constexpr int kSoftCoins = 5000;

} // namespace

void PopupEventEpisodeCoinPack::Describe(Fields<PopupEventEpisodeCoinPack>& f)
{
    f.Base<Popup>();
    f.Field("textOrgPrice", &PopupEventEpisodeCoinPack::textOrgPrice);
    f.Field("textRatedPrice", &PopupEventEpisodeCoinPack::textRatedPrice);
    f.Field("textRecvSoftCoinCount", &PopupEventEpisodeCoinPack::textRecvSoftCoinCount);
    f.Field("SoftCoinPosition", &PopupEventEpisodeCoinPack::SoftCoinPosition);
    f.Field("recvSoftCoinCount", &PopupEventEpisodeCoinPack::recvSoftCoinCount);
    f.Operation("OnEventPressBuy", &PopupEventEpisodeCoinPack::OnEventPressBuy);
}

void PopupEventEpisodeCoinPack::OnStart()
{
    // Set in memory and in the stored preferences as soon as the window starts, so the offer
    // counts as shown even if nothing is bought.
    PlayerDataManager::Instance()->IsShowedEventCoinPack = true;
    Preferences::Obscured().SetBool("IsShowedEventCoinPack", true);
    if (textRecvSoftCoinCount)
        textRecvSoftCoinCount->SetText(Utils::GetCurrencyNumberString(recvSoftCoinCount));
    if (textRatedPrice)
        textRatedPrice->SetText(OfferPrice::Rated(kProduct));
    AppEventManager::SendAppEventPurchaseFunnelPopupShown(AppEventManager::PurchaseTypeOfPopup::EventCoinPack);
}

void PopupEventEpisodeCoinPack::OnEventPressBuy()
{
    if (IsClosing())
        return;
    SoundSFX::Play(SFXIndex::ButtonClick);
    const Ref<PopupEventEpisodeCoinPack> self{this};
    // The callback holds a handle, since the window may be gone when the store answers.
    IAPManager::Instance()->BuyProduct(
        kProduct, [self](const PurchaseEventArgs& purchase) { OnPurchaseSuccess(self, purchase); }, {});
}

void PopupEventEpisodeCoinPack::OnPurchaseSuccess(Ref<PopupEventEpisodeCoinPack> window,
                                                  const PurchaseEventArgs& purchase)
{
    AppEventManager::m_TempBox.IsPay = true;
    UIManager::Instance()->HideLoading();
    PlayerDataManager& player = *PlayerDataManager::Instance();
    player.RewardServerItem(ServerItemIndex::SoftCoin, kSoftCoins, AppEventManager::ItemEarnedBy::EventCoinPack,
                            player.CurrentLevelNo, true);
    IAPManager::Instance()->SendAppEventPurchased(AppEventManager::PurchaseTypeOfPopup::EventCoinPack, kProduct,
                                                  player.Coin(), 0);
    // The coins and the purchase event are already done by this point; only the hold on coin
    // updates is left to clear.
    if (!window) {
        UIManager::holdOnUpdateCoin = false;
        return;
    }
    window->purchaseEvent = purchase;
    // Must be set before the effect, whose callback calls OnEventClose; otherwise the buyer would
    // be asked to confirm.
    window->isBuyed = true;
    UIManager::Instance()->ShowGetSoftCoinEffect(
        window->SoftCoinPosition ? window->SoftCoinPosition : Ref<Transform>{window->GetTransform()}, {},
        [window] {
            if (window)
                window->OnEventClose();
        },
        kSoftCoins);
}

void PopupEventEpisodeCoinPack::OnEventClose()
{
    if (IsClosing())
        return;
    if (isBuyed) {
        Popup::OnEventClose();
        return;
    }
    auto* const ask = PopupManager::Instance()->Create<PopupCommonYesNo>(PopupType::PopupCommonYesNo);
    // If the question cannot be created the window closes at once, so the player is never stuck in
    // it.
    if (!ask) {
        Popup::OnEventClose();
        return;
    }
    const LocalizingStringManager& words = *LocalizingStringManager::Instance();
    const Ref<PopupEventEpisodeCoinPack> self{this};
    // Calls the base version by name, because the override would ask the same question again. The
    // handle and IsClosing are tested since the window may have closed while the question was
    // open.
    ask->SetOKEvent([self] {
        if (self && !self->IsClosing())
            self->Popup::OnEventClose();
    });
    ask->Open(words.GetLangValue("EVENT_SPECIAL_PACK_CLOSE_POP_UP_TITLE"),
              words.GetLangValue("EVENT_SPECIAL_PACK_CLOSE_POP_UP_DESC"), words.GetLangValue("BUTTON_CLOSE"),
              words.GetLangValue("BUTTON_SPECIAL_PACK_RETURN"));
}
