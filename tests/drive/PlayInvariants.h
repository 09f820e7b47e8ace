#pragma once

#include "drive/PlayBoard.h"

#include <optional>
#include <string>

class BoardManager;
class GameMain;

// The rules that the live level must keep, as the automated player checks them. Each check gives what is wrong, or
// nothing.
namespace PlayInvariants {

// Cheap enough for every frame: no busy counter is negative.
std::optional<std::string> CheckCounters(const GameMain& level);
// `gravity` counts the chips that fall and `matching` those being crushed.
std::optional<std::string> CheckFlaggedChips(const GameMain& level);
// On a board that has rested: nothing paused, locked or waiting; cells, chips and blockers point at each other and
// every chip stands on its cell; the board's lists hold what is on it; no match stands, nothing can fall or is
// missing under a generator, and the player has a move.
std::optional<std::string> CheckRestingBoard(const GameMain& level, const BoardManager& board, const PlayBoard& seen,
                                             const PlayRules& rules);

} // namespace PlayInvariants
