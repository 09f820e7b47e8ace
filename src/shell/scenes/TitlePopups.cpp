#include "shell/scenes/TitlePopups.h"

#include "popups/Popup.h"
#include "popups/PopupManager.h"

void TitlePopups::OpenForceUpdate()
{
    if (Popup* const popup = PopupManager::Instance()->Create(PopupType::PopupForceUpdate))
        popup->BaseOpen();
}

void TitlePopups::OpenConnectionLost(Callback<> retry)
{
    Popup* const popup = PopupManager::Instance()->Create(PopupType::PopupConnectionLost);
    // Without the window the title would wait for ever for an answer that nobody can give.
    if (!popup) {
        retry();
        return;
    }
    popup->SetCloseEvent([retry] { retry(); }).SetOKEvent([retry] { retry(); }).BaseOpen();
}
