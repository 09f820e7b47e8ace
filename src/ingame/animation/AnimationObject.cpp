/*
 * Stills a board piece when it starts, unless its kind is None or the controller loops that kind.
 * OnStart forwards to the virtual Start, so a subclass that overrides Start has to call this one
 * to get its animator and the stilling.
 */
#include "ingame/animation/AnimationObject.h"

#include "engine/render/effects/ParticleSystem.h"
#include "engine/scene/Fields.h"
#include "ingame/animation/AnimationController.h"

REGISTER_COMPONENT(AnimationObject);

void AnimationObject::Describe(Fields<AnimationObject>& f)
{
    f.Field("aniType", &AnimationObject::aniType);
}

void AnimationObject::OnStart()
{
    Start();
}

void AnimationObject::Start()
{
    // Set before the early returns, so that looped pieces and those of kind None have their
    // animator too.
    animator = GetComponent<Animator>();
    if (aniType == IdleAnimationType::None)
        return;
    if (AnimationController::Instance()->IsRegistedLoopAnimation(aniType))
        return;
    StopAllMotion(GetObject());
}

void AnimationObject::PlayIdleAnimation(IdleAnimationType /*type*/, std::shared_ptr<AnimationProperty> /*prop*/) {}

void AnimationObject::StopAllMotion(Ref<GameObject> root)
{
    if (!root)
        return;
    if (animator && animator->HasState(AnimationController::NoAnimationName))
        animator->Play(AnimationController::NoAnimationName);
    for (const Ref<ParticleSystem>& system : root->GetComponentsInChildren<ParticleSystem>(true)) {
        // Stopping alone would not last: with playOnEnable left on, the system would start again
        // the next time its object is enabled.
        system->playOnEnable = false;
        system->SetLoop(false);
        system->Stop(false);
    }
}
