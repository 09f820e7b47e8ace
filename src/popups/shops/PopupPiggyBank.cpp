/*
 * Shows how full the player's piggy bank is, sells its contents through the store, and animates a
 * second window that explains it. OnStart maps the bank's step to a product and keeps that product
 * for OnPressButtonBuy, which starts the purchase. The store answers later through
 * OnPurchaseSuccess, which is static and checks the window before using it, so the reward is
 * granted even if the window has gone. The step and the jewels live in PlayerDataManager, and they
 * must be read before the purchase moves the bank on.
 */
#include "popups/shops/PopupPiggyBank.h"

#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/lobby/SceneLobby.h"
#include "playerdata/PlayerDataManager.h"
#include "popups/PopupManager.h"
#include "popups/shops/OfferPrice.h"
#include "services/analytics/AppEventSeams.h"
#include "shell/localization/LocalizingStringManager.h"
#include "shell/sound/SoundSFX.h"
#include "shell/ui/UIManager.h"

REGISTER_COMPONENT(PopupPiggyBank);
REGISTER_COMPONENT(PopupPiggyBankInfo);

namespace {

using Product = IAPManager::StoreProductType;
using Funnel = AppEventManager::PurchaseTypeOfPopup;

constexpr float kFirstStepDelay = 0.2f;
constexpr float kStepGrowSeconds = 0.5f;
constexpr float kArrowDelay = 0.8f;
constexpr float kArrowGrowSeconds = 0.3f;
constexpr float kNextStepDelay = 0.5f;

void SetShown(const Ref<GameObject>& obj, bool shown)
{
    if (obj)
        obj->SetActive(shown);
}

int CurrentStep()
{
    return PlayerDataManager::Instance()->PiggyBankStep;
}

} // namespace

// Steps count from 0, while the product names count from 1. A step beyond the three listed falls
// back to the first product with a rate of 0, and its funnel value is the first one's number plus
// the step.
PopupPiggyBank::Step PopupPiggyBank::StepOf(int step)
{
    switch (step) {
    case 0: return {Product::PiggyBankStep1, Funnel::PiggyBankStep1, 70};
    case 1: return {Product::PiggyBankStep2, Funnel::PiggyBankStep2, 60};
    case 2: return {Product::PiggyBankStep3, Funnel::PiggyBankStep3, 50};
    default: return {Product::PiggyBankStep1, static_cast<Funnel>(step + static_cast<int>(Funnel::PiggyBankStep1)), 0};
    }
}

void PopupPiggyBank::Describe(Fields<PopupPiggyBank>& f)
{
    f.Base<Popup>();
    f.Field("ObjPiggyBankNormal", &PopupPiggyBank::ObjPiggyBankNormal);
    f.Field("ObjPiggyBankFull", &PopupPiggyBank::ObjPiggyBankFull);
    f.Field("ObjSaleTag", &PopupPiggyBank::ObjSaleTag);
    f.Field("ButtonBuy", &PopupPiggyBank::ButtonBuy);
    f.Field("TextJewelCount", &PopupPiggyBank::TextJewelCount);
    f.Field("TextDesc", &PopupPiggyBank::TextDesc);
    f.Field("TextPrice", &PopupPiggyBank::TextPrice);
    f.Field("TextSaleRate", &PopupPiggyBank::TextSaleRate);
    f.Operation("OnPressButtonBuy", &PopupPiggyBank::OnPressButtonBuy);
    f.Operation("OnPressPiggyBankInfo", &PopupPiggyBank::OnPressPiggyBankInfo);
}

void PopupPiggyBank::OnStart()
{
    const PlayerDataManager& player = *PlayerDataManager::Instance();
    const Step step = StepOf(player.PiggyBankStep);
    // Kept for the buy button, so the product bought is the one whose price was shown.
    currentStoreProductType = step.product;
    // This one reading drives the picture, the sale tag, the button, the description and the rate,
    // so they agree with each other. Nothing here refreshes them while the window stays open.
    const bool full = player.IsPiggyBankFull();
    SetShown(ObjPiggyBankNormal, !full);
    SetShown(ObjPiggyBankFull, full);
    SetShown(ObjSaleTag, full);
    if (ButtonBuy)
        ButtonBuy->SetInteractable(full);
    LocalizingStringManager::Instance()->SetLangValue(TextDesc,
                                                      full ? "PIGGY_BANK_POP_UP_DESC_2" : "PIGGY_BANK_POP_UP_DESC_1");
    // The rate is written only for a full bank, when the sale tag shows too; step 0 reads "70%
    // off".
    if (TextSaleRate && full)
        TextSaleRate->SetText(std::to_string(step.saleRate) + "% off");
    if (TextPrice)
        TextPrice->SetText(OfferPrice::Rated(step.product));
    if (TextJewelCount)
        TextJewelCount->SetText(std::to_string(player.PiggyBankJewel) + "/" +
                                std::to_string(player.GetCurrentPiggyBankMaxJewel()));
    // The event is sent for a bank that is still filling as well, since it counts showings and not
    // chances to buy.
    AppEventManager::SendAppEventPurchaseFunnelPopupShown(step.funnel);
}

void PopupPiggyBank::OnPressButtonBuy()
{
    // A bank that is not full cannot be bought, whatever presses the button.
    if (IsClosing() || !PlayerDataManager::Instance()->IsPiggyBankFull())
        return;
    SoundSFX::Play(SFXIndex::ButtonClick);
    // The purchase ends some time after this method returns, so the callback holds a Ref that it
    // can test instead of a bare this.
    const Ref<PopupPiggyBank> self{this};
    // The step is fixed at the press, so the purchase is reported under the step that was bought
    // even if the player's step has changed by the time the store answers.
    const int step = CurrentStep();
    IAPManager::Instance()->BuyProduct(
        currentStoreProductType,
        [self, step](const PurchaseEventArgs& purchase) { OnPurchaseSuccess(self, step, purchase); }, {});
}

void PopupPiggyBank::OnPurchaseSuccess(Ref<PopupPiggyBank> window, int step, const PurchaseEventArgs& purchase)
{
    AppEventManager::m_TempBox.IsPay = true;
    if (window)
        window->purchaseEvent = purchase;
    UIManager::Instance()->HideLoading();
    PlayerDataManager& player = *PlayerDataManager::Instance();
    // The balance and the jewels are read before the reward and the step change below. Jewels turn
    // into coins one for one: a bank of 300 pays 300 coins, and the event needs the balance from
    // before them.
    const int coinsBefore = player.Coin();
    const int jewels = player.PiggyBankJewel;
    player.RewardServerItem(ServerItemIndex::Coin, jewels, AppEventManager::ItemEarnedBy::PiggyBank, -1, true);
    IAPManager::Instance()->SendAppEventPurchased(StepOf(step).funnel, StepOf(step).product, coinsBefore, jewels);
    // The bank moves on only after the reward has been granted; an earlier move could change the
    // jewel count that is paid out.
    player.IncreasePiggyBankStep();
    // The coin effect needs a place to start from. With no window, or no picture of the full bank,
    // the branch without the effect runs instead.
    const Ref<GameObject> from = window ? window->ObjPiggyBankFull : Ref<GameObject>{};
    if (from)
        UIManager::Instance()->ShowGetCoinEffect(
            Ref<Transform>{from->GetTransform()}, {},
            [window] {
                // The window stays open until the effect reports back, and it may have gone by
                // then, hence the second check.
                if (window)
                    window->OnEventClose();
            },
            jewels);
    else {
        // No effect runs here, so the shared hold on the coin display is released at once.
        UIManager::holdOnUpdateCoin = false;
        if (window)
            window->OnEventClose();
    }
    // The lobby's button depends on the bank's state, so it is updated after the step has moved.
    // In other scenes there is no lobby to update.
    if (AppEventSeams::Instance().currentSceneType() == SceneType::Lobby)
        if (SceneLobby* const lobby = FindInScene<SceneLobby>().Get())
            lobby->UpdatePiggyBankButtonState();
}

void PopupPiggyBank::OnPressPiggyBankInfo()
{
    if (IsClosing())
        return;
    // The info window opens without closing this one. It takes no data, so the plain BaseOpen is
    // enough.
    if (Popup* const info = PopupManager::Instance()->Create(PopupType::PopupPiggyBankInfo))
        info->BaseOpen();
}

void PopupPiggyBankInfo::Describe(Fields<PopupPiggyBankInfo>& f)
{
    f.Base<Popup>();
    f.Field("ObjSteps", &PopupPiggyBankInfo::ObjSteps);
    f.Field("ObjArrows", &PopupPiggyBankInfo::ObjArrows);
}

void PopupPiggyBankInfo::OnStart()
{
    // Everything is hidden before the routine starts, so that it can reveal the parts one at a
    // time.
    for (const Ref<GameObject>& step : ObjSteps)
        SetShown(step, false);
    for (const Ref<GameObject>& arrow : ObjArrows)
        SetShown(arrow, false);
    StartRoutine(ShowSteps());
}

// With three steps and two arrows the parts start at these times: step one at 0.2 s, an arrow at
// 1.0 s, step two at 1.5 s, an arrow at 2.3 s and step three at 2.8 s.
Routine PopupPiggyBankInfo::ShowSteps()
{
    co_await Seconds(kFirstStepDelay);
    for (std::size_t i = 0; i < ObjSteps.size(); ++i) {
        if (i > 0) {
            co_await Seconds(kArrowDelay);
            // Arrow i - 1 stands between steps i - 1 and i. A missing arrow is skipped but both
            // waits remain, so the steps keep their rhythm.
            if (i - 1 < ObjArrows.size() && ObjArrows[i - 1]) {
                const Ref<GameObject> arrow = ObjArrows[i - 1];
                arrow->SetActive(true);
                // The scale set in the scene is read before the width is set to zero, because it
                // is the target of the tween; read afterwards, it would leave the arrow flat.
                const Vector3 scale = arrow->GetTransform().LocalScale();
                arrow->GetTransform().SetLocalScale({0.f, scale.y, scale.z});
                Tweens::ScaleXTo(arrow->GetTransform(), scale.x, kArrowGrowSeconds);
            }
            co_await Seconds(kNextStepDelay);
        }
        if (const Ref<GameObject> step = ObjSteps[i]) {
            step->SetActive(true);
            const Vector3 scale = step->GetTransform().LocalScale();
            // A step grows from half its size, and OutBack carries it slightly past the full size
            // before it settles.
            step->GetTransform().SetLocalScale(scale * 0.5f);
            Tweens::ScaleTo(step->GetTransform(), scale, kStepGrowSeconds).SetEase(Ease::OutBack);
        }
    }
}
