/*
 * Runs the area bomb's blast: the routine notes the cell and its jelly, shows the blast effect,
 * then takes one of two ways by SpecialRules::OneColourMode. Coloured play crushes at once through
 * CrushArms, which lets jelly build up along an arm; the one-colour mode waits, then walks a flat
 * list and resets the jelly after each cell. Both ways end in SlotCrush for each target, and
 * afterwards the chip is pooled and its own cell settled.
 */
#include "chips/specials/SimpleBomb.h"

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "engine/scene/Fields.h"
#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnStringBlock.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "ingame/score/ScoreType.h"
#include "match/GameMain.h"
#include "shell/Utils.h"
#include "shell/sound/SoundSFX.h"

REGISTER_COMPONENT(SimpleBomb);

namespace {

constexpr float kMakeSeconds = 0.5f;
constexpr float kCrushEffectSeconds = 1.f;
// The one-colour blast lets its flash play before the cells go.
constexpr float kOneColourFuseSeconds = 0.5f;

// One arm of the coloured blast: its cells, nearest first. Jelly spreads outward along an arm, never across arms.
struct Arm {
    // How many entries of cells are in use. A one-cell arm leaves its second entry at (0, 0),
    // which would hit the centre again if it were read.
    int count;
    std::array<SimpleBomb::Offset, 2> cells;
};

// Thirteen cells in all: the centre, four straight arms of two and four diagonals of one.
constexpr std::array<Arm, 9> kArms{{
    {1, {{{0, 0}}}},
    {2, {{{1, 0}, {2, 0}}}},
    {2, {{{-1, 0}, {-2, 0}}}},
    {2, {{{0, 1}, {0, 2}}}},
    {2, {{{0, -1}, {0, -2}}}},
    {1, {{{1, 1}}}},
    {1, {{{1, -1}}}},
    {1, {{{-1, 1}}}},
    {1, {{{-1, -1}}}},
}};

} // namespace

void SimpleBomb::Describe(Fields<SimpleBomb>& fields)
{
    fields.Base<BlastingSpecial>();
}

const std::array<SimpleBomb::Offset, 21>& SimpleBomb::GetCrushList()
{
    static constexpr std::array<Offset, 21> list{{{0, 0},  {0, 1},   {0, 2},   {0, -1},  {0, -2}, {-1, 0}, {-1, 1},
                                                  {-1, 2}, {-1, -1}, {-1, -2}, {1, 0},   {1, 1},  {1, 2},  {1, -1},
                                                  {1, -2}, {-2, 0},  {-2, 1},  {-2, -1}, {2, 0},  {2, 1},  {2, -1}}};
    return list;
}

const std::array<SimpleBomb::Offset, 9>& SimpleBomb::GetRainbowCrushList()
{
    static constexpr std::array<Offset, 9> list{
        {{0, 0}, {0, 1}, {0, -1}, {-1, 0}, {-1, 1}, {-1, -1}, {1, 0}, {1, 1}, {1, -1}}};
    return list;
}

SimpleBomb::SimpleBomb() : BlastingSpecial(0.f, kMakeSeconds) {}

void SimpleBomb::OnCreate()
{
    Chip::OnCreate();
    chipType = ChipType::SimpleBomb;
    aniType = IdleAnimationType::SimpleBomb;
    isBiggerBomb = true;
}

void SimpleBomb::OnTakenFromPool()
{
    Chip::OnTakenFromPool();
    // A chip from the pool may still carry the flag of its last use, so SetSimpleBombRainbowEffect
    // has to be called after the chip is taken.
    isRainbowEffect = false;
}

Ref<GameObject> SimpleBomb::MakeEffect()
{
    return SpawnStringBlock::GetSpawnBlockObjectBombMake(id);
}

bool SimpleBomb::IsRainbowBom(int x, int y)
{
    const Slot* cell = BoardManager::main ? BoardManager::main->GetSlot(x, y) : nullptr;
    const Chip* chip = cell ? cell->GetChip().Get() : nullptr;
    // In coloured play this is false even for a rainbow bomb, and CrushArms crushes its cells
    // without asking.
    return chip && chip->chipType == ChipType::RainbowBomb && SpecialRules::OneColourMode();
}

void SimpleBomb::SlotCrush(int x, int y, int offsetX, int offsetY)
{
    SpecialRules::CrushBlastCell(*this, x, y, offsetX, offsetY, isPaintJelly);
}

void SimpleBomb::CrushArms(int sx, int sy)
{
    for (const Arm& arm : kArms) {
        for (int i = 0; i < arm.count; ++i) {
            const auto [dx, dy] = arm.cells[static_cast<std::size_t>(i)];
            // SlotCrush may turn isPaintJelly on, and it stays on for the rest of the arm. With
            // the bomb on a plain cell and painted jelly at (1, 0), the cell (2, 0) is painted
            // too; with jelly only at (2, 0), the cell (1, 0) is not, as it went first.
            SlotCrush(sx + dx, sy + dy, dx, dy);
        }
        isPaintJelly = isPaintJellyRoot;
    }
}

Routine SimpleBomb::DestroyChipFunction()
{
    canMove = false;
    SetIsMatching(true);
    const Slot* cell = Cell();
    if (!cell) {
        SetIsMatching(false);
        ReturnToBlocksPool();
        co_return;
    }
    // The position is copied before the first wait, and the slot is not read again after it.
    const int sx = cell->x;
    const int sy = cell->y;
    // A bomb that stands on painted jelly paints with its whole blast, since each reset goes back
    // to this root value.
    isPaintJelly = isPaintJellyRoot = cell->IsPaintedJelly;
    co_await EndOfFrame{};

    SoundSFX::PlayCap(SFXIndex::SimpleBombRemove);
    Utils::DisableAllSpriteRenderer(&GetObject());
    if (const Ref<GameObject> blast = SpawnStringEffect::GetSpawnEffectObjectSimpleBombCrush(id)) {
        blast->GetTransform().SetPosition(GetTransform().Position());
        GamePools::PoolGameEffect()->Despawn(blast, kCrushEffectSeconds);
    }

    if (SpecialRules::OneColourMode()) {
        // The turn stays open over the fuse, so that a last move is judged only once its cells have gone.
        co_await Seconds(kOneColourFuseSeconds);
        const auto crush = [&](const auto& list) {
            for (const auto [dx, dy] : list) {
                if (IsRainbowBom(sx + dx, sy + dy))
                    continue;
                SlotCrush(sx + dx, sy + dy, dx, dy);
                // Here the reset comes after each cell, so only the bomb's own jelly spreads, not
                // that of a target.
                isPaintJelly = isPaintJellyRoot;
            }
        };
        if (isRainbowEffect)
            crush(GetRainbowCrushList());
        else
            crush(GetCrushList());
    } else {
        CrushArms(sx, sy);
    }
    SetIsMatching(false);

    ReturnToBlocksPool();
    if (BoardManager* board = BoardManager::main.Get()) {
        board->SlotCrush(sx, sy, false, ScoreType::CrushItem5x1, false, 0, -1, Side::Null, false, -1, false, false);
        // The crush comes first; the slot is then let go only if it still holds this bomb.
        if (parentSlot && parentSlot->chip.Get() == this)
            ParentRemove();
        board->ClearCurrentStepNotDestroy();
    }
}
