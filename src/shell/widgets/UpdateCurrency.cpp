/*
 * Keeps a currency label equal to the player's balance. After a frame the base class asks its
 * subclass for the balance and the hold flag and rewrites the label, so nobody has to announce a
 * change. While the flag is up that redraw pauses, and a count started by TweenTargetValue can
 * have the label to itself; with the flag down, both would write to it.
 */
#include "shell/widgets/UpdateCurrency.h"

#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/PlayerDataSeams.h"
#include "popups/Popup.h"
#include "popups/PopupManager.h"
#include "shell/Utils.h"
#include "shell/ui/UIManager.h"

REGISTER_COMPONENT(UpdateCoin);
REGISTER_COMPONENT(UpdateSoftCoin);
REGISTER_COMPONENT(UpdateSeasonEventCoin);

void UpdateCurrency::Describe(Fields<UpdateCurrency>& f)
{
    f.Field("text", &UpdateCurrency::text);
}

// Found already at creation, so that a flight can write on a bar that has not been shown yet.
void UpdateCurrency::OnCreate()
{
    if (!text)
        text = GetComponent<Text>();
}

void UpdateCurrency::OnStart()
{
    // A second look matters just when OnCreate found no label; one already set, from the data or
    // by OnCreate, is kept.
    if (!text)
        text = GetComponent<Text>();
}

void UpdateCurrency::OnAfterFrame()
{
    if (text && !IsHeld())
        text->SetText(Utils::GetCurrencyNumberString(Balance()));
}

int UpdateCurrency::ShownValue() const
{
    return text ? Utils::ParseCurrencyNumberString(text->GetText()) : 0;
}

void UpdateCurrency::TweenTargetValue(int /*targetValue*/, float duration, float delay)
{
    if (!text)
        return;
    // Without this an earlier count would go on beside the new one, and both would write their
    // numbers to the same label.
    countTween.Kill();
    // The callback holds the label and not the widget, and tests it at each step, because the
    // label can be gone before the count ends.
    const Ref<Text> label = text;
    // Both ends are read here, before the delay: a label at 1200 with a balance of 1500 counts
    // from 1200 to 1500, even if the balance changes meanwhile.
    countTween = Tweens::Value(*this, static_cast<float>(ShownValue()), static_cast<float>(Balance()), duration,
                               [label](float value) {
                                   if (label)
                                       label->SetText(Utils::GetCurrencyNumberString(static_cast<double>(value)));
                               })
                     .SetEase(Ease::InCubic)
                     .SetDelay(delay)
                     .SetUnscaled();
}

int UpdateCoin::Balance() const
{
    return PlayerDataManager::Instance()->Coin();
}

bool UpdateCoin::IsHeld() const
{
    return UIManager::holdOnUpdateCoin;
}

int UpdateSoftCoin::Balance() const
{
    return PlayerDataManager::Instance()->SoftCoin();
}

bool UpdateSoftCoin::IsHeld() const
{
    return UIManager::holdOnUpdateSoftCoin;
}

void UpdateSeasonEventCoin::Describe(Fields<UpdateSeasonEventCoin>& f)
{
    f.Base<UpdateCurrency>();
    f.Operation("OnPressButton", &UpdateSeasonEventCoin::OnPressButton);
}

void UpdateSeasonEventCoin::OnStart()
{
    // This override replaces the base's OnStart, so the second search for the label has to be
    // called by hand.
    UpdateCurrency::OnStart();
    // An event of 0 means that none is running. It is asked once, so an event that begins or ends
    // later does not change the counter here.
    if (PlayerDataSeams::Instance().currentSeasonEvent() == 0)
        if (Transform* const parent = GetTransform().Parent())
            parent->GetObject().SetActive(false);
}

void UpdateSeasonEventCoin::OnPressButton()
{
    if (Popup* const shop = PopupManager::Instance()->Create(PopupType::PopupSeasonEventShop))
        shop->BaseOpen();
}

int UpdateSeasonEventCoin::Balance() const
{
    return PlayerDataManager::Instance()->SeasonEventCoin();
}

bool UpdateSeasonEventCoin::IsHeld() const
{
    return UIManager::holdOnUpdateSeasonEventCoin;
}
