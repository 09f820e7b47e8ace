/*
 * Runs the row and column bombs through one routine, with an Axis record supplying direction,
 * sides, effects and waits. A real bomb shows its opening, sweeps both ways from its cell one step
 * at a time, then crushes its own cell and returns to the pool. A fake one plays the opening and
 * the ending without the sweep. The board is tested again after waits, as it may be gone by then.
 */
#include "chips/specials/LineBomb.h"

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "engine/scene/Fields.h"
#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnStringBlock.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "ingame/score/ScoreType.h"
#include "leveldata/MapBoardData.h"
#include "match/GameMain.h"
#include "shell/Utils.h"
#include "shell/sound/SoundSFX.h"

REGISTER_COMPONENT(ColorHBomb);
REGISTER_COMPONENT(ColorVBomb);

namespace {

constexpr float kCrushEffectSeconds = 1.2f;
constexpr float kColouredOpeningSeconds = 0.2f;
constexpr float kColourlessOpeningSeconds = 0.4f;
constexpr float kStepSeconds = 0.02f;
// The bomb's make effect: held in place for the drop delay, then free to fall while the effect plays out.
constexpr float kMakeSeconds = GameMain::BlockDropDelayTime + 0.3f;

} // namespace

// The first arm runs towards lower x and the second mirrors it. A colourless fake waits 0.4 s here
// against 0.2 s for the column bomb.
const LineBomb::Axis ColorHBomb::kAxis{ChipType::HBomb,
                                       -1,
                                       0,
                                       Side::Left,
                                       Side::Right,
                                       &SpawnStringBlock::GetSpawnBlockObjectHBombMake,
                                       &SpawnStringEffect::GetSpawnEffectObjectHBombCrush,
                                       0.4f,
                                       false};

// The first arm runs towards higher y, which is the top side. Only this axis clears the colour on
// creation.
const LineBomb::Axis ColorVBomb::kAxis{ChipType::VBomb,
                                       0,
                                       1,
                                       Side::Top,
                                       Side::Bottom,
                                       &SpawnStringBlock::GetSpawnBlockObjectVBombMake,
                                       &SpawnStringEffect::GetSpawnEffectObjectVBombCrush,
                                       0.2f,
                                       true};

void LineBomb::Describe(Fields<LineBomb>& fields)
{
    fields.Base<BlastingSpecial>();
}

void ColorHBomb::Describe(Fields<ColorHBomb>& fields)
{
    fields.Base<LineBomb>();
}

void ColorVBomb::Describe(Fields<ColorVBomb>& fields)
{
    fields.Base<LineBomb>();
}

LineBomb::LineBomb(const Axis& axis) : BlastingSpecial(GameMain::BlockDropDelayTime, kMakeSeconds), axis(axis) {}

void LineBomb::OnCreate()
{
    Chip::OnCreate();
    chipType = axis.type;
    aniType = IdleAnimationType::ColorHVBomb;
    // Only a colourless bomb: a coloured one made while the option was on keeps its colour when it goes off.
    if (axis.colourlessOnCreate && isNonColor && SpecialRules::OneColourMode())
        id = -1;
}

Ref<GameObject> LineBomb::MakeEffect()
{
    return axis.makeEffect(id);
}

bool LineBomb::GetIsFake(int x, int y, ChipType type)
{
    const Slot* cell = BoardManager::main ? BoardManager::main->GetSlot(x, y) : nullptr;
    const Chip* chip = cell ? cell->GetChip().Get() : nullptr;
    return chip && chip->chipType == type;
}

// Has three outcomes: a colourless bomb outside the one-colour mode returns at once with no effect
// or wait, a coloured bomb waits 0.2 s, and a colourless one in that mode waits as long as the
// caller asks.
Routine LineBomb::Opening(float colourlessWait)
{
    const bool oneColour = SpecialRules::OneColourMode();
    if (id == -1 && !oneColour)
        co_return;
    if (const Ref<GameObject> blast = axis.crushEffect(id)) {
        blast->GetTransform().SetPosition(GetTransform().Position());
        GamePools::PoolGameEffect()->Despawn(blast, kCrushEffectSeconds);
    }
    co_await Seconds(id == -1 ? colourlessWait : kColouredOpeningSeconds);
}

// Cells outside the board are dropped here, so the sweep can run past the edges. In the one-colour
// mode a rainbow bomb is left untouched, a chip the board lists as not to be destroyed in this
// step is passed on as protected, and a bomb of this same type is passed on as fake.
void LineBomb::CrushLineCell(int x, int y, Side side, bool paintJelly)
{
    BoardManager* board = BoardManager::main.Get();
    if (!board || !board->boardData)
        return;
    if (x < 0 || x >= board->boardData->width || y < 0 || y >= board->boardData->height)
        return;
    const Slot* cell = board->GetSlot(x, y);
    const Ref<Chip> chip = cell ? cell->GetChip() : Ref<Chip>{};
    bool isFake = false;
    bool isProtected = false;
    if (SpecialRules::OneColourMode()) {
        if (chip && chip->chipType == ChipType::RainbowBomb)
            return;
        isProtected = chip && board->CheckCurrentStepNotDestoryChip(chip);
        isFake = GetIsFake(x, y, chipType);
    }
    board->SlotCrush(x, y, false, ScoreType::ChipCrushByItemBlock, true, 0, id, side, paintJelly, -1, isFake,
                     isProtected);
}

void LineBomb::Finish(int sx, int sy)
{
    // Detaches only while the holder still contains this bomb; if another chip has taken its
    // place, that chip stays.
    if (parentSlot && parentSlot->chip.Get() == this)
        ParentRemove();
    if (BoardManager* board = BoardManager::main.Get())
        board->SlotCrush(sx, sy, false, ScoreType::CrushItem4x1, false, 0, -1, Side::Null, false, -1, false, false);
    ReturnToBlocksPool();
}

Routine LineBomb::DestroyChipFunction()
{
    canMove = false;
    SetIsMatching(true);
    const Slot* cell = Cell();
    const Ref<BoardManager> board = BoardManager::main;
    // Without a cell or board there is nothing to sweep, so the matching state is closed again
    // before the bomb is pooled.
    if (!cell || !board || !board->boardData) {
        SetIsMatching(false);
        ReturnToBlocksPool();
        co_return;
    }
    const int sx = cell->x;
    const int sy = cell->y;
    const bool rootJelly = cell->IsPaintedJelly;
    SoundSFX::PlayCap(SFXIndex::BoosterRocket);
    // Only the sprites are hidden; the object has to live on to run the routine until Finish
    // returns it.
    Utils::DisableAllSpriteRenderer(&GetObject());
    co_await Opening(kColourlessOpeningSeconds);
    if (!board)
        co_return;

    // The blast takes one step per side for every cell of the line's length, wherever the bomb stands.
    const int length = axis.dx != 0 ? board->boardData->width : board->boardData->height;
    bool firstJelly = rootJelly;
    bool secondJelly = rootJelly;
    // On a board 9 wide with the bomb at x = 2, i runs from 1 to 8: the left arm hits 1 and 0, the
    // right arm 3 to 8, and the remaining steps fall off the board. The sweep's waits add up to 8
    // x 0.02 = 0.16 s.
    for (int i = 1; i < length; ++i) {
        const int fx = sx + axis.dx * i;
        const int fy = sy + axis.dy * i;
        const int ox = sx - axis.dx * i;
        const int oy = sy - axis.dy * i;
        // Jelly spreads outward: once an arm meets a painted cell, that cell and those beyond it
        // are crushed with paint. The arms keep separate flags, and both start painted if the
        // bomb's own cell was.
        if (const Slot* first = board->GetSlot(fx, fy); first && first->IsPaintedJelly)
            firstJelly = true;
        if (const Slot* second = board->GetSlot(ox, oy); second && second->IsPaintedJelly)
            secondJelly = true;
        CrushLineCell(fx, fy, axis.firstSide, firstJelly);
        CrushLineCell(ox, oy, axis.secondSide, secondJelly);
        co_await Seconds(kStepSeconds);
        if (!board)
            co_return;
    }

    SetIsMatching(false);
    // Cleared only after the sweep, because CrushLineCell consults this list at every step.
    board->ClearCurrentStepNotDestroy();
    Finish(sx, sy);
}

// The bomb looks as if it goes off but crushes only its own cell, through Finish.
Routine LineBomb::DestroyFakeChipFunction()
{
    canMove = false;
    SetIsMatching(true);
    const Slot* cell = Cell();
    if (!cell) {
        SetIsMatching(false);
        ReturnToBlocksPool();
        co_return;
    }
    const int sx = cell->x;
    const int sy = cell->y;
    SoundSFX::PlayCap(SFXIndex::BoosterRocket);
    Utils::DisableAllSpriteRenderer(&GetObject());
    co_await Opening(axis.colourlessFakeWait);
    SetIsMatching(false);
    Finish(sx, sy);
}
