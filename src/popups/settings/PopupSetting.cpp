/*
 * Fills the options window when it is enabled and opened, then turns each press into a change of
 * player data, a social login or logout, a scene exit or a support address. Sound choices live in
 * PlayerDataManager, where a set flag means audible while a switch that is on means muted, so the
 * value is inverted both when shown and when stored. The sign-in faces are not told of a login;
 * they are read again from FacebookManager on each frame. Open records which menu asked for the
 * window, and that decides whether the home or the quit button appears.
 */
#include "popups/settings/PopupSetting.h"

#include "app/Application.h"
#include "engine/core/Clock.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "match/GameMain.h"
#include "platform/Desktop.h"
#include "platform/Device.h"
#include "platform/HttpRequest.h"
#include "platform/Reachability.h"
#include "platform/Settings.h"
#include "platform/Toast.h"
#include "playerdata/PlayerDataManager.h"
#include "popups/PopupManager.h"
#include "services/analytics/AppEventManager.h"
#include "services/social/FacebookManager.h"
#include "shell/BuildNumber.h"
#include "shell/GameConfigValue.h"
#include "shell/GlobalSetting.h"
#include "shell/Utils.h"
#include "shell/localization/LocalizingStringManager.h"
#include "shell/scenes/SceneControlManager.h"
#include "shell/sound/SoundSFX.h"
#include "shell/ui/UIManager.h"

#include <utility>
#include <vector>

REGISTER_COMPONENT(PopupSetting);

namespace {

constexpr std::string_view kProductName = "Plum Vista";
// The maker's sibling product, whose players the support portal files under their own brand.
constexpr std::string_view kSiblingBundleName = "com.velmora.kx.brickmere";

// Gives the text sent as the Market value of the support address. Unknown leaves the switch and
// shares the final return with any value that has no case, so the result is never empty.
std::string_view MarketName(StoreMarket market)
{
    switch (market) {
    case StoreMarket::GooglePlay: return "GooglePlay";
    case StoreMarket::AppStore: return "AppStore";
    case StoreMarket::AmazonStore: return "AmazonStore";
    case StoreMarket::OneStore: return "OneStore";
    case StoreMarket::Canvas: return "Canvas";
    case StoreMarket::Unknown: break;
    }
    return "Unknown";
}

// Acts only when the object exists and its own flag differs from the wanted one. ShowSignInState
// calls this on every frame, so the test keeps an unchanged state from being set again and again.
void SetActive(const Ref<GameObject>& object, bool active)
{
    if (object && object->IsActiveSelf() != active)
        object->SetActive(active);
}

} // namespace

// The strings are written apart from the member pointers, so renaming a member in C++ does not
// change the name it is described under.
void PopupSetting::Describe(Fields<PopupSetting>& f)
{
    f.Base<Popup>();
    f.Field("buttonHome", &PopupSetting::buttonHome);
    f.Field("buttonQuit", &PopupSetting::buttonQuit);
    f.Field("DebugBuildVersion", &PopupSetting::DebugBuildVersion);
    f.Field("ObjGroupOption", &PopupSetting::ObjGroupOption);
    f.Field("ToggleSoundBGMButton", &PopupSetting::ToggleSoundBGMButton);
    f.Field("ToggleSoundEffectButton", &PopupSetting::ToggleSoundEffectButton);
    f.Field("deviceID", &PopupSetting::deviceID);
    f.Field("ObjSignIn", &PopupSetting::ObjSignIn);
    f.Field("ObjSignOut", &PopupSetting::ObjSignOut);
    f.Field("type", &PopupSetting::type);
    f.Operation("OnToggleSoundBGMButton", &PopupSetting::OnToggleSoundBGMButton);
    f.Operation("OnToggleSoundEffectButton", &PopupSetting::OnToggleSoundEffectButton);
    f.Operation("OnPressButtonFacebook", &PopupSetting::OnPressButtonFacebook);
    f.Operation("OnPressTitle", &PopupSetting::OnPressTitle);
    f.Operation("OnPressGameQuit", &PopupSetting::OnPressGameQuit);
    f.Operation("OnPressCopyToClipboard", &PopupSetting::OnPressCopyToClipboard);
    f.Operation("OnPressSupport", &PopupSetting::OnPressSupport);
    // This operation and the three after it have empty bodies in the class, so calling them does
    // nothing.
    f.Operation("OnPressGPGSRanking", &PopupSetting::OnPressGPGSRanking);
    f.Operation("OnPressGPGSAchievement", &PopupSetting::OnPressGPGSAchievement);
    f.Operation("OnPressGPGSLoginOrLogout", &PopupSetting::OnPressGPGSLoginOrLogout);
    f.Operation("OnPressHelpShiftFAQ", &PopupSetting::OnPressHelpShiftFAQ);
}

// The switches take the stored state without a click or a save: only the player's own press is heard.
void PopupSetting::OnEnable()
{
    const PlayerDataManager& player = *PlayerDataManager::Instance();
    // Stored flag and switch are opposites: with IsOnSoundBGM true the switch is set to off, and
    // with false it is set to on.
    if (ToggleSoundBGMButton)
        ToggleSoundBGMButton->SetIsOnWithoutNotify(!player.IsOnSoundBGM);
    if (ToggleSoundEffectButton)
        ToggleSoundEffectButton->SetIsOnWithoutNotify(!player.IsOnSoundEffect);
    ShowSignInState();
}

// Polls instead of waiting for a callback, because OnPressButtonFacebook starts a login without
// passing one. A change of IsLogin reaches the two faces here.
void PopupSetting::OnFrame()
{
    ShowSignInState();
}

void PopupSetting::OnEventClose()
{
    Popup::OnEventClose();
}

// Runs the base opening first, then stores the menu type and fills the labels. Each widget is
// tested before use, so a layout that lacks one still opens.
void PopupSetting::Open(UIOptionButton::OptionMenuType menuType)
{
    BaseOpen();
    type = menuType;
    if (deviceID)
        SetOwnText(deviceID, PlayerDataManager::GetDeviceID());
    if (DebugBuildVersion) {
        // The label's parent is switched on too, since a label under an inactive parent would stay
        // hidden whatever its text.
        if (Transform* const parent = DebugBuildVersion->GetTransform().Parent())
            parent->GetObject().SetActive(true);
        // With version 1.2.0, build 45 and revision 678 the label reads "Ver : 1.2.0-45.678".
        SetOwnText(DebugBuildVersion, "Ver : " + GlobalSetting::ConfigData.AppVersion + "-" +
                                          BuildNumber::GetJenkinsBuildVersion() + "." + BuildNumber::GetSVNRevision());
    }
    // Exactly one of the two buttons is wanted: Lobby shows buttonHome, and any other menu type
    // shows buttonQuit.
    const bool lobby = type == UIOptionButton::OptionMenuType::Lobby;
    SetActive(buttonHome, lobby);
    SetActive(buttonQuit, !lobby);
    if (ObjGroupOption)
        ObjGroupOption->GetTransform().SetLocalPosition({});
}

void PopupSetting::ShowSignInState()
{
    // Existing may give null, which counts as signed out. Both faces are set from the one boolean,
    // so they always take opposite states.
    const FacebookManager* const social = FacebookManager::Existing();
    const bool signedIn = social && social->IsLogin;
    SetActive(ObjSignIn, !signedIn);
    SetActive(ObjSignOut, signedIn);
}

// The argument is the switch's new position: true stores IsOnSoundBGM as false. The flag is set
// before SaveOptionSound, which takes no argument and so cannot be told the new value.
void PopupSetting::OnToggleSoundBGMButton(bool changed)
{
    SoundSFX::Play(SFXIndex::ButtonClick);
    PlayerDataManager& player = *PlayerDataManager::Instance();
    player.IsOnSoundBGM = !changed;
    player.SaveOptionSound();
}

// The click comes after the switch, so that it is heard only when effects were switched on.
void PopupSetting::OnToggleSoundEffectButton(bool changed)
{
    PlayerDataManager& player = *PlayerDataManager::Instance();
    player.IsOnSoundEffect = !changed;
    player.SaveOptionSound();
    SoundSFX::Play(SFXIndex::ButtonClick);
}

void PopupSetting::OnPressButtonFacebook()
{
    // A press that arrives while the window is already closing must not start a login or logout.
    if (IsClosing())
        return;
    SoundSFX::Play(SFXIndex::ButtonClick);
    FacebookManager& social = *FacebookManager::Instance();
    // Logout is handled before the network test, so being offline does not block it. It also
    // closes the window, whereas a login leaves it open.
    if (social.IsLogin) {
        social.CallFBLogout();
        OnEventClose();
        return;
    }
    if (Reachability::Status() == NetStatus::Offline) {
        // Create can return null; the press then ends without a message, and still without a login
        // attempt.
        if (Popup* const lost = PopupManager::Instance()->Create(PopupType::PopupConnectionLost))
            lost->BaseOpen();
        return;
    }
    UIManager::Instance()->ShowLoading();
    // The argument records that the login began in this window; the result is picked up by the
    // frame polling of IsLogin.
    social.CallFBLogin(FacebookLoginFromWhere::Option_Popup);
}

// Ends the whole application, not just the level, and asks no question first.
void PopupSetting::OnPressTitle()
{
    SoundSFX::Play(SFXIndex::ButtonClick);
    Application::Quit();
}

void PopupSetting::OnPressGameQuit()
{
    SoundSFX::Play(SFXIndex::ButtonClick);
    // Leaving a level makes sense only in the Game scene; elsewhere the press gives its click
    // sound and nothing more.
    if (SceneControlManager::Instance()->CurrentSceneType != SceneType::Game)
        return;
    const Ref<GameMain> level = GameMain::main;
    // The exit is refused while isFirstBoardSetting is set, and also when no level is registered
    // in GameMain::main. The level's own exit handler does the rest, and this window is not closed
    // here.
    if (level && !level->isFirstBoardSetting)
        level->OnPressButtonExit();
}

void PopupSetting::OnPressCopyToClipboard()
{
    SoundSFX::Play(SFXIndex::ButtonClick);
    Desktop::SetClipboard("DeviceID : " + PlayerDataManager::GetDeviceID());
    Toast::Show(LocalizingStringManager::Instance()->GetLangValue("SETTING_DEVICE_ID_COPIED"), Toast::Length::Short);
}

void PopupSetting::OnPressSupport()
{
    SoundSFX::Play(SFXIndex::ButtonClick);
    const std::string url = SupportUrl();
    // An empty address means no support host is configured, so the player gets a message and no
    // page is opened.
    if (url.empty()) {
        Toast::Show(LocalizingStringManager::Instance()->GetLangValue("SETTING_NO_SUPPORT_PAGE"));
        return;
    }
    Desktop::OpenUrl(url);
}

std::string PopupSetting::SupportUrl()
{
    const Settings& settings = Settings::Current();
    std::string url = Settings::Url(settings.supportHost, kSupportPath);
    // Returns before any key or player fact is appended, which lets callers test for a plain empty
    // string.
    if (url.empty())
        return url;
    const PlayerDataManager& player = *PlayerDataManager::Instance();
    // The vector fixes the order of the parameters in the address. Keys are views of literals,
    // while values are owned strings, because many of them are built on the spot and a view of
    // them would dangle.
    const std::vector<std::pair<std::string_view, std::string>> query{
        {"access_key", settings.supportAccessKey},
        {"secret_key", settings.supportSecretKey},
        {"brand_key1", GameConfigValue::BundleName == kSiblingBundleName ? "brickmere" : "default"},
        {"GameName", std::string{kProductName}},
        {"Market", std::string{MarketName(GlobalSetting::storeMarket)}},
        {"AppVersion", GlobalSetting::ConfigData.AppVersion},
        {"deviceId", PlayerDataManager::GetDeviceID()},
        {"deviceModel", Device::Model()},
        {"systemLanguage", std::string{SystemLanguageName(Device::Language())}},
        {"operatingSystem", Device::OperatingSystem()},
        {"CurrentPlayLevel", std::to_string(player.CurrentLevelNo)},
        {"CurrentEpisode", std::to_string(static_cast<int>(player.CurrentEpisodeNo))},
        {"Coin", std::to_string(player.Coin())},
        {"SoftCoin", std::to_string(player.SoftCoin())},
        {"IsPayUser", player.IsPayUser() ? "YES" : "NO"},
        {"PlayerDaysSinceInstall",
         std::to_string(Utils::GetDurationDay(AppEventManager::m_TempBox.installDateTime, Clock::Now()))},
    };
    // The first pair is joined with '?' and later ones with '&', giving "?a=1&b=2". The base
    // address must therefore carry no query of its own.
    char separator = '?';
    for (const auto& [key, value] : query) {
        url += separator;
        url += key;
        url += '=';
        // Only values are escaped, as the keys are plain literals. A device model "A&B" becomes
        // "A%26B"; left raw, its '&' would begin a new parameter.
        url += HttpRequest::Escape(value);
        separator = '&';
    }
    return url;
}
