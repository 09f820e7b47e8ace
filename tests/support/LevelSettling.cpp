/*
 * Steps frames until the level's own state says it waits, and gives up after a set number of
 * frames, so that a level which never settles cannot hang the test.
 */
#include "support/LevelSettling.h"

#include "board/Slot.h"
#include "engine/scene/Frame.h"
#include "match/GameMain.h"

namespace {

constexpr int kFramesPerSecond = 50;
constexpr int kQuietFrames = 10;

} // namespace

void RunUntilLevelBegins(const GameMain& level)
{
    for (int frame = 0;
         frame < kFramesPerSecond * 30 && !(level.isPlaying && level.isTurnResultEnd && level.CanIWait() &&
                                            Slot::isFirstJellyComplete && !level.isFirstBoardSetting);
         ++frame)
        Frame::Step();
}

void SettleLevel(const GameMain& level, float limitSeconds)
{
    int quiet = 0;
    for (int frame = 0; frame < static_cast<int>(limitSeconds * kFramesPerSecond) && quiet < kQuietFrames; ++frame) {
        Frame::Step();
        const bool rests = level.isPlaying && level.isTurnResultEnd && level.CanIWait() &&
                           level.throwingCollectItemCount == 0 && level.FindSolutions(false).empty();
        // One busy frame starts the count over, so ten must rest in a row. With a result, frames
        // count as quiet whatever the board does.
        quiet = rests || level.isGameResult ? quiet + 1 : 0;
    }
}
