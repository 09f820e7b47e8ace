/*
 * Holds the steps that special chips call from their own routines and hooks. A blast hands its
 * cells to CrushBlastCell one by one, which picks the side with FindRollingDirection and passes
 * the crush to the board. SpecialMake covers the appearance: Show puts the effect on the chip and
 * starts Appear, which lets go of it at the end.
 */
#include "chips/specials/SpecialRules.h"

#include "board/BoardManager.h"
#include "board/Slot.h"
#include "chips/Chip.h"
#include "engine/core/Random.h"
#include "engine/routine/FreeRoutines.h"
#include "ingame/animation/AnimationController.h"
#include "ingame/pools/GamePools.h"
#include "ingame/score/ScoreType.h"
#include "leveldata/MapBoardData.h"
#include "match/GameMain.h"
#include "playerdata/tables/ServerDataTable.h"
#include "shell/Utils.h"

#include <cstdlib>

namespace {

Routine StopIdleLater(Ref<Animator> animator, float seconds)
{
    co_await Seconds(seconds);
    // The animator may be gone after the wait, so the reference is tested again.
    if (animator)
        animator->SetTrigger(AnimationController::IdleStopAnimationName);
}

} // namespace

bool SpecialRules::OneColourMode()
{
    return ServerDataTable::Instance()->IsSpecialIlexColorAbled;
}

bool SpecialRules::IsMatchable(const Chip& chip, bool isNonColor)
{
    if (OneColourMode())
        return false;
    const GameMain* level = GameMain::main.Get();
    // A negative id means no colour; isNonColor lifts that test alone.
    if ((chip.id < 0 && !isNonColor) || chip.destroing || chip.isCombineBomb || !chip.canMove || !level)
        return false;
    // Without gravity the tests for rest, position and empty neighbours are left out.
    if (level->gravity == 0)
        return true;
    const Slot* cell = chip.Cell();
    if (!cell || chip.move || chip.velocity != 0.f)
        return false;
    if (chip.GetTransform().Position() != cell->GetTransform().Position())
        return false;
    // Even a chip at rest is refused while a straight neighbour with gravity and no shadow stands
    // empty.
    for (const Side side : Utils::straightSides) {
        const Slot* near = (*cell)[side];
        if (near && near->gravity && !near->GetShadow() && !near->GetChip())
            return false;
    }
    return true;
}

Side SpecialRules::FindRollingDirection(int x, int y)
{
    const Side horizontal = x > 0 ? Side::Right : x < 0 ? Side::Left : Side::Null;
    const Side vertical = y > 0 ? Side::Top : y < 0 ? Side::Bottom : Side::Null;
    // For example, (2, 1) gives Side::Right and (-1, -2) gives Side::Bottom, while (1, 1) is drawn
    // between Top and Right. The centre (0, 0) is a tie as well: it uses up a draw from
    // Random::Rules, though both results are Side::Null.
    if (std::abs(x) != std::abs(y))
        return std::abs(x) < std::abs(y) ? vertical : horizontal;
    return Random::Rules().Range(0, 2) == 1 ? vertical : horizontal;
}

void SpecialRules::CrushBlastCell(Chip& source, int x, int y, int offsetX, int offsetY, bool& paintJelly)
{
    BoardManager* board = BoardManager::main.Get();
    if (!board || !board->boardData)
        return;
    const Slot* cell = board->GetSlot(x, y);
    // The flag is only ever turned on here; the caller resets it where the jelly should stop
    // spreading.
    if (cell && cell->IsPaintedJelly)
        paintJelly = true;
    const Ref<Chip> chip = cell ? cell->GetChip() : Ref<Chip>{};
    const bool isProtected = chip && board->CheckCurrentStepNotDestoryChip(chip);
    if (x < 0 || x >= board->boardData->width || y < 0 || y >= board->boardData->height)
        return;
    board->SlotCrush(x, y, false, ScoreType::ChipCrushByItemBlock, true, 0, source.id,
                     FindRollingDirection(offsetX, offsetY), paintJelly, -1, false, isProtected);
}

void SpecialRules::PlayIdleTrigger(Chip& chip, bool loop, float seconds)
{
    const Ref<Animator> animator = chip.aniController;
    if (!animator)
        return;
    animator->SetTrigger(AnimationController::IdleAnimationName);
    if (!loop)
        chip.StartRoutine(StopIdleLater(animator, seconds));
}

void SpecialMake::Wear(Chip& chip, Ref<GameObject> made)
{
    Release();
    effect = std::move(made);
    if (!effect)
        return;
    Transform& transform = effect->GetTransform();
    transform.SetPosition(chip.GetTransform().Position());
    transform.SetParent(chip.GetTransform());
    transform.SetLocalScale(Vector3::One());
    Utils::EnableAllSpriteRenderer(effect);
}

void SpecialMake::Release()
{
    // The member is emptied first, so a second call does nothing, and the reference is dropped
    // even when the pools are off.
    const Ref<GameObject> worn = std::exchange(effect, {});
    if (!worn || !GamePools::IsEnablePoolGameBlocks())
        return;
    const Ref<Pool> blocks = GamePools::PoolGameBlocks();
    // Moved off the chip, so that the effect no longer follows the chip's transform.
    worn->GetTransform().SetParent(blocks->GetTransform());
    if (blocks->IsSpawned(worn))
        blocks->Despawn(worn);
}

bool SpecialMake::IsWorn() const
{
    return static_cast<bool>(effect);
}

void SpecialMake::Show(Chip& chip, Ref<GameObject> made, float holdSeconds, float totalSeconds)
{
    // The call names the base version on purpose: RainbowBomb's override calls Show, so a virtual
    // call would recurse without end.
    chip.Chip::ShowCreateEffect();
    Wear(chip, std::move(made));
    if (holdSeconds > 0.f)
        chip.canMove = false;
    chip.StartRoutine(Appear(&chip, this, holdSeconds, totalSeconds));
}

Routine SpecialMake::Appear(Chip* chip, SpecialMake* make, float holdSeconds, float totalSeconds)
{
    // Owned by the chip: it stops when the chip goes back to its pool, whose hook then releases the effect.
    if (holdSeconds > 0.f) {
        co_await Seconds(holdSeconds);
        chip->canMove = true;
    }
    // The hold counts towards the total: 0.2 s held out of 0.7 s leaves 0.5 s to wait here.
    co_await Seconds(totalSeconds - holdSeconds);
    make->Release();
    // A chip already being destroyed keeps its sprites as they are, since a blast may have turned
    // them off.
    if (!chip->destroing)
        Utils::EnableAllSpriteRenderer(&chip->GetObject());
}
