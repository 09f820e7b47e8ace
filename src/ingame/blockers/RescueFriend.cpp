/*
 * Keeps a friend on its cell, plays its idle animation, and on rescue scores it and opens the
 * cell. Rescue lets one RescueRoutine through, which hides the friend, plays the puff and the
 * flight, and then detaches the block from its slot before destroying the object.
 */
#include "ingame/blockers/RescueFriend.h"

#include "board/Slot.h"
#include "engine/scene/Fields.h"
#include "ingame/animation/AnimationController.h"
#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnStringEffect.h"
#include "match/GameMain.h"
#include "match/SlotGravity.h"
#include "shell/Utils.h"
#include "shell/sound/SoundSFX.h"

REGISTER_COMPONENT(RescueFriend);

namespace {

constexpr float kPuffSeconds = 1.f;
constexpr float kThrowDelay = 0.1f;

} // namespace

void RescueFriend::Describe(Fields<RescueFriend>& f)
{
    f.Base<BlockInterface>();
}

void RescueFriend::Initialize()
{
    if (slot) {
        slot->gravity = false;
        slot->RockCandyRemove();
    }
    aniType = IdleAnimationType::GingermanUnderTile;
}

// A numOfAniObj of -1 triggers the animation at once; any other value goes through the delayed
// turns. Without a prop nothing plays.
void RescueFriend::PlayIdleAnimation(IdleAnimationType /*type*/, std::shared_ptr<AnimationProperty> prop)
{
    if (prop && prop->numOfAniObj == -1 && animator) {
        animator->SetTrigger(AnimationController::IdleAnimationName);
        return;
    }
    if (prop)
        StartRoutine(IdleTurns(prop));
}

Routine RescueFriend::IdleTurns(std::shared_ptr<AnimationProperty> prop)
{
    if (!animator)
        co_return;
    for (int i = 0; i < prop->numOfAni; ++i) {
        // The counter belongs to the shared prop, so routines given the same prop push each
        // other's waits further out. Alone, from 0 and with three turns, the waits are 1, 2 and 3
        // terms, and the triggers come after 1, 3 and 6.
        ++prop->aniCount;
        co_await Seconds(AnimationController::AnimationTerm * static_cast<float>(prop->aniCount));
        if (animator)
            animator->SetTrigger(AnimationController::IdleAnimationName);
    }
}

void RescueFriend::Rescue()
{
    if (destroying)
        return;
    // Set before the routine starts, because the friend stays on its cell for the length of the
    // puff and could be rescued again meanwhile.
    destroying = true;
    StartRoutine(RescueRoutine());
}

Routine RescueFriend::RescueRoutine()
{
    if (GameMain* level = GameMain::main.Get())
        level->PrevThrowCollectItem(CollectBlockType::RescueFriend);
    Utils::DisableAllSpriteRenderer(&GetObject());
    const bool pooled = GamePools::IsEnablePoolGameEffect();
    const Ref<GameObject> puff =
        pooled ? SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::RescueFriendCrush) : Ref<GameObject>{};
    SoundSFX::Play(SFXIndex::RescueBlockRemove);
    const Vector3 at = GetTransform().Position();
    if (puff) {
        puff->GetTransform().SetPosition(at);
        GamePools::PoolGameEffect()->Despawn(puff, kPuffSeconds);
        const Ref<GameObject> flying =
            SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::RescueFriendCollect);
        if (flying)
            flying->GetTransform().SetPosition(at);
        co_await Seconds(kPuffSeconds);
        // The flight goes back to its pool when it lands; without a flight the goal still counts.
        if (GameMain* level = GameMain::main.Get())
            level->ThrowCollectItem(flying, CollectBlockType::RescueFriend, kThrowDelay, GamePools::PoolGameEffect(),
                                    false);
    } else if (GameMain* level = GameMain::main.Get()) {
        // With no puff there is nothing to wait for, so the goal is counted directly and the cell
        // opens at once.
        level->DecreaseCollect(CollectBlockType::RescueFriend, false);
    }

    Crush();
    if (slot) {
        // The cell is opened and emptied before Reshading, so that the new shading sees it free.
        slot->gravity = true;
        slot->SetBlock({});
    }
    SlotGravity::Reshading();
    Destroy(Ref<GameObject>{GetObject()});
}
