#pragma once

#include <functional>
#include <string>
#include <string_view>

// The advertisement service: interstitials and rewarded videos by unit id. The `advertisements` setting chooses the
// form. The simulated one has an advertisement of the game's own ready one frame after each load, and shows it as a
// short card, plainly marked as no real advertisement, that the player watches to its end or closes early; a rewarded
// card earns its reward only when watched to the end. The absent form never initialises, and every load fails.
// Every callback comes on a later frame than the call that caused it, through Poll.
class Ads final {
public:
    enum class Kind { Interstitial, Rewarded };

    struct Listener {
        std::function<void()> onInitialized;
        std::function<void(Kind)> onLoaded;
        std::function<void(Kind)> onLoadFailed;
        std::function<void(Kind)> onDisplayFailed;
        std::function<void(Kind)> onDisplayed;
        std::function<void(Kind)> onClicked;
        std::function<void(Kind)> onHidden;
        std::function<void()> onRewardReceived;
    };

    // How long the simulated card lasts before it counts as watched.
    static constexpr float kCardSeconds = 5.f;

    // The key is the account's; it is never logged.
    static void Initialize(std::string_view sdkKey, Listener listener);
    static bool IsInitialized();
    static void Load(Kind kind, std::string_view unitId);
    static bool IsReady(Kind kind, std::string_view unitId);
    // Shows a ready advertisement; one that is not ready fails to display.
    static void Show(Kind kind, std::string_view unitId);

    // Banners: the simulated form has none to show, so these only remember the request.
    static void CreateBanner(std::string_view unitId);
    static void ShowBanner();
    static void HideBanner();
    static void DestroyBanner();
    static bool IsBannerShown();

    // Delivers the callbacks that are due. The advertisement manager calls it once a frame.
    static void Poll();

    // The simulated card on show: what it is and how long it has run. Null when none shows.
    struct Card {
        Kind kind = Kind::Interstitial;
        float seconds = 0;
        bool watched = false;
    };
    static const Card* Showing();
    // Runs the card's clock; once it has run for kCardSeconds it counts as watched and a rewarded card earns.
    static void AdvanceCard(float seconds);
    // The player closes the card, watched or not.
    static void CloseCard();

    // Forgets the listener, the loaded advertisements and the undelivered callbacks, for a fresh run of the game.
    static void Reset();
};
