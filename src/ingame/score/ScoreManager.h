#pragma once

#include "ingame/score/ScoreType.h"
#include "shell/MonoSingleton.h"

#include <array>

// The points of one unit of each scoring event. The board adds them to the level's score; the values never change.
class ScoreManager final : public MonoSingleton<ScoreManager> {
public:
    // For each further cell that a crush takes with it.
    static constexpr int baseBlockScore = 20;

    // 0 for None and for anything outside the events.
    int GetScoreUnit(ScoreType type) const;
    // The same, without an instance.
    static int ScoreUnitOf(ScoreType type);

    static const std::array<int, static_cast<std::size_t>(ScoreType::Max)> scoreArray;
};
