#pragma once

#include "drive/PlayBoard.h"
#include "drive/PlayOptions.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

// What is left of the level's goals, as the greedy player weighs a move.
struct PlayGoals {
    // Chips of these colours are still to be collected.
    std::array<bool, 6> colours{};
    bool specials = false;
    bool jelly = false;
    // Anything else: blockers, which matches beside them hit.
    bool blockers = false;
};

// Chooses the next move: the greedy player takes the one worth most toward the goals, the losing one the one worth
// least, and the random one any legal move from its own stream, seeded by the play's seed so that one seed gives one
// game.
class PlayChooser final {
public:
    PlayChooser(PlayPolicy policy, std::uint64_t seed);

    // Nothing when the board offers no move other than those already refused.
    std::optional<PlayMove> Choose(const PlayBoard& board, const PlayRules& rules, const PlayGoals& goals,
                                   std::span<const PlayMove> refused);
    static double Worth(const PlayBoard& board, const PlayMove& move, const PlayRules& rules, const PlayGoals& goals);

    // The next number of the player's seeded stream.
    std::uint64_t Next();

private:
    PlayPolicy policy;
    std::uint64_t state;
};
