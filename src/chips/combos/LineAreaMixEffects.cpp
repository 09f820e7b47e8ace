/*
 * Plays the crush patterns of four combinations: a cross of one row and one column, a horizontal
 * or vertical band three cells wide, and an area around the centre. StartMixEffect launches a
 * MixEffect routine, which waits for a cell, shows its effect, crushes the pattern through
 * CrushCell and closes with CenterCrush before the piece goes back to its pool. One-colour mode
 * widens the band mixes to both bands at once and swaps the square area for a larger rounded one.
 * The vertical band mix derives from the horizontal one and shares its Band routine, which reads
 * the centre from sx and sy.
 */
#include "chips/combos/LineAreaMixEffects.h"

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "engine/core/Random.h"
#include "engine/scene/Fields.h"
#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "match/GameMain.h"
#include "shell/sound/SoundSFX.h"

#include <cstdlib>

REGISTER_COMPONENT(HVBombMixEffect);
REGISTER_COMPONENT(SimpleHBombMixEffect);
REGISTER_COMPONENT(SimpleVBombMixEffect);
REGISTER_COMPONENT(SimpleSimpleMixEffect);

namespace {

// Seconds between two steps outward from the centre. On a board 9 wide a band waits 9 times: at
// least 0.09 seconds at the quick pace and 0.45 at the slow one.
constexpr float kLineStepSeconds = 0.02f;
constexpr float kBandStepSeconds = 0.01f;
constexpr float kSlowBandStepSeconds = 0.05f;

void CountEvent()
{
    if (GameMain::main)
        GameMain::main->EventCounter();
}

} // namespace

void HVBombMixEffect::Describe(Fields<HVBombMixEffect>& fields)
{
    fields.Base<BombMixEffect>();
}

void HVBombMixEffect::StartMixEffect()
{
    StartRoutine(MixEffect());
}

// Starts at distance 1, since the centre is left to CenterCrush, and goes up to Width() - 1 so
// that a mix in a corner still reaches the far edge. A distance where neither side was crushed
// costs no time: from x = 2 on a board 9 wide, distances 7 and 8 are off the board on both sides
// and pass without a wait.
Routine HVBombMixEffect::RemoveHLine(int x, int y, bool isPaintJelly)
{
    isCompleteHLine = false;
    for (int i = 1; i < Width(); ++i) {
        const bool left = CrushCell(x - i, y, Side::Left, isPaintJelly);
        const bool right = CrushCell(x + i, y, Side::Right, isPaintJelly);
        if (left || right)
            co_await Seconds(kLineStepSeconds);
    }
    isCompleteHLine = true;
}

Routine HVBombMixEffect::RemoveVLine(int x, int y, bool isPaintJelly)
{
    isCompleteVLine = false;
    for (int i = 1; i < Height(); ++i) {
        const bool top = CrushCell(x, y + i, Side::Top, isPaintJelly);
        const bool bottom = CrushCell(x, y - i, Side::Bottom, isPaintJelly);
        if (top || bottom)
            co_await Seconds(kLineStepSeconds);
    }
    isCompleteVLine = true;
}

Routine HVBombMixEffect::MixEffect()
{
    co_await WaitForCell();
    // Kept in the piece because it leaves its cell below, while the lines and the centre crush
    // still need the position.
    sx = cellX;
    sy = cellY;
    SetIsMatching(true);
    CountEvent();
    if (OneColorMode()) {
        CreateMake();
        co_await Seconds(0.5f);
    }
    ShowEffect(SpawnStringEffect::GetSpawnEffectObjectHVBombMixCrush(id), 1.5f);
    SoundSFX::Play(SFXIndex::HVBombMix);
    // The cell is remembered before ParentRemove, as it is needed again at the end to resume its
    // gravity. Its pause lasts over both lines and the centre crush.
    Ref<Slot> own = parentSlot ? parentSlot->slot : Ref<Slot>{};
    if (own)
        own->PauseGravity(0.f);
    ParentRemove();
    co_await Seconds(0.15f);
    BoardManager::main->RemoveDelayDestroyChip();
    // Both flags are cleared before the lines start, so a reused piece cannot take the true values
    // of its last run for finished lines, whenever the new routines get their first turn.
    isCompleteHLine = false;
    isCompleteVLine = false;
    StartRoutine(RemoveHLine(sx, sy, painted));
    StartRoutine(RemoveVLine(sx, sy, painted));
    while (!isCompleteHLine || !isCompleteVLine)
        co_await NextFrame{};
    CenterCrush(sx, sy, ScoreType::MixItem4x1to4x1);
    destroingLock = false;
    if (own)
        own->ResumeGravity();
    ReturnToBlocksPool();
}

void SimpleHBombMixEffect::Describe(Fields<SimpleHBombMixEffect>& fields)
{
    fields.Base<BombMixEffect>();
}

void SimpleHBombMixEffect::StartMixEffect()
{
    StartRoutine(MixEffect());
}

// Crushes three lanes side by side, moving outward from (sx, sy), which must be set before the
// call. Distance 0 takes the two cells beside the centre and leaves the centre itself out: a
// horizontal band at (4, 4) starts with (4, 3) and (4, 5), then takes x = 3 and x = 5 in rows 3 to
// 5. Unlike the single lines it waits after every distance, also where both sides are off the
// board.
Routine SimpleHBombMixEffect::Band(bool horizontal, bool isPaintJelly, float stepSeconds, bool* done)
{
    const int reach = horizontal ? Width() : Height();
    for (int i = 0; i < reach; ++i) {
        for (int lane = -1; lane <= 1; ++lane) {
            if (horizontal) {
                const int row = sy + lane;
                if (row < 0 || row >= Height() || (i == 0 && lane == 0))
                    continue;
                CrushCell(sx - i, row, Side::Left, isPaintJelly);
                // At distance 0 both sides are the same cell, so the second crush is left out
                // there.
                if (i > 0)
                    CrushCell(sx + i, row, Side::Right, isPaintJelly);
            } else {
                const int col = sx + lane;
                if (col < 0 || col >= Width() || (i == 0 && lane == 0))
                    continue;
                CrushCell(col, sy + i, Side::Top, isPaintJelly);
                if (i > 0)
                    CrushCell(col, sy - i, Side::Bottom, isPaintJelly);
            }
        }
        co_await Seconds(stepSeconds);
    }
    // The flag belongs to the caller, who has to stay alive until it is set; null means that
    // nobody polls for the end.
    if (done)
        *done = true;
}

Routine SimpleHBombMixEffect::RemoveLineH(bool isPaintJelly)
{
    return Band(true, isPaintJelly, kBandStepSeconds, nullptr);
}

Routine SimpleHBombMixEffect::RemoveLineV(bool isPaintJelly)
{
    return Band(false, isPaintJelly, kBandStepSeconds, nullptr);
}

Routine SimpleHBombMixEffect::MixEffect()
{
    co_await WaitForCell();
    SetIsMatching(true);
    CountEvent();
    const bool oneColor = OneColorMode();
    if (oneColor) {
        CreateMake();
        co_await Seconds(0.25f);
    }
    sx = cellX;
    sy = cellY;
    if (oneColor) {
        ShowEffect(SpawnStringEffect::GetSpawnEffectObjectVBombBombMixCrush(id), 1.6f);
        ShowEffect(SpawnStringEffect::GetSpawnEffectObjectHBombBombMixCrush(id), 1.6f);
    } else if (id != -1) {
        ShowEffect(SpawnStringEffect::GetSpawnEffectObjectHBombBombMixCrush(id), 1.6f);
    }
    SoundSFX::Play(SFXIndex::HVBombSimpleBombMix);
    if (oneColor) {
        co_await Seconds(0.15f);
        // Both bands are awaited, so that they reach the far edge of a wide board whatever the frame rate.
        bool doneH = false;
        bool doneV = false;
        StartRoutine(Band(true, painted, kBandStepSeconds, &doneH));
        StartRoutine(Band(false, painted, kBandStepSeconds, &doneV));
        co_await Seconds(0.3f);
        // The two flags live in this routine's frame and the bands write to them through pointers,
        // so the routine must not end before both are set.
        while (!doneH || !doneV)
            co_await NextFrame{};
    } else {
        co_await Seconds(0.3f);
        co_await Band(true, painted, kSlowBandStepSeconds, nullptr);
    }
    BoardManager::main->RemoveDelayDestroyChip();
    CenterCrush(sx, sy, ScoreType::MixItem4x1to3x3);
    Finish();
}

void SimpleVBombMixEffect::Describe(Fields<SimpleVBombMixEffect>& fields)
{
    fields.Base<SimpleHBombMixEffect>();
}

void SimpleVBombMixEffect::StartMixEffect()
{
    StartRoutine(MixEffect());
}

// Follows the horizontal version with the lanes upright. In one-colour mode it crushes the same
// two bands, but the sound comes after the first wait instead of before it.
Routine SimpleVBombMixEffect::MixEffect()
{
    co_await WaitForCell();
    SetIsMatching(true);
    CountEvent();
    const bool oneColor = OneColorMode();
    if (oneColor) {
        CreateMake();
        co_await Seconds(0.25f);
    }
    sx = cellX;
    sy = cellY;
    if (oneColor) {
        BoardManager::main->RemoveDelayDestroyChip();
        ShowEffect(SpawnStringEffect::GetSpawnEffectObjectVBombBombMixCrush(id), 1.6f);
        ShowEffect(SpawnStringEffect::GetSpawnEffectObjectHBombBombMixCrush(id), 1.6f);
        co_await Seconds(0.15f);
        SoundSFX::Play(SFXIndex::HVBombSimpleBombMix);
        bool doneH = false;
        bool doneV = false;
        StartRoutine(Band(true, painted, kBandStepSeconds, &doneH));
        StartRoutine(Band(false, painted, kBandStepSeconds, &doneV));
        co_await Seconds(0.15f);
        while (!doneH || !doneV)
            co_await NextFrame{};
    } else {
        if (id != -1)
            ShowEffect(SpawnStringEffect::GetSpawnEffectObjectVBombBombMixCrush(id), 1.6f);
        co_await Seconds(0.3f);
        SoundSFX::Play(SFXIndex::HVBombSimpleBombMix);
        co_await Band(false, painted, kSlowBandStepSeconds, nullptr);
    }
    BoardManager::main->RemoveDelayDestroyChip();
    CenterCrush(sx, sy, ScoreType::MixItem4x1to3x3);
    Finish();
}

void SimpleSimpleMixEffect::Describe(Fields<SimpleSimpleMixEffect>& fields)
{
    fields.Base<BombMixEffect>();
}

// Offsets from the centre, not board cells, which is why the arguments go unused. They form a 7 by
// 7 square with three cells cut from each corner: 49 - 12 = 37, or columns of 3, 5, 7, 7, 7, 5 and
// 3.
const std::array<std::pair<int, int>, 37>& SimpleSimpleMixEffect::GetCrushList(int /*x*/, int /*y*/)
{
    static const std::array<std::pair<int, int>, 37> list{{
        {-3, 1}, {-3, 0}, {-3, -1}, {-2, 2},  {-2, 1},  {-2, 0}, {-2, -1}, {-2, -2}, {-1, 3}, {-1, 2},
        {-1, 1}, {-1, 0}, {-1, -1}, {-1, -2}, {-1, -3}, {0, 3},  {0, 2},   {0, 1},   {0, 0},  {0, -1},
        {0, -2}, {0, -3}, {1, 3},   {1, 2},   {1, 1},   {1, 0},  {1, -1},  {1, -2},  {1, -3}, {2, 2},
        {2, 1},  {2, 0},  {2, -1},  {2, -2},  {3, 1},   {3, 0},  {3, -1},
    }};
    return list;
}

// Takes an offset from the centre and picks the axis on which it is longer: (2, 1) gives Right,
// (1, -2) gives Bottom. On a tie such as (-2, 2) a draw decides between Left and Top.
Side SimpleSimpleMixEffect::FindRollingDirection(int x, int y)
{
    const Side horizontal = x > 0 ? Side::Right : x < 0 ? Side::Left : Side::Null;
    const Side vertical = y > 0 ? Side::Top : y < 0 ? Side::Bottom : Side::Null;
    if (std::abs(x) > std::abs(y))
        return horizontal;
    if (std::abs(x) < std::abs(y))
        return vertical;
    // The centre (0, 0) is a tie too: it yields Null either way but still uses up a draw. The
    // order in which cells are visited therefore decides which draw each diagonal cell gets.
    return Random::Rules().Range(0, 2) == 0 ? horizontal : vertical;
}

void SimpleSimpleMixEffect::StartMixEffect()
{
    StartRoutine(MixEffect());
}

Routine SimpleSimpleMixEffect::MixEffect()
{
    co_await WaitForCell();
    SetIsMatching(true);
    CountEvent();
    sx = cellX;
    sy = cellY;
    const bool oneColor = OneColorMode();
    ShowEffect(SpawnStringEffect::GetSpawnEffectObject(oneColor ? SpawnStringEffectType::BombBombMixNCCrush
                                                                : SpawnStringEffectType::BombBombMixCrush),
               1.2f);
    co_await Seconds(1.f);
    SoundSFX::Play(SFXIndex::SimpleSimpleBombMix);
    if (!oneColor) {
        // Covers the 25 cells of a 5 by 5 square, row by row from the bottom; CrushCell turns down
        // those that are off the board.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                CrushCell(sx + dx, sy + dy, FindRollingDirection(dx, dy), painted);
        BoardManager::main->RemoveDelayDestroyChip();
        co_await Seconds(0.2f);
    } else {
        BoardManager::main->RemoveDelayDestroyChip();
        for (const auto& [dx, dy] : GetCrushList(sx, sy))
            CrushCell(sx + dx, sy + dy, FindRollingDirection(dx, dy), painted);
    }
    CenterCrush(sx, sy, ScoreType::MixItem3x3to3x3);
    Finish();
}
