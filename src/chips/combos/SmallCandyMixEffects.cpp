/*
 * Plays the small candy's combinations, mostly by reusing the routines of the bombs it stands in
 * for. The line bomb mix inherits its sweep whole, and the rainbow mix starts the shared
 * conversion wave in its candy form. The area bomb mix runs the inherited bands one after the
 * other, while two small candies crush a fixed list of cells at once.
 */
#include "chips/combos/SmallCandyMixEffects.h"

#include "board/BoardManager.h"
#include "engine/scene/Fields.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "match/GameMain.h"
#include "shell/sound/SoundSFX.h"

REGISTER_COMPONENT(SmallCandyHVBombMixEffect);
REGISTER_COMPONENT(SmallCandySimpleBombMixEffect);
REGISTER_COMPONENT(SmallCandyRainbowBombMixEffect);
REGISTER_COMPONENT(SmallCandySmallCandyBombMixEffect);

void SmallCandyHVBombMixEffect::Describe(Fields<SmallCandyHVBombMixEffect>& fields)
{
    fields.Base<HVBombMixEffect>();
}

void SmallCandySimpleBombMixEffect::Describe(Fields<SmallCandySimpleBombMixEffect>& fields)
{
    fields.Base<SimpleHBombMixEffect>();
}

void SmallCandySimpleBombMixEffect::StartMixEffect()
{
    StartRoutine(MixEffect());
}

// Each band is awaited, so the columns start only when the rows' routine has ended. The cell is
// copied into sx and sy before that, because the inherited bands work around those members.
Routine SmallCandySimpleBombMixEffect::MixEffect()
{
    co_await WaitForCell();
    SetIsMatching(true);
    if (GameMain::main)
        GameMain::main->EventCounter();
    if (OneColorMode()) {
        CreateMake();
        co_await Seconds(0.25f);
    }
    sx = cellX;
    sy = cellY;
    ShowEffect(SpawnStringEffect::GetSpawnEffectObjectVBombBombMixCrush(id), 1.6f);
    ShowEffect(SpawnStringEffect::GetSpawnEffectObjectHBombBombMixCrush(id), 1.6f);
    SoundSFX::Play(SFXIndex::HVBombSimpleBombMix);
    co_await Seconds(0.15f);
    co_await RemoveLineH(painted);
    co_await RemoveLineV(painted);
    BoardManager::main->RemoveDelayDestroyChip();
    co_await Seconds(0.15f);
    CenterCrush(sx, sy, ScoreType::MixItem4x1to3x3);
    Finish();
}

void SmallCandyRainbowBombMixEffect::Describe(Fields<SmallCandyRainbowBombMixEffect>& fields)
{
    fields.Base<RainbowBombMixEffect>();
}

void SmallCandyRainbowBombMixEffect::StartMixEffect()
{
    StartRoutine(ConversionWave(true));
}

void SmallCandySmallCandyBombMixEffect::Describe(Fields<SmallCandySmallCandyBombMixEffect>& fields)
{
    fields.Base<BombMixEffect>();
}

// Offsets from the centre, not board cells, which is why the arguments go unused. The 25 cells of
// the square less its 4 corners leave 21.
const std::array<std::pair<int, int>, 21>& SmallCandySmallCandyBombMixEffect::GetCrushList(int /*x*/, int /*y*/)
{
    static const std::array<std::pair<int, int>, 21> list{{
        {0, 0}, {0, 1}, {0, 2},  {0, -1}, {0, -2}, {-1, 0}, {-1, 1},  {-1, 2}, {-1, -1}, {-1, -2}, {1, 0},
        {1, 1}, {1, 2}, {1, -1}, {1, -2}, {-2, 0}, {-2, 1}, {-2, -1}, {2, 0},  {2, 1},   {2, -1},
    }};
    return list;
}

void SmallCandySmallCandyBombMixEffect::StartMixEffect()
{
    StartRoutine(MixEffect());
}

Routine SmallCandySmallCandyBombMixEffect::MixEffect()
{
    co_await WaitForCell();
    SetIsMatching(true);
    if (GameMain::main)
        GameMain::main->EventCounter();
    if (OneColorMode()) {
        CreateMake();
        co_await Seconds(0.15f);
    }
    sx = cellX;
    sy = cellY;
    ShowEffect(SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::SmallSmallMixNCCrush), 0.7f);
    co_await Seconds(0.1f);
    SoundSFX::Play(SFXIndex::SimpleSimpleBombMix);
    // There is no wait inside the loop, so the cells go together. From cell (4, 5) the offset {-1,
    // 2} crushes (3, 7), and the rolling direction is taken from the offset.
    for (const auto& [dx, dy] : GetCrushList(sx, sy))
        CrushCell(sx + dx, sy + dy, FindRollingDirection(dx, dy), painted);
    BoardManager::main->RemoveDelayDestroyChip();
    CenterCrush(sx, sy, ScoreType::MixItem3x3to3x3);
    Finish();
}
