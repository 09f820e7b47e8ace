/*
 * Rolls candies over the board as coroutines that move one cell per step and crush what they
 * enter. A small candy's roll ends at the board's edge, before a cell that cannot be crushed, in a
 * Pocket, or against another candy, where it spawns a large one and hands over its direction and
 * the two meeting cells. A roll raises GameMain's rolling count when it starts and lowers it once
 * when it ends. Cells held for the whole roll are listed, so that its end can let them fall again.
 * The after-effect variant overrides the RemoveEffect and EndRolling hooks to put that end off
 * until its follow-up chip has been started.
 */
#include "chips/combos/CandyRolling.h"

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "chips/combos/LineAreaMixEffects.h"
#include "chips/combos/RainbowMixEffects.h"
#include "chips/specials/CandyChip.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Pool.h"
#include "engine/tween/Tweens.h"
#include "ingame/blockers/BlockInterface.h"
#include "ingame/blockers/Pocket.h"
#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "leveldata/IBlockType.h"
#include "leveldata/MapData.h"
#include "match/GameMain.h"
#include "match/SlotGravity.h"
#include "shell/sound/SoundSFX.h"

#include <algorithm>
#include <optional>

REGISTER_COMPONENT(SmallCandyMixEffect);
REGISTER_COMPONENT(SmallCandyAfterMixEffect);
REGISTER_COMPONENT(LargeCandyMixEffect);

namespace {

// Shifts z alone, so a picture moved by it still lies over the x and y of its cell.
constexpr Vector3 kAbove{0.f, 0.f, -1.f};

struct Step {
    int dx = 0;
    int dy = 0;
    float degrees = 0.f;
};

// The step of a roll toward a side, and the turn of its rolling picture; empty for any other side.
std::optional<Step> StepOf(Side side)
{
    // y grows toward Top. The picture needs no turn for Top, and positive degrees turn it toward
    // Left.
    switch (side) {
    case Side::Top: return Step{0, 1, 0.f};
    case Side::Bottom: return Step{0, -1, 180.f};
    case Side::Right: return Step{1, 0, -90.f};
    case Side::Left: return Step{-1, 0, 90.f};
    default: return std::nullopt;
    }
}

void CountEvent()
{
    if (GameMain::main)
        GameMain::main->EventCounter();
}

// The count stops at zero: a -1 that arrives when it is already 0 leaves 0.
void AddRolling(int delta)
{
    if (GameMain::main)
        GameMain::main->rolling = std::max(0, GameMain::main->rolling + delta);
}

bool IsJellyLevel()
{
    return MapData::main && MapData::main->target == GoalTarget::Jelly;
}

void ShakeCamera(float seconds, float strength)
{
    if (Camera* camera = Camera::Main())
        Tweens::ShakePosition(&camera->GetTransform(), seconds, strength, 10, 90.f, true);
}

// The IsSpawned test keeps an object that already went back from being despawned again. The
// reference is cleared in any case, so a second call with the same field does nothing.
void ReturnToPool(const Ref<Pool>& pool, Ref<GameObject>& object)
{
    if (object && pool && pool->IsSpawned(object))
        pool->Despawn(object);
    object = {};
}

// Empty while the pool is not enabled, so callers test the result before they despawn into it.
Ref<Pool> BlocksPool()
{
    return GamePools::IsEnablePoolGameBlocks() ? GamePools::PoolGameBlocks() : Ref<Pool>{};
}

Ref<Pool> EffectPool()
{
    return GamePools::IsEnablePoolGameEffect() ? GamePools::PoolGameEffect() : Ref<Pool>{};
}

} // namespace

void SmallCandyMixEffect::Describe(Fields<SmallCandyMixEffect>& fields)
{
    fields.Base<BombMixEffect>();
    fields.Field("RollingMoveDelay", &SmallCandyMixEffect::RollingMoveDelay);
}

// The drop lock lasts one frame and is let go before the roll starts; from then on the roll holds
// cells one by one through Hold.
Routine SmallCandyMixEffect::CreateMix(Side sideDirection)
{
    LockDrop(true);
    co_await NextFrame{};
    LockDrop(false);
    co_await Rolling(sideDirection);
}

// A cell held until the end gets a pause of 0 and is resumed from the list by EndRolling; the
// search keeps a cell that is held twice from being listed twice. Otherwise the pause gets
// slotDropLockTime, 0.2 seconds, and the cell is not added to the list.
void SmallCandyMixEffect::Hold(Slot& cell, bool untilEnd)
{
    if (untilEnd) {
        cell.PauseGravity(0.f);
        if (std::ranges::find(listTrampledSlotGravity, Ref<Slot>(&cell)) == listTrampledSlotGravity.end())
            listTrampledSlotGravity.emplace_back(&cell);
    } else {
        cell.PauseGravity(slotDropLockTime);
    }
}

// Passes the paint flag as it stands at the call, so Rolling has to update IsPaintedJelly first.
void SmallCandyMixEffect::CrushHere(Slot& cell)
{
    BoardManager::main->SlotCrush(cell.x, cell.y, false, ScoreType::ChipCrushByItemBlock, true, 0, id, Side::Null,
                                  IsPaintedJelly, -1, false, false);
}

// lastPositionSlot has to be set before RemoveEffect, because the after-effect variant starts its
// follow-up there and reads the cell from this field. EndRolling comes last, since it sends the
// piece back to its pool.
void SmallCandyMixEffect::Stop(Slot* at)
{
    lastPositionSlot = at;
    AddRolling(-1);
    CountEvent();
    SoundSFX::Play(SFXIndex::CandyBombRemove);
    RemoveEffect();
    EndRolling();
}

// Each pass of the loop examines the next cell before moving, then stops in front of it, merges,
// scores in a Pocket or enters it. The exits lower the rolling count through Stop, the Pocket
// branch or ChangeLargeCandy; a new exit has to do the same, or the count stays raised.
Routine SmallCandyMixEffect::Rolling(Side side)
{
    BoardManager& board = *BoardManager::main;
    Ref<Slot> current = parentSlot ? parentSlot->slot : Ref<Slot>{};
    startSlot = current;
    if (current) {
        startSlotX = current->x;
        startSlotY = current->y;
        // A roll toward Top keeps its start cell held to the end; for other sides the cell is
        // paused for 0.2 seconds.
        Hold(*current, side == Side::Top);
        IsPaintedJelly = current->IsPaintedJelly;
    }
    // The candy leaves its cell before the cell is crushed, so that the crush does not take the candy itself.
    ParentRemove();
    // The start cell is left uncrushed when it carries a block, and also during the CPU's turn on
    // a RescueVS level.
    if (current && !current->block) {
        const bool cpuTurn = MapData::main && MapData::main->target == GoalTarget::RescueVS && GameMain::main &&
                             GameMain::main->currentTurn == VSTurn::CPU;
        if (!cpuTurn)
            CrushHere(*current);
    }
    if (const Ref<GameObject> rolling =
            SpawnStringBlock::GetSpawnBlockObject(SpawnStringBlockType::SmallCandyRolling)) {
        objRollingCandy = rolling;
        rolling->GetTransform().SetPosition(GetTransform().Position());
    }
    AfterRollingObjectCreate();
    SoundSFX::PlayCap(SFXIndex::CandyBombStart);
    rollingSound = SoundSFX::Play(SFXIndex::CandyBombRollingLoop, true);
    AddRolling(+1);

    const std::optional<Step> step = StepOf(side);
    // This exit still goes through Stop, because the picture, the looping sound and the raised
    // count are already in place and must be undone.
    if (!step || !current) {
        Stop(current.Get());
        co_return;
    }
    if (objRollingCandy)
        objRollingCandy->GetTransform().SetRotation(step->degrees);
    const int width = board.boardData ? board.boardData->width : 0;
    const int height = board.boardData ? board.boardData->height : 0;
    // The step times MaxWidth overshoots, and the clamp cuts it back to the last cell on that
    // side. With MaxWidth no smaller than the board, a roll Right from x = 3 on a board 9 wide
    // aims at x = 8; on the other axis the step is 0 and the coordinate stays.
    const int targetX = std::clamp(current->x + step->dx * MapData::MaxWidth, 0, std::max(0, width - 1));
    const int targetY = std::clamp(current->y + step->dy * MapData::MaxWidth, 0, std::max(0, height - 1));
    while (current->x != targetX || current->y != targetY) {
        Slot* next = board.GetSlot(current->x + step->dx, current->y + step->dy);
        if (!next || !next->canBeCrush) {
            Stop(current.Get());
            co_return;
        }
        const Ref<Chip> met = next->GetChip();
        // Merging needs a met candy that is free of a block. One under a block falls through to
        // the tests below.
        if (met && met->chipType == ChipType::CandyChip && !next->block) {
            if (auto* candy = dynamic_cast<CandyChip*>(met.Get()))
                candy->CrushCandyChip();
            else
                met->HideChip(false);
            startSlot = current;
            ShakeCamera(RollingMoveDelay, 3.f);
            // The large candy is centred on current, one cell short of the candy that was met;
            // next is passed along as the second meeting cell.
            co_await ChangeLargeCandy(side, current, next);
            co_return;
        }
        // The candy ends without entering this cell, yet lastPositionSlot is the Pocket's cell.
        // Otherwise the end matches Stop, minus the removal sound.
        if (next->block && next->block->blockType == IBlockType::Pocket) {
            if (auto* pocket = dynamic_cast<Pocket*>(next->block.Get()))
                pocket->GoalIn(side);
            lastPositionSlot = next;
            AddRolling(-1);
            CountEvent();
            RemoveEffect();
            EndRolling();
            co_return;
        }
        // The picture's move and the wait below share RollingMoveDelay, so the cell is crushed as
        // the picture arrives. Changing one of them alone would pull the two apart.
        if (objRollingCandy)
            Tweens::MoveTo(objRollingCandy.Get(), next->GetTransform().Position() + kAbove, RollingMoveDelay)
                .SetEase(Ease::Linear);
        co_await Seconds(RollingMoveDelay);
        current = next;
        GetTransform().SetPosition(current->GetTransform().Position());
        // The flag is set here and not cleared again during the roll: once a painted cell is
        // entered, that cell and the later ones are crushed with it. It must come before
        // CrushHere, or the painted cell itself would miss it.
        if (current->IsPaintedJelly)
            IsPaintedJelly = true;
        CrushHere(*current);
        // A cell whose head side is the side of the roll stays held until EndRolling; other cells
        // get the short pause.
        Hold(*current, side == current->GetSideSlotHead());
    }
    Stop(current.Get());
}

// toSlot is the cell the small candy stands on, fromSlot the one where it met the other candy. If
// no large candy can be spawned, the small one still cleans up and lowers its count.
Routine SmallCandyMixEffect::ChangeLargeCandy(Side side, Ref<Slot> toSlot, Ref<Slot> fromSlot)
{
    co_await NextFrame{};
    if (toSlot) {
        if (const Ref<GameObject> object =
                SpawnStringBlock::GetSpawnBlockObject(SpawnStringBlockType::LargeCandyMixEffect))
            if (const Ref<LargeCandyMixEffect> large = object->GetComponent<LargeCandyMixEffect>()) {
                // A BringDown chip, or a chip that goes with the block on this cell, has to
                // outlast the hand-over. It is remembered before the large candy takes its place
                // and set back once the large roll has been started. Other chips are not restored.
                Ref<Chip> kept;
                if (const Ref<Chip> old = toSlot->GetChip();
                    old && (old->chipType == ChipType::BringDown ||
                            (toSlot->block && MapData::IsBlockTypeIncludingChip(toSlot->block->blockType))))
                    kept = old;
                toSlot->slotForChip->SetChip(large);
                large->GetTransform().SetPosition(toSlot->GetTransform().Position());
                large->StartRoutine(large->Rolling(side, toSlot, fromSlot));
                if (kept)
                    toSlot->slotForChip->SetChip(kept);
            }
    }
    lastPositionSlot = toSlot;
    AddRolling(-1);
    CountEvent();
    RemoveEffect();
    EndRolling();
}

// The burst takes its position from the rolling picture, so it has to be placed before that
// picture is returned and its reference cleared. Without a picture there is no burst.
void SmallCandyMixEffect::RemoveEffect()
{
    if (objRollingCandy)
        if (const Ref<GameObject> crush = SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::CandyCrush)) {
            crush->GetTransform().SetPosition(objRollingCandy->GetTransform().Position());
            if (const Ref<Pool> pool = EffectPool())
                pool->Despawn(crush, 0.6f);
        }
    ReturnToPool(BlocksPool(), objRollingCandy);
    ReturnToPool(EffectPool(), objMixAddEffect);
}

// The list is emptied because a reused piece would otherwise resume cells of its previous roll.
// Returning to the pool is the last step, after the sound has stopped and destroingLock has been
// cleared.
void SmallCandyMixEffect::EndRolling()
{
    for (const Ref<Slot>& cell : listTrampledSlotGravity)
        if (cell)
            cell->ResumeGravity();
    listTrampledSlotGravity.clear();
    if (rollingSound)
        rollingSound.Stop();
    rollingSound = {};
    SlotGravity::Reshading();
    destroingLock = false;
    ParentRemove();
    ReturnToBlocksPool();
}

void SmallCandyAfterMixEffect::Describe(Fields<SmallCandyAfterMixEffect>& fields)
{
    fields.Base<SmallCandyMixEffect>();
}

// The flag is set after the base call, so nothing the base does on leaving the pool can overwrite
// it.
void SmallCandyAfterMixEffect::OnTakenFromPool()
{
    SmallCandyMixEffect::OnTakenFromPool();
    isAfterEffect = true;
}

// Starts the routine that does the clean-up and later ends the roll. The callers invoke EndRolling
// right after this; the empty override makes that call harmless, so the piece stays out of its
// pool while the follow-up runs.
void SmallCandyAfterMixEffect::RemoveEffect()
{
    StartRoutine(AfterEffect());
}

Routine SmallCandyAfterMixEffect::AfterEffect()
{
    SmallCandyMixEffect::RemoveEffect();
    const Ref<Chip> follow = GetAfterChipEffect();
    // Without a follow-up the roll still ends: the held cells fall again and the candy goes back to its pool.
    if (follow && lastPositionSlot && lastPositionSlot->slotForChip) {
        lastPositionSlot->slotForChip->SetChip(follow);
        // A rainbow is awaited until it clears destroingLock, and a chip of another kind until its
        // DestroyChipFunction ends. The line mix is started without a wait, so the end of the roll
        // does not depend on its lines being finished.
        if (auto* rainbow = dynamic_cast<RainbowChipMixEffect*>(follow.Get())) {
            rainbow->StartMixEffect();
            while (follow && rainbow->destroingLock)
                co_await NextFrame{};
        } else if (auto* lines = dynamic_cast<HVBombMixEffect*>(follow.Get())) {
            lines->StartMixEffect();
        } else {
            co_await follow->DestroyChipFunction();
        }
    }
    // The qualified name matters: a plain EndRolling() would run the empty override, and the held
    // cells and the piece would never be released.
    SmallCandyMixEffect::EndRolling();
}

void LargeCandyMixEffect::Describe(Fields<LargeCandyMixEffect>& fields)
{
    fields.Base<BombMixEffect>();
    fields.Field("RollingMoveDelay", &LargeCandyMixEffect::RollingMoveDelay);
}

// Offsets are relative to the candy's centre. The trailing edge is the leading edge of the
// opposite side, so one table serves both. The two lists run through the lanes in the same order,
// which Rolling relies on when it walks them with one index.
void LargeCandyMixEffect::SetOrderRollingMoveBlock(Side side, int candySize, EdgeTable& order, EdgeTable& orderMirror)
{
    using Table = std::array<EdgeTable, 4>; // Right, Left, Top, Bottom
    static const Table three{{{{1, 1}, {1, 0}, {1, -1}},
                              {{-1, 1}, {-1, 0}, {-1, -1}},
                              {{-1, 1}, {0, 1}, {1, 1}},
                              {{-1, -1}, {0, -1}, {1, -1}}}};
    // An even size has no middle cell: this one covers x from -2 to 1 and y from -1 to 2 around
    // its centre.
    static const Table four{{{{1, 2}, {1, 1}, {1, 0}, {1, -1}},
                             {{-2, 2}, {-2, 1}, {-2, 0}, {-2, -1}},
                             {{-2, 2}, {-1, 2}, {0, 2}, {1, 2}},
                             {{-2, -1}, {-1, -1}, {0, -1}, {1, -1}}}};
    static const Table five{{{{2, 2}, {2, 1}, {2, 0}, {2, -1}, {2, -2}},
                             {{-2, 2}, {-2, 1}, {-2, 0}, {-2, -1}, {-2, -2}},
                             {{-2, 2}, {-1, 2}, {0, 2}, {1, 2}, {2, 2}},
                             {{-2, -2}, {-1, -2}, {0, -2}, {1, -2}, {2, -2}}}};
    // Sizes other than 3 and 4 get the table for five.
    const Table& table = candySize == 3 ? three : candySize == 4 ? four : five;
    const auto index = [](Side s) {
        switch (s) {
        case Side::Right: return 0;
        case Side::Left: return 1;
        case Side::Top: return 2;
        case Side::Bottom: return 3;
        default: return -1;
        }
    };
    const int lead = index(side);
    if (lead < 0) {
        // For a side that is not a roll direction both lists hold 2 * candySize centre offsets, 6
        // for size 3. Rolling does not get here, since StepOf has accepted the side before it asks
        // for the edges.
        order.assign(static_cast<std::size_t>(2 * candySize), {0, 0});
        orderMirror.assign(static_cast<std::size_t>(2 * candySize), {0, 0});
        return;
    }
    // Flipping the lowest bit swaps neighbours: Right 0 gives Left 1, and Bottom 3 gives Top 2.
    // The table must keep opposite sides next to each other in this order.
    const int mirror = lead ^ 1; // Right<->Left, Top<->Bottom
    order = table[static_cast<std::size_t>(lead)];
    orderMirror = table[static_cast<std::size_t>(mirror)];
}

void LargeCandyMixEffect::CrushAt(int x, int y)
{
    BoardManager::main->SlotCrush(x, y, false, ScoreType::Match3, true, 0, id, Side::Null, IsPaintedJelly, -1, false,
                                  false);
}

void LargeCandyMixEffect::Hold(Slot& cell)
{
    cell.PauseGravity(0.f);
    if (std::ranges::find(listTrampledSlotGravity, Ref<Slot>(&cell)) == listTrampledSlotGravity.end())
        listTrampledSlotGravity.emplace_back(&cell);
}

bool LargeCandyMixEffect::AnyPainted(int cx, int cy) const
{
    for (int x = cx - 1; x <= cx + 1; ++x)
        for (int y = cy - 1; y <= cy + 1; ++y)
            if (const Slot* cell = BoardManager::main->GetSlot(x, y); cell && cell->IsPaintedJelly)
                return true;
    return false;
}

// Runs an opening crush of nine cells, the roll, and a closing crush of the nine cells around the
// last centre. The piece leaves its cell early through ParentRemove, so cx and cy carry the
// position from there on.
Routine LargeCandyMixEffect::Rolling(Side side, Ref<Slot> slotA, Ref<Slot> slotB)
{
    BoardManager& board = *BoardManager::main;
    int cx = startSlotX;
    int cy = startSlotY;
    if (parentSlot && parentSlot->slot) {
        cx = parentSlot->slot->x;
        cy = parentSlot->slot->y;
        IsPaintedJelly = parentSlot->slot->IsPaintedJelly;
    }
    startSlotX = cx;
    startSlotY = cy;
    holdingSlotA = slotA;
    holdingSlotB = slotB;
    AddRolling(+1);
    ParentRemove();

    // The build-up on the meeting cells.
    if (const Ref<GameObject> make = SpawnStringBlock::GetSpawnBlockObject(SpawnStringBlockType::LargeCandyMake)) {
        make->GetTransform().SetPosition(GetTransform().Position() + kAbove);
        if (const Ref<Pool> pool = BlocksPool())
            pool->Despawn(make, 0.5f);
    }
    co_await Seconds(0.3f);
    // Both meeting cells lie inside the three by three block, so after this release the opening
    // crush holds them again with the others.
    if (holdingSlotA)
        holdingSlotA->ResumeGravity();
    if (holdingSlotB)
        holdingSlotB->ResumeGravity();
    if (IsJellyLevel() && AnyPainted(cx, cy))
        IsPaintedJelly = true;
    co_await NextFrame{};
    for (int x = cx - 1; x <= cx + 1; ++x)
        for (int y = cy + 1; y >= cy - 1; --y)
            if (Slot* cell = board.GetSlot(x, y)) {
                CrushAt(x, y);
                Hold(*cell);
            }
    co_await Seconds(0.2f);
    if (const Ref<GameObject> rolling =
            SpawnStringBlock::GetSpawnBlockObject(SpawnStringBlockType::LargeCandyRolling)) {
        objRollingCandy = rolling;
        rolling->GetTransform().SetPosition(GetTransform().Position());
        rolling->GetTransform().SetLocalScale(Vector3::One());
    }

    // The roll itself: the centre keeps one cell from the board's edge.
    bool refused = true;
    if (const std::optional<Step> step = StepOf(side)) {
        if (objRollingCandy)
            objRollingCandy->GetTransform().SetRotation(step->degrees);
        rollingSound = SoundSFX::Play(SFXIndex::CandyBombCandyBombMixRollingLoop, true);
        const int width = board.boardData ? board.boardData->width : 0;
        const int height = board.boardData ? board.boardData->height : 0;
        const int targetX = std::clamp(cx + step->dx * MapData::MaxWidth, 1, std::max(1, width - 2));
        const int targetY = std::clamp(cy + step->dy * MapData::MaxWidth, 1, std::max(1, height - 2));
        // Catches a centre that already lies past its target along the roll. On a board 9 wide the
        // target toward Right is 7; from x = 8 the product is (7 - 8) * 1 = -1, so neither a step
        // nor the closing crush takes place.
        refused = (targetX - cx) * step->dx < 0 || (targetY - cy) * step->dy < 0;
        EdgeTable lead;
        EdgeTable trail;
        SetOrderRollingMoveBlock(side, 3, lead, trail);
        while (!refused && (cx != targetX || cy != targetY)) {
            // The trailing edge is counted from the old centre, the leading edge from the new one.
            // A step Right from (4, 4) to (5, 4) enters x = 6 and leaves x = 3, in rows 5, 4 and
            // 3.
            const int ox = cx;
            const int oy = cy;
            cx += step->dx;
            cy += step->dy;
            if (objRollingCandy)
                Tweens::MoveTo(objRollingCandy.Get(), board.GetSlotPosition(cx, cy) + kAbove, RollingMoveDelay)
                    .SetEase(Ease::Linear);
            ShakeCamera(RollingMoveDelay, 0.1f);
            co_await Seconds(RollingMoveDelay);
            // The whole leading edge is checked before its first cell is crushed, so paint on one
            // of the three cells counts for all of them.
            if (IsJellyLevel())
                for (const auto& [dx, dy] : lead)
                    if (const Slot* cell = board.GetSlot(cx + dx, cy + dy); cell && cell->IsPaintedJelly)
                        IsPaintedJelly = true;
            for (std::size_t k = 0; k < lead.size(); ++k) {
                Slot* entered = board.GetSlot(cx + lead[k].first, cy + lead[k].second);
                if (entered)
                    CrushAt(entered->x, entered->y);
                // The cell left behind may fall again at once. It stays in the list, so the loop
                // after the roll resumes it a second time.
                if (Slot* left = board.GetSlot(ox + trail[k].first, oy + trail[k].second))
                    left->ResumeGravity();
                if (entered)
                    Hold(*entered);
            }
        }
    }

    if (IsJellyLevel() && AnyPainted(cx, cy))
        IsPaintedJelly = true;
    co_await NextFrame{};
    if (!refused)
        for (int x = cx - 1; x <= cx + 1; ++x)
            for (int y = cy + 1; y >= cy - 1; --y)
                if (board.GetSlot(x, y))
                    CrushAt(x, y);
    // Every held cell falls again once the candy is gone, also those the trailing edge did not pass.
    for (const Ref<Slot>& cell : listTrampledSlotGravity)
        if (cell)
            cell->ResumeGravity();
    listTrampledSlotGravity.clear();
    // Read before the picture goes back to its pool, since that clears the reference; without a
    // picture the burst appears at the piece itself.
    Vector3 last = GetTransform().Position();
    if (objRollingCandy)
        last = objRollingCandy->GetTransform().Position();
    ReturnToPool(BlocksPool(), objRollingCandy);
    SlotGravity::Reshading();
    if (const Ref<GameObject> crush = SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::LargeCandyCrush)) {
        crush->GetTransform().SetPosition(last);
        if (const Ref<Pool> pool = EffectPool())
            pool->Despawn(crush, 0.6f);
    }
    AddRolling(-1);
    CountEvent();
    if (rollingSound)
        rollingSound.Stop();
    rollingSound = {};
    SoundSFX::Play(SFXIndex::CandyBombCandyBombMixRollingEnd);
    destroingLock = false;
    ReturnToBlocksPool();
}
