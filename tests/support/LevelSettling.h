#pragma once

class GameMain;

// Runs frames until the level has set up its first board and waits for the player's move, for 30 game seconds at most.
void RunUntilLevelBegins(const GameMain& level);

// Runs frames until the board rests with no match left, or the level has its result, for `limitSeconds` at most. A
// resting board needs a few quiet frames in a row: a match found in one frame starts its crush in the next.
void SettleLevel(const GameMain& level, float limitSeconds);
