/*
 * Drives the settings window through its toggles and button handlers and checks what reaches the
 * player's saved options, the sound manager, the clipboard, the browser address and the sign-in
 * service. The fixture records toasts and sounds; Listen moves the sounds heard so far into
 * heardNow, and Clicks counts the button clicks among them. Open shows the window for the lobby or
 * for a level and waits a second, so a test acts on a window at rest.
 */
#include "popups/settings/PopupSetting.h"

#include "engine/audio/SoundManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "platform/Desktop.h"
#include "platform/Device.h"
#include "platform/Settings.h"
#include "platform/SignIn.h"
#include "platform/Toast.h"
#include "popups/PopupTest.h"
#include "services/social/FacebookManager.h"
#include "shell/sound/SoundSFX.h"
#include "shell/ui/UIManager.h"
#include "support/HeardSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

class SettingsWindow : public PopupTest {
protected:
    SettingsWindow()
    {
        // The id holds a space, an ampersand, an equals sign, a slash and a letter outside ASCII,
        // which would spoil a query string if written raw. It is set before the player data
        // manager is made.
        PlayerDataManager::deviceID = "a b&c=d/é";
        player = Make<PlayerDataManager>();
        SignIn::Reset();
        Toast::SetListener([this](const std::string& text, Toast::Length) { toasts.push_back(text); });
        RunFrames(1);
    }

    ~SettingsWindow() override
    {
        // The listener holds a pointer to this fixture, so it is removed before the fixture goes
        // away. The settings are replaced as a whole, which drops the support keys and the offline
        // flag that tests set.
        Toast::SetListener({});
        SignIn::Reset();
        Settings::Current() = {};
        PlayerDataManager::deviceID.clear();
    }

    // Hides the base fixture's Open, because this window needs to know where it was opened from.
    // The check is an EXPECT because a fatal assertion can't be used in a function that returns a
    // value.
    PopupSetting& Open(UIOptionButton::OptionMenuType type)
    {
        auto* const window = manager->Create<PopupSetting>(PopupType::PopupSetting);
        EXPECT_NE(window, nullptr);
        window->Open(type);
        RunSeconds(1.f);
        return *window;
    }

    int Clicks() const { return static_cast<int>(std::ranges::count(heardNow, clickName)); }
    // Replaces the earlier list, so Clicks covers only the time between the last two calls. Call
    // it before an action to drop older sounds and after it to collect the new ones.
    void Listen() { heardNow = heard.Take(); }

    // Query keys and their decoded values, in order.
    static std::vector<std::pair<std::string, std::string>> Query(const std::string& url)
    {
        std::vector<std::pair<std::string, std::string>> pairs;
        std::string_view rest{url};
        // Without a question mark, find gives npos and npos + 1 wraps to 0, so the whole string is
        // read as pairs. "?a=b%20c&d=1" gives a with "b c" and d with "1".
        rest.remove_prefix(rest.find('?') + 1);
        while (!rest.empty()) {
            const auto amp = rest.find('&');
            // For the last pair amp is npos, and substr then takes all that is left; the loop ends
            // after storing it.
            const std::string_view pair = rest.substr(0, amp);
            const auto equals = pair.find('=');
            std::string value;
            const std::string_view raw = pair.substr(equals + 1);
            for (std::size_t i = 0; i < raw.size(); ++i) {
                // An escape needs two characters after the percent sign; a cut-off one is copied
                // as it stands. Each escape adds one byte, so é, sent as %C3%A9, comes together
                // again from two rounds.
                if (raw[i] == '%' && i + 2 < raw.size() + 0) {
                    value += static_cast<char>(std::stoi(std::string{raw.substr(i + 1, 2)}, nullptr, 16));
                    i += 2;
                } else {
                    value += raw[i];
                }
            }
            pairs.emplace_back(pair.substr(0, equals), value);
            if (amp == std::string_view::npos)
                break;
            rest.remove_prefix(amp + 1);
        }
        return pairs;
    }

    HeardSounds heard;
    std::vector<std::string> heardNow;
    // Looked up with at, so a missing entry for the click throws instead of leaving an empty name
    // that matches no sound.
    const std::string clickName{SoundSFX::dicString().at(SFXIndex::ButtonClick)};
    Ref<PlayerDataManager> player;
    std::vector<std::string> toasts;
};

TEST_F(SettingsWindow, ShowsTheWayOutOfItsPlaceAndTheDevice)
{
    struct Case {
        UIOptionButton::OptionMenuType type;
        bool home;
    };
    // The home and quit buttons exclude each other: the lobby shows home, a level shows quit.
    for (const Case& c :
         {Case{UIOptionButton::OptionMenuType::Lobby, true}, Case{UIOptionButton::OptionMenuType::Game, false}}) {
        PopupSetting& window = Open(c.type);
        EXPECT_EQ(window.buttonHome->IsActiveSelf(), c.home);
        EXPECT_EQ(window.buttonQuit->IsActiveSelf(), !c.home);
        EXPECT_EQ(window.deviceID->GetText(), "a b&c=d/é");
        EXPECT_TRUE(window.DebugBuildVersion->GetText().starts_with("Ver : 1.0.0-"));
        EXPECT_TRUE(window.ObjSignIn->IsActiveSelf());
        EXPECT_FALSE(window.ObjSignOut->IsActiveSelf());
        window.OnEventClose();
        RunSeconds(1.f);
    }
}

TEST_F(SettingsWindow, SwitchesMuteAndKeepTheirStateAndClickOnlyWhenHeard)
{
    // Music is saved as off before the window opens, so its switch has to take its state from the
    // save.
    player->IsOnSoundBGM = false;
    player->SaveOptionSound();
    Listen();
    PopupSetting& window = Open(UIOptionButton::OptionMenuType::Lobby);
    Listen();
    EXPECT_TRUE(window.ToggleSoundBGMButton->IsOn()) << "on means muted";
    EXPECT_FALSE(window.ToggleSoundEffectButton->IsOn());
    EXPECT_EQ(Clicks(), 0) << "setting the switches from the save plays nothing";

    window.ToggleSoundBGMButton->SetIsOn(false);
    Listen();
    EXPECT_TRUE(player->IsOnSoundBGM);
    // The saved value runs opposite to the switch: 1 is stored for music that plays, while the
    // switch is on for mute.
    EXPECT_EQ(Preferences::Plain().GetInt("SoundBGM"), 1);
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 1.f);
    EXPECT_EQ(Clicks(), 1);

    window.ToggleSoundEffectButton->SetIsOn(true);
    Listen();
    EXPECT_FALSE(player->IsOnSoundEffect);
    // The fallback is 1, so a key that was never written would read as 1 and fail; 0 proves that
    // the choice was saved.
    EXPECT_EQ(Preferences::Plain().GetInt("SoundEffect", 1), 0);
    EXPECT_TRUE(SoundManager::EffectsMuted());
    EXPECT_EQ(Clicks(), 0) << "switching effects off is silent";

    window.ToggleSoundEffectButton->SetIsOn(false);
    Listen();
    EXPECT_TRUE(player->IsOnSoundEffect);
    EXPECT_EQ(Clicks(), 1) << "switching them on is heard";
}

TEST_F(SettingsWindow, CopiesTheDeviceIdAndSaysSo)
{
    PopupSetting& window = Open(UIOptionButton::OptionMenuType::Lobby);
    window.OnPressCopyToClipboard();
    // The clipboard gets the id as it is, without the encoding that the support address needs.
    EXPECT_EQ(Desktop::Clipboard(), "DeviceID : a b&c=d/é");
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), "The Device ID has been copied to the clipboard.");
}

TEST_F(SettingsWindow, TheSupportPageGetsEveryValueEncoded)
{
    PopupSetting& window = Open(UIOptionButton::OptionMenuType::Lobby);
    // Opens a known address first, so an unchanged last address shows that the press opened
    // nothing.
    Desktop::OpenUrl("https://before.example/");
    window.OnPressSupport();
    EXPECT_EQ(Desktop::LastOpenedUrl(), "https://before.example/") << "no support host, no page";
    EXPECT_FALSE(toasts.empty());

    Settings::Current().supportHost = "help.example";
    Settings::Current().supportAccessKey = "a702209986315013";
    Settings::Current().supportSecretKey = "c0c8ce114cbce3ce363ba19d943b7196";
    // The coins and the support settings change after the window has opened, so the address has to
    // be built from the values at the time of the press.
    player->SetCoin(1234);
    window.OnPressSupport();
    const std::string url = Desktop::LastOpenedUrl();
    EXPECT_TRUE(url.starts_with("https://help.example/portals/finder?access_key=a702209986315013&secret_key="));
    EXPECT_EQ(url.find(' '), std::string::npos);
    const auto query = Query(url);
    // The list keeps the order of the keys and would show a repeated one; the map is only for
    // looking up values by name.
    std::vector<std::string> keys;
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : query) {
        keys.push_back(key);
        values[key] = value;
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"access_key", "secret_key", "brand_key1", "GameName", "Market",
                                              "AppVersion", "deviceId", "deviceModel", "systemLanguage",
                                              "operatingSystem", "CurrentPlayLevel", "CurrentEpisode", "Coin",
                                              "SoftCoin", "IsPayUser", "PlayerDaysSinceInstall"}));
    EXPECT_EQ(values["deviceId"], "a b&c=d/é") << "a value cannot break into the next pair";
    EXPECT_EQ(values["GameName"], "Plum Vista");
    EXPECT_EQ(values["brand_key1"], "default");
    EXPECT_EQ(values["Market"], "GooglePlay");
    EXPECT_EQ(values["Coin"], "1234");
    EXPECT_EQ(values["IsPayUser"], "NO");
    // Compared with the device's own answer because the value differs from machine to machine.
    EXPECT_EQ(values["operatingSystem"], Device::OperatingSystem());
}

TEST_F(SettingsWindow, SignInAsksTheNetworkOrSaysThatTheConnectionIsLost)
{
    const Ref<FacebookManager> social = Make<FacebookManager>();
    RunFrames(2);
    // Offline, the press must open the connection window and leave no sign-in request waiting.
    Settings::Current().offline = true;
    PopupSetting& window = Open(UIOptionButton::OptionMenuType::Lobby);
    window.OnPressButtonFacebook();
    RunSeconds(1.f);
    EXPECT_EQ(manager->CurrentPopupType, PopupType::PopupConnectionLost);
    EXPECT_FALSE(SignIn::AwaitingAnswer());
    manager->Close();
    RunSeconds(1.f);

    Settings::Current().offline = false;
    window.OnPressButtonFacebook();
    // The loading cover goes up with the press and has to be gone once the answer is in, or the
    // player would stay locked out.
    EXPECT_TRUE(UIManager::Instance()->IsModalLoading);
    RunFrames(1);
    ASSERT_TRUE(SignIn::AwaitingAnswer());
    // The simulated answer is given only after the request is known to be waiting, and one frame
    // then carries it to the social manager.
    SignIn::Answer(SignIn::SimulatedAnswer::SignIn);
    RunFrames(1);
    EXPECT_TRUE(social->IsLogin);
    EXPECT_FALSE(UIManager::Instance()->IsModalLoading);

    window.OnPressButtonFacebook();
    EXPECT_FALSE(social->IsLogin) << "pressed again, it signs out";
    RunSeconds(1.f);
    EXPECT_EQ(manager->CurrentPopupType, PopupType::PopupNone) << "and the window closes";
}

} // namespace
