/*
 * Turns a call to PlayIdleAnimation into motion in one of three ways: the particle systems under
 * the piece play, the tweens under it restart, or its animator gets the idle trigger. The
 * gingerman alone reads the AnimationProperty, whose count is shared between pieces to spread
 * their starts. The animator is looked up by the base Start, so the trigger paths do nothing until
 * that has run.
 */
#include "ingame/animation/AnimationDecorations.h"

#include "engine/render/effects/ParticleSystem.h"
#include "engine/scene/Fields.h"
#include "engine/tween/TweenAnimation.h"
#include "ingame/animation/AnimationController.h"

REGISTER_COMPONENT(AnimationBoardLine);
REGISTER_COMPONENT(AnimationBringdownEntry);
REGISTER_COMPONENT(AnimationBringdownExit);
REGISTER_COMPONENT(AnimationGingermanUnderTile);
REGISTER_COMPONENT(AnimationMilk);
REGISTER_COMPONENT(AnimationRailPortal);
REGISTER_COMPONENT(AnimationToffeewayExit);

namespace {

constexpr std::string_view kTurnedState = "Rotation_90";

void PlayParticles(const Component& piece)
{
    for (const Ref<ParticleSystem>& system : piece.GetComponentsInChildren<ParticleSystem>())
        system->Play(false);
}

void RestartTweens(const Component& piece)
{
    for (const Ref<TweenAnimation>& tween : piece.GetComponentsInChildren<TweenAnimation>())
        tween->Restart();
}

} // namespace

void AnimationBoardLine::PlayIdleAnimation(IdleAnimationType, std::shared_ptr<AnimationProperty>)
{
    PlayParticles(*this);
}

void AnimationBringdownEntry::PlayIdleAnimation(IdleAnimationType, std::shared_ptr<AnimationProperty>)
{
    RestartTweens(*this);
}

void AnimationBringdownExit::PlayIdleAnimation(IdleAnimationType, std::shared_ptr<AnimationProperty>)
{
    RestartTweens(*this);
}

void AnimationGingermanUnderTile::PlayIdleAnimation(IdleAnimationType, std::shared_ptr<AnimationProperty> prop)
{
    if (!prop)
        return;
    // -1 means the whole group plays, so there is no stagger. Without an animator the call falls
    // through to PlayStaggered, which ends at once.
    if (prop->numOfAniObj == -1 && animator) {
        FireIdle();
        return;
    }
    StartRoutine(PlayStaggered(std::move(prop)));
}

Routine AnimationGingermanUnderTile::PlayStaggered(std::shared_ptr<AnimationProperty> prop)
{
    if (!animator)
        co_return;
    for (int played = 0; played < prop->numOfAni; ++played) {
        // The count belongs to the turn, not to this piece. From 0, the first piece waits one
        // AnimationTerm and the next waits two. A lone piece with numOfAni 2 waits one term and
        // then two more, so it fires after one and after three.
        ++prop->aniCount;
        co_await Seconds(AnimationController::AnimationTerm * static_cast<float>(prop->aniCount));
        FireIdle();
    }
}

void AnimationGingermanUnderTile::FireIdle()
{
    // Checked at the moment of firing, because the piece may have turned or lost its animator
    // during the wait.
    if (animator && !animator->IsInState(kTurnedState))
        animator->SetTrigger(AnimationController::IdleAnimationName);
}

void AnimationMilk::Describe(Fields<AnimationMilk>& f)
{
    f.Base<AnimationObject>();
    f.Field("milk", &AnimationMilk::milk);
}

void AnimationMilk::Start()
{
    // The base call must stay: it finds the animator and stills the piece. The loop after it stops
    // the systems under `milk` even when the base returns early for a looped kind.
    AnimationObject::Start();
    if (milk)
        for (const Ref<ParticleSystem>& system : milk->GetComponentsInChildren<ParticleSystem>(true))
            system->Stop(false);
}

void AnimationMilk::PlayIdleAnimation(IdleAnimationType, std::shared_ptr<AnimationProperty>)
{
    PlayParticles(*this);
}

void AnimationRailPortal::PlayIdleAnimation(IdleAnimationType, std::shared_ptr<AnimationProperty>)
{
    PlayParticles(*this);
}

void AnimationToffeewayExit::PlayIdleAnimation(IdleAnimationType, std::shared_ptr<AnimationProperty>)
{
    if (animator)
        animator->SetTrigger(AnimationController::IdleAnimationName);
}
