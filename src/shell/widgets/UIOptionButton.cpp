#include "shell/widgets/UIOptionButton.h"

#include "engine/scene/Fields.h"
#include "match/GameMain.h"
#include "popups/Popup.h"
#include "popups/PopupManager.h"
#include "shell/ui/UIManager.h"

REGISTER_COMPONENT(UIOptionButton);

void UIOptionButton::Describe(Fields<UIOptionButton>& f)
{
    f.Field("optionMenuType", &UIOptionButton::optionMenuType);
    f.Operation("OnPressMainButton", &UIOptionButton::OnPressMainButton);
}

void UIOptionButton::OnPressMainButton()
{
    if (GameMain::main && GameMain::main->CanIWait())
        UIManager::Instance()->CancelBooster();
    OpenSettings(optionMenuType);
}

// The settings window comes with its own menu for each place; until it is registered, nothing opens.
void UIOptionButton::OpenSettings(OptionMenuType /*type*/)
{
    if (Popup* const settings = PopupManager::Instance()->Create(PopupType::PopupSetting))
        settings->BaseOpen();
}
