#pragma once

#include <algorithm>
#include <vector>

// Decides after which levels the player is asked for a rating.
struct RealTimeOptionData {
    // True once for each listed level, while rating is enabled.
    bool AskLevelRating(int level)
    {
        if (!IsEnableUserLevelRating || std::ranges::count(ListRatingLevel, level) == 0 ||
            std::ranges::count(listUserRatedLevel, level) != 0)
            return false;
        listUserRatedLevel.push_back(level);
        return true;
    }

    bool IsEnableUserLevelRating = false;
    std::vector<int> ListRatingLevel;
    std::vector<int> listUserRatedLevel;
};
