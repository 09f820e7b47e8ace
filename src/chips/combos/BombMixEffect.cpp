/*
 * Replaces two combined chips with one temporary chip that plays their joint effect. Mix looks up
 * the pair's template, holds gravity in both cells, puts a spawned piece on the target slot and
 * calls StartMixEffect on it. The helpers here let an effect wait for its cell, crush cells, show
 * pooled pictures and lock the drops. Finish ends it by clearing destroingLock, which lets
 * EndOfLife resume gravity and give the piece back to the pool.
 */
#include "chips/combos/BombMixEffect.h"

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Pool.h"
#include "ingame/effects/MixMake.h"
#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "leveldata/MapBoardData.h"
#include "leveldata/MapData.h"
#include "match/GameMain.h"
#include "playerdata/tables/ServerDataTable.h"
#include "shell/sound/SoundSFX.h"

REGISTER_COMPONENT(BombMixEffect);

namespace {

constexpr float kMixMakeSeconds = 0.5f;
constexpr float kPartnerReleaseSeconds = 0.24f;
constexpr float kFusionDelaySeconds = 0.2f;

bool IsJellyLevel()
{
    return MapData::main && MapData::main->target == GoalTarget::Jelly;
}

} // namespace

void BombMixEffect::Describe(Fields<BombMixEffect>& fields)
{
    fields.Base<Chip>();
}

void BombMixEffect::Initialize()
{
    // The table is filled on first use. ContainsPair and TemplateOf both come through here, so
    // neither needs an earlier call.
    if (isInit)
        return;
    using C = ChipType;
    using T = SpawnStringBlockType;
    const std::pair<BombPair, T> rows[] = {
        {{C::VBomb, C::VBomb}, T::HVBombMixEffect},
        {{C::HBomb, C::HBomb}, T::HVBombMixEffect},
        {{C::HBomb, C::VBomb}, T::HVBombMixEffect},
        {{C::HBomb, C::CandyChip}, T::SmallCandyHVBombMixEffect},
        {{C::VBomb, C::CandyChip}, T::SmallCandyHVBombMixEffect},
        {{C::VBomb, C::SimpleBomb}, T::SimpleVBombMixEffect},
        {{C::HBomb, C::SimpleBomb}, T::SimpleHBombMixEffect},
        {{C::SimpleBomb, C::CandyChip}, T::SmallCandySimpleBombMixEffect},
        {{C::SimpleBomb, C::SimpleBomb}, T::SimpleSimpleMixEffect},
        {{C::RainbowBomb, C::SimpleChip}, T::RainbowChipMixEffect},
        {{C::RainbowBomb, C::HorseChip}, T::RainbowChipMixEffect},
        {{C::RainbowBomb, C::RainbowBomb}, T::RainbowRainbowMixEffect},
        {{C::RainbowBomb, C::SimpleBomb}, T::RainbowSimpleMixEffect},
        {{C::RainbowBomb, C::HBomb}, T::RainbowHBombMixEffect},
        {{C::RainbowBomb, C::VBomb}, T::RainbowVBombMixEffect},
        {{C::RainbowBomb, C::CandyChip}, T::SmallCandyRainbowBombMixEffect},
        {{C::CandyChip, C::CandyChip}, T::SmallCandySmallCandyBombMixEffect},
    };
    for (const auto& [pair, type] : rows)
        data.emplace(pair, type);
    isInit = true;
}

bool BombMixEffect::ContainsPair(const BombPair& pair)
{
    Initialize();
    return data.contains(pair);
}

SpawnStringBlockType BombMixEffect::TemplateOf(const BombPair& pair)
{
    Initialize();
    const auto found = data.find(pair);
    // Count stands for a pair without a combination, and Mix gives up on it before it touches a
    // cell.
    return found == data.end() ? SpawnStringBlockType::Count : found->second;
}

void BombMixEffect::Mix(ChipType pa, ChipType pb, SlotForChip* slot, SlotForChip* slotFrom, int targetId, int subId,
                        Side swapDirection)
{
    Mix(BombPair(pa, pb), slot, slotFrom, targetId, subId, swapDirection);
}

void BombMixEffect::Mix(const BombPair& pair, SlotForChip* slot, SlotForChip* slotFrom, int targetId, int subId,
                        Side /*swapDirection*/)
{
    const SpawnStringBlockType type = TemplateOf(pair);
    if (type == SpawnStringBlockType::Count || !slot)
        return;
    Slot* cell = slot->slot.Get();
    Slot* cellFrom = slotFrom ? slotFrom->slot.Get() : nullptr;
    // One painted cell is enough: on a jelly level the paint spreads to both cells of the swap.
    if (IsJellyLevel() && cell && cellFrom && (cell->IsPaintedJelly || cellFrom->IsPaintedJelly)) {
        cell->PaintJelly(true);
        cellFrom->PaintJelly(true);
    }
    // Both cells are held before the piece is made, so that they do not take part in the fall
    // meanwhile. EndOfLife resumes them, or the branch below does when no piece comes.
    lockGravitySlot = cell;
    lockGravitySlotFrom = cellFrom;
    if (cell)
        cell->PauseGravity(0.f);
    if (cellFrom)
        cellFrom->PauseGravity(0.f);

    const Ref<GameObject> object = SpawnStringBlock::GetSpawnBlockObject(type);
    const Ref<BombMixEffect> mix = object ? object->GetComponent<BombMixEffect>() : Ref<BombMixEffect>{};
    if (mix) {
        // The old chips are read before SetChip puts the mix in the slot, after which the slot no
        // longer leads to the chip it held.
        const Ref<Chip> onSlot = slot->GetChip();
        const Ref<Chip> onFrom = slotFrom ? slotFrom->GetChip() : Ref<Chip>{};
        mix->fromType = onSlot ? onSlot->chipType : ChipType::None;
        mix->toType = onFrom ? onFrom->chipType : ChipType::None;
        slot->SetChip(mix);
        mix->GetTransform().SetPosition(slot->GetTransform().Position());
        mix->id = targetId;
        mix->targetId = targetId;
        mix->subId = subId;
        // Called last, when slot, place and ids are set, because the effect may use them at once.
        mix->StartMixEffect();
    } else {
        // Without its piece the pair plays nothing: the cells fall again and the hidden specials go.
        if (cell)
            cell->ResumeGravity();
        if (cellFrom)
            cellFrom->ResumeGravity();
        if (BoardManager::main)
            BoardManager::main->RemoveDelayDestroyChip();
        return;
    }

    if (pair.CompareTo(ChipType::SimpleBomb, ChipType::CandyChip))
        SoundSFX::Play(SFXIndex::Fusion, false, kFusionDelaySeconds);
    else
        SoundSFX::PlayCap(SFXIndex::Fusion);
    if (lockGravitySlotFrom)
        lockGravitySlotFrom->PauseGravity(kPartnerReleaseSeconds);
}

void BombMixEffect::OnTakenFromPool()
{
    Chip::OnTakenFromPool();
    // A combination does not fall: it is put on its cell and stays there.
    if (move && GameMain::main)
        --GameMain::main->gravity;
    // Cleared after the count is given back, because the test above needs the old value.
    move = false;
    canMove = false;
    // Keeps EndOfLife waiting until Finish, so that a destruction asked for during the effect does
    // not cut it short.
    destroingLock = true;
    targetId = -1;
    subId = -1;
    painted = false;
}

void BombMixEffect::OnReturnedToPool()
{
    // Routines stop first, so that none of them can take the drop lock again after it is released.
    StopAllRoutines();
    // A routine cut short by an early return would leave the drops locked for the rest of the level.
    if (holdsDropLock)
        LockDrop(false);
    Chip::OnReturnedToPool();
}

Routine BombMixEffect::DestroyChipFunction()
{
    return EndOfLife();
}

Routine BombMixEffect::EndOfLife()
{
    while (destroingLock)
        co_await NextFrame{};
    if (lockGravitySlot)
        lockGravitySlot->ResumeGravity();
    if (lockGravitySlotFrom)
        lockGravitySlotFrom->ResumeGravity();
    ParentRemove();
    ReturnToBlocksPool();
}

bool BombMixEffect::OneColorMode()
{
    return ServerDataTable::Instance()->IsSpecialIlexColorAbled;
}

bool BombMixEffect::IsRainbowBom(int x, int y) const
{
    // Rainbow bombs are spared only in one-colour mode. Otherwise this is false and CrushCell
    // sends the crush to their cells as to others.
    if (!OneColorMode() || !BoardManager::main)
        return false;
    const Slot* cell = BoardManager::main->GetSlot(x, y);
    if (!cell)
        return false;
    const Ref<Chip> chip = cell->GetChip();
    return chip && chip->chipType == ChipType::RainbowBomb;
}

Routine BombMixEffect::WaitForCell()
{
    while (!parentSlot)
        co_await NextFrame{};
    GetTransform().SetPosition(parentSlot->GetTransform().Position());
    // Coordinates and paint are copied, so the effect can go on using the values from its start
    // even if the cell changes later.
    if (const Slot* cell = parentSlot->slot.Get()) {
        cellX = cell->x;
        cellY = cell->y;
        painted = cell->IsPaintedJelly;
    }
}

int BombMixEffect::Width() const
{
    return BoardManager::main && BoardManager::main->boardData ? BoardManager::main->boardData->width : 0;
}

int BombMixEffect::Height() const
{
    return BoardManager::main && BoardManager::main->boardData ? BoardManager::main->boardData->height : 0;
}

bool BombMixEffect::CrushCell(int x, int y, Side dir, bool paintJelly)
{
    // On a board 9 wide, x = 8 passes and x = 9 is refused. Without a board Width() is 0, so every
    // x is refused here and the unchecked use of BoardManager::main below is not reached.
    if (x < 0 || y < 0 || x >= Width() || y >= Height() || IsRainbowBom(x, y))
        return false;
    BoardManager::main->SlotCrush(x, y, false, ScoreType::ChipCrushByItemBlock, true, 0, id, dir, paintJelly, subId,
                                  false, false);
    // True means that the crush was sent, not that something broke.
    return true;
}

void BombMixEffect::CenterCrush(int x, int y, ScoreType scoreType)
{
    if (isMatching)
        SetIsMatching(false);
    // Both ids are -1 here, so this crush does not carry the mix's own ids as those of CrushCell
    // do.
    if (BoardManager::main)
        BoardManager::main->SlotCrush(x, y, false, scoreType, false, 0, -1, Side::Null, false, -1, false, false);
}

void BombMixEffect::CreateMake()
{
    const Ref<GameObject> make =
        ShowEffect(SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::MixMakeEffect), kMixMakeSeconds);
    if (make)
        if (const Ref<MixMake> picture = make->GetComponent<MixMake>())
            picture->SetImage(toType);
}

Ref<GameObject> BombMixEffect::ShowEffect(Ref<GameObject> effect, float seconds)
{
    if (!effect)
        return {};
    effect->GetTransform().SetPosition(GetTransform().Position());
    // The return is booked at once, so the caller may use the effect only for the given seconds.
    if (GamePools::IsEnablePoolGameEffect())
        GamePools::PoolGameEffect()->Despawn(effect, seconds);
    return effect;
}

void BombMixEffect::LockDrop(bool locked)
{
    if (GameMain::main)
        GameMain::main->isLockDrop = locked;
    // Remembered on the piece, so that OnReturnedToPool can free the drops if the effect is cut
    // short.
    holdsDropLock = locked;
}

void BombMixEffect::Finish()
{
    if (isMatching)
        SetIsMatching(false);
    // Cleared before the routine starts, so that EndOfLife passes its wait without losing a frame.
    destroingLock = false;
    StartRoutine(DestroyChipFunction());
}
