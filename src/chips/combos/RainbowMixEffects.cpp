/*
 * Runs the rainbow bomb's combinations as timed routines that wait for their cell, lock the drops,
 * mark the board as matching, work through it and call Finish. The chip mix throws sparks and
 * queues a delayed crush for the moment of landing. The conversion wave turns chips of one colour
 * into specials, then destroys them one by one. The ring mix crushes a growing disc around the
 * cell. The first two share TargetsOf, which returns holders and not chips, so that what a holder
 * contains is read again when its turn comes, after other blasts may have changed it.
 */
#include "chips/combos/RainbowMixEffects.h"

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "chips/SimpleChip.h"
#include "chips/specials/SimpleBomb.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Pool.h"
#include "engine/tween/Tweens.h"
#include "ingame/blockers/BlockInterface.h"
#include "ingame/blockers/CandyFactory.h"
#include "ingame/blockers/SpriteDrink.h"
#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "leveldata/IBlockType.h"
#include "match/GameMain.h"
#include "shell/Utils.h"
#include "shell/sound/SoundSFX.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <utility>

REGISTER_COMPONENT(RainbowChipMixEffect);
REGISTER_COMPONENT(RainbowBombMixEffect);
REGISTER_COMPONENT(RainbowRainbowMixEffect);

namespace {

constexpr float kThrowStepSeconds = 0.1f;
// Distance, in cells, from which a spark's flight time and size stop growing.
constexpr float kThrowReachCells = 11.f;
// Largest disc radius tried; rings that touch no new cell cost no time, so a generous bound does
// not lengthen the effect.
constexpr int kRings = 17;

void CountEvent()
{
    if (GameMain::main)
        GameMain::main->EventCounter();
}

std::vector<Ref<Chip>> ChipsOnBoard()
{
    if (!BoardManager::main || !BoardManager::main->slotGroup)
        return {};
    return BoardManager::main->slotGroup->GetComponentsInChildren<Chip>(false);
}

// The holders of the chips of `colour`, or of the most frequent colour among `chips` when it is -1 (the lowest id on
// a tie). Empty when no chip qualifies.
std::vector<Ref<SlotForChip>> TargetsOf(const std::vector<Ref<Chip>>& chips, int colour)
{
    if (colour == -1) {
        std::array<int, 6> counts{};
        // Ids outside 0 to 5, such as the colourless -1, are left out, which also keeps the index
        // inside the array.
        for (const Ref<Chip>& chip : chips)
            if (chip->id >= 0 && chip->id < 6)
                ++counts[static_cast<std::size_t>(chip->id)];
        int best = 0;
        // The strict comparison keeps the lower id on a tie: counts of 2, 5, 5, 0, 0, 0 give
        // colour 1.
        for (int c = 1; c < 6; ++c)
            if (counts[static_cast<std::size_t>(c)] > counts[static_cast<std::size_t>(best)])
                best = c;
        if (counts[static_cast<std::size_t>(best)] == 0)
            return {};
        colour = best;
    }
    std::vector<Ref<SlotForChip>> targets;
    for (const Ref<Chip>& chip : chips)
        if (chip->id == colour && chip->parentSlot)
            targets.push_back(chip->parentSlot);
    return targets;
}

Ref<GameObject> SpawnRainbowUse(const Chip& on)
{
    const Ref<GameObject> use = SpawnStringBlock::GetSpawnBlockObject(SpawnStringBlockType::RainbowBombUse);
    if (use) {
        use->GetTransform().SetPosition(on.GetTransform().Position());
        use->GetTransform().SetLocalScale(Chip::baseScale);
    }
    return use;
}

// Takes the reference itself and clears it, so a second call does nothing, and so does a call for
// an effect that was never spawned. The pool is asked first whether it still counts the object as
// spawned, which avoids returning it twice.
void ReturnRainbowUse(Ref<GameObject>& use)
{
    if (use && GamePools::IsEnablePoolGameBlocks() && GamePools::PoolGameBlocks()->IsSpawned(use))
        GamePools::PoolGameBlocks()->Despawn(use);
    use = {};
}

// The pair sets a candy factory spraying at once, as the candy pack would.
void SpewCandyByBooster(BlockInterface& factory)
{
    if (auto* const jam = dynamic_cast<CandyFactory*>(&factory))
        jam->SpewCandyByBooster(Booster::BoosterType::CandyPack);
}

// An area bomb set off by the wave shows the rainbow's blast instead of its own.
void MarkRainbowEffect(Chip& bomb)
{
    if (auto* area = dynamic_cast<SimpleBomb*>(&bomb))
        area->SetSimpleBombRainbowEffect(true);
}

// Both line bombs answer to either orientation, because the wave draws the orientation anew for
// each target and has to gather the two kinds together.
bool IsChipKindOf(ChipType kind, Powerup bomb)
{
    switch (bomb) {
    case Powerup::SimpleBomb: return kind == ChipType::SimpleBomb;
    case Powerup::ColorHBomb:
    case Powerup::ColorVBomb: return kind == ChipType::HBomb || kind == ChipType::VBomb;
    case Powerup::CandyChip: return kind == ChipType::CandyChip;
    default: return false;
    }
}

} // namespace

void RainbowChipMixEffect::Describe(Fields<RainbowChipMixEffect>& fields)
{
    fields.Base<BombMixEffect>();
}

// Stops the loop here as well as in the routine, so an effect pooled before its routine ends does
// not leave the sound running.
void RainbowChipMixEffect::OnReturnedToPool()
{
    BombMixEffect::OnReturnedToPool();
    if (loopSound)
        loopSound.Stop();
    loopSound = {};
}

void RainbowChipMixEffect::StartMixEffect()
{
    StartRoutine(MixEffect(true));
}

void RainbowChipMixEffect::StartMixEffectWithoutRainbowEffect()
{
    StartRoutine(MixEffect(false));
}

// Throws one spark per target with a short pause between throws; the crushes are queued on the
// board with their own delays, so several sparks can be in flight at once. Without the rainbow
// effect there is no effect object on the cell and the final RemoveDelayDestroyChip call is left
// out.
Routine RainbowChipMixEffect::MixEffect(bool withRainbowEffect)
{
    co_await WaitForCell();
    const int sx = cellX;
    const int sy = cellY;
    Ref<GameObject> use = withRainbowEffect ? SpawnRainbowUse(*this) : Ref<GameObject>{};
    CountEvent();
    // The turn stays open until the last throw has landed, as it does for every other combination.
    SetIsMatching(true);
    LockDrop(true);
    co_await Seconds(0.1f);

    // Only chips on a cell can be aimed at; a chip between cells (or just returned) has no holder to crush.
    std::vector<Ref<SlotForChip>> targets = TargetsOf(ChipsOnBoard(), targetId);
    CountEvent();
    // Shuffled so that the sparks do not follow the order in which the chips were collected.
    Utils::Shuffle(targets);
    loopSound = SoundSFX::Play(SFXIndex::RainbowBombLoop, true);
    SoundSFX::Play(SFXIndex::RainbowBombStart);
    BoardManager& board = *BoardManager::main;
    for (const Ref<SlotForChip>& target : targets) {
        // The holder is read at throw time, since earlier crushes may have emptied it. A holder
        // without a chip or cell gets no spark and no crush but still takes its 0.1 s pause.
        const Ref<Chip> chip = target ? target->GetChip() : Ref<Chip>{};
        const Slot* cell = chip ? chip->Cell() : nullptr;
        if (cell) {
            const int x = cell->x;
            const int y = cell->y;
            const float d = std::hypot(static_cast<float>(x - sx), static_cast<float>(y - sy));
            // Distance sets both flight time and peak size. A target 3 columns and 4 rows away has
            // d = 5 and t = 5 / 11, about 0.45, so it flies for about 0.92 s and swells to about
            // 1.15; from 11 cells on, the values stay at 1.3 s and 1.8.
            const float t = std::clamp(d / kThrowReachCells, 0.f, 1.f);
            const float delay = 0.6f + (1.3f - 0.6f) * t;
            const float peak = 0.6f + (1.8f - 0.6f) * t;
            if (const Ref<GameObject> spark = SpawnStringEffect::GetSpawnEffectObjectRainbowThrow(chip->id)) {
                spark->GetTransform().SetPosition(GetTransform().Position());
                SoundSFX::PlayCap(SFXIndex::RainbowBombThrowEffect);
                Tweens::MoveTo(&spark->GetTransform(), chip->GetTransform().Position(), delay)
                    .SetEase(Ease::InOutCubic);
                std::vector<Transform*> parts{&spark->GetTransform()};
                for (Transform* child : spark->GetTransform().Children())
                    parts.push_back(child);
                // The spark and its direct children are scaled separately: up to the peak in the
                // first half of the flight, down to 0.6 in the second. The second tween is delayed
                // by the length of the first, so the two do not overlap.
                for (Transform* part : parts) {
                    part->SetLocalScale(Chip::baseScale);
                    Tweens::ScaleTo(part, peak, delay / 2.f).SetEase(Ease::InCubic);
                    Tweens::ScaleTo(part, 0.6f, delay / 2.f).SetDelay(delay / 2.f);
                }
                if (GamePools::IsEnablePoolGameEffect())
                    GamePools::PoolGameEffect()->Despawn(spark, delay);
            }
            // Uses the same delay as the movement tween, so the cell is crushed as the spark
            // arrives. The sound below is delayed by the same amount.
            board.DelaySlotCrush(delay, x, y, true, ScoreType::ChipCrushByItemBlock, true, 0, targetId, Side::Null,
                                 painted, -1);
            SoundSFX::Play(SFXIndex::RainbowBombDamagedBlock, false, delay);
        }
        co_await Seconds(kThrowStepSeconds);
    }
    co_await Seconds(1.f);
    if (loopSound)
        loopSound.Stop();
    loopSound = {};
    SoundSFX::Play(SFXIndex::RainbowBombEnd);

    LockDrop(false);
    ParentRemove();
    // Works from the coordinates copied at the start, as the chip has just been detached from its
    // holder.
    CenterCrush(sx, sy, ScoreType::Match3);
    if (withRainbowEffect)
        board.RemoveDelayDestroyChip();
    ReturnRainbowUse(use);
    Finish();
}

void RainbowBombMixEffect::Describe(Fields<RainbowBombMixEffect>& fields)
{
    fields.Base<BombMixEffect>();
    fields.Field("targetBomb", &RainbowBombMixEffect::targetBomb);
}

void RainbowBombMixEffect::StartMixEffect()
{
    StartRoutine(ConversionWave(false));
}

// Works in two passes: first it lists the specials already on the board and adds the ones it
// places, then it sets off the whole list. Both passes pause between entries, so the board can
// change under the list and the second pass checks every entry again.
Routine RainbowBombMixEffect::ConversionWave(bool candy)
{
    co_await WaitForCell();
    Ref<GameObject> use = SpawnRainbowUse(*this);
    LockDrop(true);
    SetIsMatching(true);
    CountEvent();
    loopSound = SoundSFX::Play(SFXIndex::RainbowBombLoop, true);
    SoundSFX::Play(SFXIndex::RainbowBombStart);
    const int sx = cellX;
    const int sy = cellY;

    // Dropping the given colour makes TargetsOf choose the most frequent one among the plain
    // chips.
    if (OneColorMode())
        targetId = -1;
    std::vector<Ref<Chip>> plain;
    for (const Ref<Chip>& chip : ChipsOnBoard()) {
        if (!dynamic_cast<SimpleChip*>(chip.Get()) || chip->destroing || !chip->parentSlot)
            continue;
        // A cell that may not be crushed rules its chip out. A chip with no cell passes this test,
        // but the conversion loop skips it because its holder has no slot.
        if (const Slot* cell = chip->Cell(); cell && !cell->canBeCrush)
            continue;
        plain.push_back(chip);
    }
    std::vector<Ref<SlotForChip>> targets = TargetsOf(plain, targetId);
    Utils::Shuffle(targets);

    BoardManager& board = *BoardManager::main;
    board.RemoveDelayDestroyChip();
    std::vector<Ref<SlotForChip>> destroyList;
    // Existing specials of the targetBomb kind are gathered before any conversion, so a newly
    // placed one is not listed twice, and they go off ahead of the new ones. The effect itself is
    // left out, or it would destroy itself halfway through its own routine.
    for (const Ref<Chip>& chip : ChipsOnBoard()) {
        if (chip.Get() == this || !chip->parentSlot || !IsChipKindOf(chip->chipType, targetBomb))
            continue;
        if (const Slot* cell = chip->Cell(); cell && !cell->canBeCrush)
            continue;
        destroyList.push_back(chip->parentSlot);
    }

    for (const Ref<SlotForChip>& target : targets) {
        if (target && target->slot) {
            Powerup placed = candy ? Powerup::CandyChip : targetBomb;
            // Every converted chip draws its own orientation. The draw overwrites targetBomb, but
            // only with one of the two line bombs, so this condition still holds for the next
            // target.
            if (!candy && (targetBomb == Powerup::ColorHBomb || targetBomb == Powerup::ColorVBomb)) {
                targetBomb = Random::Rules().Range(0, 2) == 0 ? Powerup::ColorHBomb : Powerup::ColorVBomb;
                placed = targetBomb;
            }
            // Only a special that was really created joins the destroy list; when none comes back,
            // the holder is left as it is.
            if (const Ref<Chip> special = board.AddPowerup(target->slot->x, target->slot->y, placed, -1)) {
                target->SetChip(special);
                destroyList.push_back(target);
            }
            SoundSFX::PlayCap(SFXIndex::Fusion);
        }
        co_await Seconds(0.1f);
    }
    co_await Seconds(0.3f);
    CountEvent();

    for (const Ref<SlotForChip>& holder : destroyList) {
        const Ref<Chip> chip = holder ? holder->GetChip() : Ref<Chip>{};
        // An earlier blast in this loop may have destroyed or pooled the chip, or emptied its
        // holder. Such entries are skipped without the pause, so a chain reaction shortens the
        // wave.
        if (!chip || chip->destroing || !holder->GetObject().IsActiveInHierarchy() ||
            !chip->GetObject().IsActiveInHierarchy())
            continue;
        Slot* cell = holder->slot.Get();
        // Jelly and block are dealt with while the cell is still at hand, before the chip's own
        // destruction starts.
        if (painted && cell)
            cell->PaintJelly(true);
        if (cell && cell->block)
            cell->block->BlockCrush(-1, -1);
        if (!candy && chip->chipType == ChipType::SimpleBomb)
            MarkRainbowEffect(*chip);
        chip->DestroyChip(-1, Side::Null, false, false);
        co_await Seconds(0.1f);
    }
    co_await Seconds(0.1f);
    SetIsMatching(false);
    LockDrop(false);
    CenterCrush(sx, sy, ScoreType::Match3);
    ReturnRainbowUse(use);
    if (loopSound)
        loopSound.Stop();
    loopSound = {};
    SoundSFX::Play(SFXIndex::RainbowBombEnd);
    Finish();
}

void RainbowRainbowMixEffect::Describe(Fields<RainbowRainbowMixEffect>& fields)
{
    fields.Base<BombMixEffect>();
}

void RainbowRainbowMixEffect::StartMixEffect()
{
    StartRoutine(MixEffect());
}

void RainbowRainbowMixEffect::StartMixEffectRoundCrush()
{
    StartRoutine(RoundCrushMixEffect());
}

// The build-up effect is spawned before the wait for the cell, so it shows at once; it goes back
// to its pool after 3.45 s on its own timer, whatever the routine is doing.
Routine RainbowRainbowMixEffect::MixEffect()
{
    if (const Ref<GameObject> make =
            SpawnStringBlock::GetSpawnBlockObject(SpawnStringBlockType::RainbowRainbowMixMake)) {
        make->GetTransform().SetPosition(GetTransform().Position() + Vector3{-1.f, 21.f, 0.f});
        make->GetTransform().SetLocalScale(baseScale);
        GamePools::PoolGameBlocks()->Despawn(make, 3.45f);
    }
    co_await WaitForCell();
    co_await Rings(RingKind::Mix);
}

// Unlike the two Start methods, this only hands back the routine, and the caller has to run it.
Routine RainbowRainbowMixEffect::BoosterKingCandyEffect()
{
    co_await WaitForCell();
    co_await Rings(RingKind::Booster);
}

Routine RainbowRainbowMixEffect::RoundCrushMixEffect()
{
    co_await WaitForCell();
    co_await Rings(RingKind::Round);
}

// Wakes a candy factory standing on the cell and ignores an empty cell or another block. The range
// test relies on the factory types being consecutive enumerators.
void RainbowRainbowMixEffect::ProcessWorkingBlock(Slot* targetSlot)
{
    if (!targetSlot || !targetSlot->block)
        return;
    const IBlockType type = targetSlot->block->blockType;
    if (type >= IBlockType::CandyFactory_1 && type <= IBlockType::CandyFactory_6)
        SpewCandyByBooster(*targetSlot->block);
}

// One loop serves three kinds. Mix waits 2.5 s first, leaves rainbow bombs alone and forces
// drinks; Booster shakes the camera, also spares rainbow bombs and sets off factories; Round
// spares nothing and ends with a crush of the centre.
Routine RainbowRainbowMixEffect::Rings(RingKind kind)
{
    sx = cellX;
    sy = cellY;
    SetIsMatching(true);
    CountEvent();
    LockDrop(true);
    if (kind == RingKind::Mix) {
        SoundSFX::Play(SFXIndex::RainbowRainbowBombMix);
        co_await Seconds(2.5f);
    }
    if (kind == RingKind::Booster) {
        if (Camera* camera = Camera::Main())
            Tweens::ShakePosition(&camera->GetTransform(), 1.3f, 20.f, 10, 90.f, true);
    } else if (const Ref<GameObject> remove =
                   SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::RainbowRainbowMixRemove)) {
        remove->GetTransform().SetLocalScale(baseScale);
        ShowEffect(remove, 1.9f);
    }
    co_await Seconds(0.12f);
    BoardManager& board = *BoardManager::main;
    if (kind == RingKind::Mix)
        board.RemoveDelayDestroyChip();

    // Cells already dealt with, so a larger disc only touches its new outer part. Radius 1 covers
    // the centre and its 4 direct neighbours; radius 2 adds 8 more, the 4 diagonals and the 4
    // cells two steps away.
    std::set<std::pair<int, int>> done;
    for (int r = 1; r <= kRings; ++r) {
        bool added = false;
        for (int x = sx - r; x <= sx + r; ++x)
            for (int y = sy - r; y <= sy + r; ++y) {
                if ((x - sx) * (x - sx) + (y - sy) * (y - sy) > r * r || done.contains({x, y}))
                    continue;
                Slot* cell = board.GetSlot(x, y);
                if (!cell)
                    continue;
                // In Mix a spared cell is passed over before it is recorded, so it is looked at
                // again in later rings and adds no pause by itself. In Booster it is recorded, and
                // its block is still processed although the cell is not crushed.
                const bool spared = kind != RingKind::Round && IsRainbowBom(x, y);
                if (spared && kind == RingKind::Mix)
                    continue;
                done.insert({x, y});
                added = true;
                if (!spared)
                    board.SlotCrush(x, y, false, ScoreType::ChipCrushByItemBlock, true, 0, id, Side::Null, painted, -1,
                                    false, false);
                // Two colour bombs pour a glass out of every drink they reach, whatever its colour.
                if (kind == RingKind::Mix && cell->block)
                    if (const Ref<SpriteDrink> drink = cell->block.As<SpriteDrink>())
                        drink->CrushByForce();
                if (kind == RingKind::Booster)
                    ProcessWorkingBlock(cell);
            }
        // A ring that found nothing new, for instance one wholly past the board's edge, passes
        // without a wait.
        if (added)
            co_await Seconds(0.1f);
    }
    if (kind == RingKind::Round) {
        SetIsMatching(false);
        LockDrop(false);
        CenterCrush(sx, sy, ScoreType::ChipCrushByItemBlock);
    } else {
        SetIsMatching(false);
        LockDrop(false);
    }
    Finish();
}
