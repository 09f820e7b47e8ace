/*
 * Runs the small candy's blast as a single routine: it notes the cell and its jelly, swaps the
 * sprites for a burst, waits out the fuse, then sends the five targets through
 * SpecialRules::CrushBlastCell. The chip goes back to its pool before its own cell is settled on
 * the board. isPaintJelly carries the jelly state into each crush and is set back from
 * isPaintJellyRoot afterwards, so one target's jelly does not reach the next.
 */
#include "chips/specials/NewCandyChip.h"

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

REGISTER_COMPONENT(NewCandyChip);

namespace {

constexpr float kMakeSeconds = 0.5f;
constexpr float kCrushEffectSeconds = 1.f;
constexpr float kFuseSeconds = 0.5f;

} // namespace

void NewCandyChip::Describe(Fields<NewCandyChip>& fields)
{
    fields.Base<BlastingSpecial>();
}

const std::array<NewCandyChip::Offset, 5>& NewCandyChip::GetCrushList()
{
    // The four neighbours lie on one axis each, so their blast side is fixed: (1, 0) gives
    // Side::Right and (0, -1) gives Side::Bottom.
    static constexpr std::array<Offset, 5> list{{{0, 0}, {1, 0}, {-1, 0}, {0, -1}, {0, 1}}};
    return list;
}

NewCandyChip::NewCandyChip() : BlastingSpecial(0.f, kMakeSeconds) {}

void NewCandyChip::OnCreate()
{
    Chip::OnCreate();
    chipType = ChipType::CandyChip;
    aniType = IdleAnimationType::SmallCandy;
    isBiggerBomb = true;
}

Ref<GameObject> NewCandyChip::MakeEffect()
{
    return SpawnStringBlock::GetSpawnBlockObject(SpawnStringBlockType::SmallCandyMake);
}

bool NewCandyChip::IsRainbowBom(int x, int y)
{
    const Slot* cell = BoardManager::main ? BoardManager::main->GetSlot(x, y) : nullptr;
    const Chip* chip = cell ? cell->GetChip().Get() : nullptr;
    return chip && chip->chipType == ChipType::RainbowBomb;
}

void NewCandyChip::SlotCrush(int x, int y, int offsetX, int offsetY)
{
    SpecialRules::CrushBlastCell(*this, x, y, offsetX, offsetY, isPaintJelly);
}

Routine NewCandyChip::DestroyChipFunction()
{
    canMove = false;
    SetIsMatching(true);
    const Slot* cell = Cell();
    // Without a cell the blast has no centre. The matching flag has to be cleared on this way out
    // too.
    if (!cell) {
        SetIsMatching(false);
        ReturnToBlocksPool();
        co_return;
    }
    const int sx = cell->x;
    const int sy = cell->y;
    isPaintJelly = isPaintJellyRoot = cell->IsPaintedJelly;
    co_await NextFrame{};

    SoundSFX::PlayCap(SFXIndex::SimpleBombRemove);
    Utils::DisableAllSpriteRenderer(&GetObject());
    if (const Ref<GameObject> burst = SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::CandyCrush)) {
        burst->GetTransform().SetPosition(GetTransform().Position());
        // The burst is not a child of the chip, so it can play on after the chip has left at half
        // a second.
        GamePools::PoolGameEffect()->Despawn(burst, kCrushEffectSeconds);
    }
    // The turn stays open over the fuse, so that a last move is judged only once the five cells have gone.
    co_await Seconds(kFuseSeconds);

    for (const auto [dx, dy] : GetCrushList()) {
        if (IsRainbowBom(sx + dx, sy + dy))
            continue;
        SlotCrush(sx + dx, sy + dy, dx, dy);
        isPaintJelly = isPaintJellyRoot;
    }
    SetIsMatching(false);

    ReturnToBlocksPool();
    if (BoardManager* board = BoardManager::main.Get()) {
        board->SlotCrush(sx, sy, false, ScoreType::CrushItem2x2, false, 0, -1, Side::Null, false, -1, false, false);
        // A slot that by now holds another chip, or none, is left alone.
        if (parentSlot && parentSlot->chip.Get() == this)
            ParentRemove();
        board->ClearCurrentStepNotDestroy();
    }
}
