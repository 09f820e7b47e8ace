/*
 * The simple windows built on Popup: messages with one or two buttons, the wait for an
 * advertisement, the quit question and the forced update. The message windows open through
 * BaseOpen and then fill in their labels, falling back on the template's or the language table's
 * words where the caller gives none. The others mainly change what happens on a way out, or which
 * ways out there are.
 */
#include "popups/PopupCommon.h"

#include "app/Application.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "platform/Desktop.h"
#include "shell/localization/LocalizingStringManager.h"
#include "shell/ui/UIManager.h"

REGISTER_COMPONENT(PopupCommon);
REGISTER_COMPONENT(PopupCommonInfo);
REGISTER_COMPONENT(PopupCommonAlarm);
REGISTER_COMPONENT(PopupCommonYesNo);
REGISTER_COMPONENT(PopupAdLoading);
REGISTER_COMPONENT(PopupAppQuit);
REGISTER_COMPONENT(PopupForceUpdate);

namespace {

void SetIfGiven(const Ref<Text>& label, const std::string& value)
{
    // An empty value leaves the label alone, so its template words and their localisation stay in
    // force.
    if (!value.empty())
        Popup::SetOwnText(label, value);
}

void ApplyFont(const Ref<Text>& label)
{
    if (label)
        LocalizingStringManager::Instance()->SetFont(label);
}

} // namespace

void PopupCommon::Describe(Fields<PopupCommon>& f)
{
    f.Base<Popup>();
    f.Field("TextButton", &PopupCommon::TextButton);
    f.Field("TextMessage", &PopupCommon::TextMessage);
    f.Field("TextTitle", &PopupCommon::TextTitle);
}

void PopupCommon::Open(const std::string& title, const std::string& message, const std::string& button)
{
    BaseOpen();
    SetIfGiven(TextTitle, title);
    SetIfGiven(TextMessage, message);
    SetIfGiven(TextButton, button);
    ApplyFont(TextTitle);
    ApplyFont(TextMessage);
}

void PopupCommonInfo::Describe(Fields<PopupCommonInfo>& f)
{
    f.Base<PopupCommon>();
}

void PopupCommonAlarm::Describe(Fields<PopupCommonAlarm>& f)
{
    f.Base<PopupCommon>();
}

void PopupCommonYesNo::Describe(Fields<PopupCommonYesNo>& f)
{
    f.Base<PopupCommon>();
    f.Field("TextButtonYes", &PopupCommonYesNo::TextButtonYes);
    f.Field("TextButtonNo", &PopupCommonYesNo::TextButtonNo);
}

void PopupCommonYesNo::Open(const std::string& title, const std::string& message, const std::string& buttonYes,
                            const std::string& buttonNo)
{
    // The empty caption leaves TextButton as the template has it; the two buttons here have labels
    // of their own.
    PopupCommon::Open(title, message, {});
    const LocalizingStringManager& words = *LocalizingStringManager::Instance();
    // Unlike the title and message, an empty caption is looked up in the language table, so the
    // label is written either way.
    SetOwnText(TextButtonYes, buttonYes.empty() ? words.GetLangValue("BUTTON_YES") : buttonYes);
    SetOwnText(TextButtonNo, buttonNo.empty() ? words.GetLangValue("BUTTON_NO") : buttonNo);
    ApplyFont(TextButtonYes);
    ApplyFont(TextButtonNo);
}

void PopupAdLoading::Describe(Fields<PopupAdLoading>& f)
{
    f.Base<Popup>();
}

void PopupAdLoading::OnFrame()
{
    // Asked every frame until the window starts to close. Without a callback the window simply
    // goes on waiting.
    if (!IsClosing() && isRewardedVideoReady && isRewardedVideoReady())
        OnEventOK();
}

void PopupAppQuit::Describe(Fields<PopupAppQuit>& f)
{
    f.Base<Popup>();
    f.Operation("OnEventAppQuitByBackButton", &PopupAppQuit::OnEventAppQuitByBackButton);
}

void PopupAppQuit::OnEventOK()
{
    // With the slide effect on, this only starts the slide; Quit is called without waiting for its
    // end.
    Popup::OnEventOK();
    Application::Quit();
}

void PopupAppQuit::OnEventAppQuitByBackButton()
{
    Popup::OnEventClose();
    Application::Quit();
}

void PopupForceUpdate::Describe(Fields<PopupForceUpdate>& f)
{
    f.Base<Popup>();
    f.Operation("OnEventPressLink", &PopupForceUpdate::OnEventPressLink);
}

void PopupForceUpdate::OnCreate()
{
    // Both are switched off so that the player cannot dismiss the window by the back key or by a
    // touch beside it.
    DisableBackKey = true;
    UseClosingByBlocker = false;
}

void PopupForceUpdate::OnEventPressLink()
{
    // The window is not closed here, so it is still up when the player returns from the store
    // page.
    Desktop::OpenUrl(UIManager::StoreURL());
}
