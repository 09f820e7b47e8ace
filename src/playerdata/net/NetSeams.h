#pragma once

#include <functional>
#include <string>

// The few calls that the server layer makes to the popups and services above it. Their owners set them at
// start-up; each does nothing until then.
struct NetSeams {
    static NetSeams& Instance()
    {
        static NetSeams seams;
        return seams;
    }

    // An information popup whose OK button opens the episode selection at the next episode.
    std::function<void(const std::string& title, const std::string& text)> showNewEpisodes = [](auto&, auto&) {};
    std::function<void()> openUpdateBanner = [] {};
    // The signed-in player's token; empty when there is none.
    std::function<std::string()> socialAccessToken = [] { return std::string{}; };
    // Starts the purchase service again if it is not initialised and its last start failed.
    std::function<void()> restartFailedStore = [] {};
};
