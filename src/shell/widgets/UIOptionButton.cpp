/*
 * Handles a press by cancelling the booster when the match allows it, then opening settings for
 * the configured place.
 */
#include "shell/widgets/UIOptionButton.h"

#include "engine/scene/Fields.h"
#include "match/GameMain.h"
#include "popups/PopupManager.h"
#include "popups/settings/PopupSetting.h"
#include "shell/ui/UIManager.h"

REGISTER_COMPONENT(UIOptionButton);

void UIOptionButton::Describe(Fields<UIOptionButton>& f)
{
    f.Field("optionMenuType", &UIOptionButton::optionMenuType);
    f.Operation("OnPressMainButton", &UIOptionButton::OnPressMainButton);
}

void UIOptionButton::OnPressMainButton()
{
    // `main` is tested first because it may be null, in which case the booster step is skipped.
    if (GameMain::main && GameMain::main->CanIWait())
        UIManager::Instance()->CancelBooster();
    OpenSettings(optionMenuType);
}

void UIOptionButton::OpenSettings(OptionMenuType type)
{
    // If no window is created, the press opens nothing.
    if (auto* const settings = PopupManager::Instance()->Create<PopupSetting>(PopupType::PopupSetting))
        settings->Open(type);
}
