#pragma once

#include "popups/Popup.h"
#include "shell/widgets/UIOptionButton.h"

#include <string>

class GameObject;
class Text;
class Toggle;

// The options window of the lobby and of a level: music and effect switches, the social sign-in and sign-out, the
// device id with its copy button, the build's version, the support page, and the button that quits the game (lobby)
// or leaves the level (level). The option buttons and the back key in a level open it; the popup manager owns it.
class PopupSetting final : public Popup {
public:
    static constexpr std::string_view kSupportPath = "/portals/finder";

    static void Describe(Fields<PopupSetting>& f);

    void OnEnable() override;
    // A sign-in answered while the window is open shows at once.
    void OnFrame() override;
    void OnEventClose() override;

    void Open(UIOptionButton::OptionMenuType menuType);

    // A switch that is on means muted.
    void OnToggleSoundBGMButton(bool changed);
    void OnToggleSoundEffectButton(bool changed);
    void OnPressButtonFacebook();
    void OnPressTitle();
    void OnPressGameQuit();
    void OnPressCopyToClipboard();
    void OnPressSupport();
    void OnPressGPGSRanking() {}
    void OnPressGPGSAchievement() {}
    void OnPressGPGSLoginOrLogout() {}
    void OnPressHelpShiftFAQ() {}

    // The support page's address with the player's facts, every value percent-encoded; empty without a support host.
    // It holds the portal's keys, so it is never logged.
    static std::string SupportUrl();

    Ref<GameObject> buttonHome;
    Ref<GameObject> buttonQuit;
    Ref<Text> DebugBuildVersion;
    Ref<GameObject> ObjGroupOption;
    Ref<Toggle> ToggleSoundBGMButton;
    Ref<Toggle> ToggleSoundEffectButton;
    Ref<Text> deviceID;
    // The sign-in button's two faces.
    Ref<GameObject> ObjSignIn;
    Ref<GameObject> ObjSignOut;
    UIOptionButton::OptionMenuType type = UIOptionButton::OptionMenuType::Lobby;

private:
    void ShowSignInState();
};
