#pragma once

#include <functional>

// What the windows ask of the advertisement service. Until one is set, no video can be shown, and every button that
// offers one stays hidden.
struct RewardedVideo final {
    // Whether a video can be shown for this many rewards.
    static inline std::function<bool(int count)> canView;
    // Shows a video; `onCompleted` runs when the player has watched it to the end.
    static inline std::function<void(std::function<void()> onCompleted)> show;

    static bool CanView(int count) { return canView && show && canView(count); }
};
