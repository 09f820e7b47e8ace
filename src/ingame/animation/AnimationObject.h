#pragma once

#include "engine/animation/Animator.h"
#include "ingame/animation/IdleAnimationType.h"

#include <memory>

// The base of every board piece that may play an idle animation: chips, blockers and a few decorations. A piece whose
// kind the controller loops keeps its own animation; any other starts still, and moves only when the controller
// chooses it.
class AnimationObject : public Component {
public:
    static void Describe(Fields<AnimationObject>& f);

    // Runs Start.
    void OnStart() override;
    virtual void Start();
    virtual void PlayIdleAnimation(IdleAnimationType type, std::shared_ptr<AnimationProperty> prop);

    Ref<Animator> animator;
    IdleAnimationType aniType = IdleAnimationType::None;

protected:
    // Stills the piece: its "NoMotion" state, and every particle system below it stopped and set not to replay.
    void StopAllMotion(Ref<GameObject> root);
};
