/*
 * Carries out what is done to a chip: clicks, swaps, crushes, hiding and hints. Swaps and special
 * items go on to AnimationAssistant, while DestroyChip decides whether a blow hits the cell's
 * blocker, turns a rainbow bomb into its effect or starts the chip's own destroy routine. The
 * flags destroing and isCombineBomb keep a chip from being destroyed twice and are set before the
 * routine that removes it. Hints watch GameMain::eventCount and undo their change once it moves
 * on.
 */
#include "board/BoardManager.h"
#include "board/Slot.h"
#include "chips/Chip.h"
#include "chips/combos/RainbowMixEffects.h"
#include "engine/routine/FreeRoutines.h"
#include "engine/tween/Tweens.h"
#include "ingame/blockers/BlockInterface.h"
#include "ingame/pools/SpawnStringBlock.h"
#include "ingame/score/ScoreType.h"
#include "match/AnimationAssistant.h"
#include "match/GameMain.h"
#include "match/MatchSeams.h"
#include "shell/sound/SoundSFX.h"

#include <exception>

namespace {

constexpr float kClickSeconds = 0.5f;
constexpr float kHintScale = 1.3f;
constexpr float kHintTilt = 15.f;
constexpr int kLookAtMeSwings = 8;
constexpr float kCloseToYouReach = 14.f;
constexpr int kCloseToYouSwings = 6;

// Also false without a level, so a hint ends when its level goes.
bool EventStill(int eventCount)
{
    return GameMain::main && GameMain::main->eventCount == eventCount;
}

// Holds the level's drops while a hint leans a chip out of its cell. It lets go however the hint ends, also when the
// chip goes back to its pool and its routine stops with it, so that no board stays frozen.
class DropLock final {
public:
    DropLock() : level(GameMain::main)
    {
        if (level)
            level->isLockDrop = true;
    }
    ~DropLock()
    {
        if (level)
            level->isLockDrop = false;
    }
    // A copy would release the drops in its destructor while the first lock still holds them.
    DropLock(const DropLock&) = delete;
    DropLock& operator=(const DropLock&) = delete;

private:
    // Kept from the start, so the release reaches the level that was locked, even if
    // GameMain::main has changed.
    Ref<GameMain> level;
};

} // namespace

void Chip::OnClick()
{
    if (!aniController || isPlayingClickAnimation || (MatchSeams::isPopupOpen && MatchSeams::isPopupOpen()))
        return;
    aniController->SetTrigger("setClick");
    isPlayingClickAnimation = true;
    if (GameMain* level = GameMain::main.Get()) {
        level->EventCounter();
        ++level->shuffleOrder;
    }
    // Called by name, so the name must match the operation registered in Describe. Until it runs,
    // further clicks are ignored.
    CallAfter(kClickSeconds, EndOfClickAnimationMethodName);
    SoundSFX::Play(SFXIndex::ClickBlock);
}

void Chip::SelfExploded()
{
    if (Cell() && AnimationAssistant::main)
        AnimationAssistant::main->ClickSpecialItem(this);
}

void Chip::Swap(Side side)
{
    const Slot* cell = Cell();
    if (!cell || !AnimationAssistant::main)
        return;
    // Only a missing neighbour stops the swap here; an empty one passes a null chip on.
    if (Slot* near = (*cell)[side])
        AnimationAssistant::main->SwapTwoItem(this, near->GetChip(), side);
}

void Chip::CommonCrush(bool enableCollect)
{
    if (enableCollect && id >= 0 && GameMain::main)
        GameMain::main->DecreaseCollectCandy(GetTransform().Position(), id);
}

// The flag makes DestroyChip and RunDrop leave the chip alone while the tween flies it to the
// given cell. Its goal is counted now, which is why CombineFlight later hides it without
// collecting.
void Chip::CombineBomb(int toX, int toY)
{
    isCombineBomb = true;
    CommonCrush(true);
    const Vector3 target = BoardManager::main ? BoardManager::main->GetSlotPosition(toX, toY) : Vector3{};
    Tweens::MoveTo(this, target, GameMain::BlockDropDelayTime);
    FreeRoutines::Start(CombineFlight(target));
}

Routine Chip::CombineFlight(Vector3 /*target*/)
{
    const Ref<Chip> self = this;
    // As long as the tween, so the chip disappears on arrival.
    co_await Seconds(GameMain::BlockDropDelayTime);
    if (!self)
        co_return;
    // Done apart from HideChip, which returns early on a chip already marked as destroyed and
    // would then leave the cell taken.
    self->ParentRemove();
    self->HideChip(false);
}

// The order of the checks decides who takes the blow. A blocker that is not yet being destroyed
// takes it and the chip survives, unless ignoreBlockCrush is set; a BringDown chip is left alone;
// a rainbow bomb gives way to its effect; otherwise the chip itself goes.
void Chip::DestroyChip(int fromCrushId, Side /*crushDir*/, bool ignoreBlockCrush, bool isFake)
{
    // A chip already flying into a new special has counted its goal; a blast that catches it takes nothing more.
    if (!destroyable || destroing || isCombineBomb)
        return;
    Slot* cell = Cell();
    if (!cell)
        return;
    StopBounceEffect();
    if (!ignoreBlockCrush) {
        if (BlockInterface* blocker = cell->block.Get(); blocker && !blocker->destroying) {
            blocker->BlockCrush(fromCrushId, -1);
            return;
        }
    }
    if (chipType == ChipType::BringDown)
        return;
    if (chipType == ChipType::RainbowBomb) {
        // Read before HideChip, which can send the chip back to its pool.
        const Vector3 position = GetTransform().Position();
        HideChip(true);
        if (const Ref<GameObject> mix =
                SpawnStringBlock::GetSpawnBlockObject(SpawnStringBlockType::RainbowChipMixEffect))
            if (const Ref<RainbowChipMixEffect> effect = mix->GetComponent<RainbowChipMixEffect>()) {
                cell->SetChip(effect);
                // RunDrop does not let a chip fall that cannot move, so the effect stays where the
                // bomb was.
                effect->canMove = false;
                effect->GetTransform().SetPosition(position);
                // It clears the colour of whatever hit the bomb.
                effect->targetId = fromCrushId;
                effect->StartMixEffect();
            }
        return;
    }
    // Set before the routine starts, so that another blast during it is turned away at the top.
    destroing = true;
    CommonCrush(true);
    swapDirection = SwapDiagonalType::None;
    try {
        StartRoutine(isFake ? DestroyFakeChipFunction() : DestroyChipFunction());
    } catch (const std::exception&) {
        // The chip stays marked as destroyed; the board goes on without its routine.
    }
    if (GameMain::main)
        GameMain::main->PlaySoundBlockRemove();
}

void Chip::DestroyChip(float delayTime, bool showScoreEffect)
{
    FreeRoutines::Start(DelayedDestroy(delayTime, showScoreEffect));
}

Routine Chip::DelayedDestroy(float delayTime, bool showScoreEffect)
{
    const Ref<Chip> self = this;
    co_await Seconds(delayTime);
    if (!self)
        co_return;
    // The cell is looked up after the wait, so the score appears where the chip is now. It is
    // given even if a blocker then takes the blow.
    if (const Slot* cell = self->Cell(); showScoreEffect && cell && BoardManager::main)
        BoardManager::main->SetScore(cell->x, cell->y, ScoreType::ChipCrushByItemBlock, self->id, 0);
    self->DestroyChip(-1, Side::Null, false, false);
}

void Chip::HideChip(bool enableCollect)
{
    if (destroing)
        return;
    destroing = true;
    CommonCrush(enableCollect);
    // Must come before the return to the pool, or the cell would go on pointing at a chip that is
    // no longer in play.
    ParentRemove();
    ReturnToBlocksPool();
}

// Unlike HideChip, this keeps the link to the cell and leaves destroing unset; OnTakenFromPool
// cuts the link when the chip is next lent out.
void Chip::HideChipNotRemove(bool /*enableCollect*/)
{
    if (destroing)
        return;
    isSpecialClipHide = true;
    ReturnToBlocksPool();
}

void Chip::ParentRemove()
{
    if (SlotForChip* holder = parentSlot.Get()) {
        holder->chip = {};
        parentSlot = {};
    }
}

Routine Chip::Flashing(int eventCount)
{
    const Ref<Chip> self = this;
    // Held separately, so the hint can be switched off after the loop without going through the
    // chip.
    const Ref<Animator> animator = aniController;
    if (!animator)
        co_return;
    animator->SetBool("isHint", true);
    do
        co_await NextFrame{};
    while (self && EventStill(eventCount));
    if (animator)
        animator->SetBool("isHint", false);
}

Routine Chip::LookAtMe(int eventCount)
{
    const Ref<Chip> self = this;
    Transform& transform = GetTransform();
    const Vector3 scale = transform.LocalScale();
    const float rotation = transform.LocalRotation();
    // Eight yoyo legs, an even number, bring the tilt back to -15 before it turns to 0.
    const Sequence sequence =
        Tweens::NewSequence()
            .Append(Tweens::ScaleTo(this, kHintScale, 0.3f))
            .Append(Tweens::LocalRotateTo(this, -kHintTilt, 0.1f))
            .Append(Tweens::LocalRotateTo(this, kHintTilt, 0.2f).SetLoops(kLookAtMeSwings, LoopType::Yoyo))
            .Append(Tweens::LocalRotateTo(this, 0.f, 0.1f))
            .Append(Tweens::ScaleTo(this, scale, 0.3f));
    do
        co_await NextFrame{};
    while (self && EventStill(eventCount));
    // The event may move on in mid-swing, so the saved scale and rotation are put back by hand.
    sequence.Kill();
    if (!self)
        co_return;
    self->GetTransform().SetLocalScale(scale);
    self->GetTransform().SetLocalRotation(rotation);
}

Routine Chip::CloseToYou(int eventCount, Vector3 dir)
{
    Transform& transform = GetTransform();
    const Vector3 scale = transform.LocalScale();
    const float rotation = transform.LocalRotation();
    // With a dir of (1, 0, 0) the chip leans 14 units to the right and back.
    const Vector3 target = transform.LocalPosition() + dir * kCloseToYouReach;
    const DropLock lock;
    const Sequence sequence =
        Tweens::NewSequence()
            .Append(Tweens::ScaleTo(this, kHintScale, 0.3f))
            .Append(Tweens::LocalMoveTo(this, target, 0.5f).SetLoops(kCloseToYouSwings, LoopType::Yoyo))
            .Append(Tweens::ScaleTo(this, scale, 0.3f));
    do
        co_await NextFrame{};
    while (EventStill(eventCount));
    sequence.Kill();
    // The position is not put back here: a chip left off its cell travels home through RunDrop.
    transform.SetLocalScale(scale);
    transform.SetLocalRotation(rotation);
}
