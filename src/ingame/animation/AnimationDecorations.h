#pragma once

#include "ingame/animation/AnimationObject.h"

// Small board decorations with an idle animation. None of their kinds is played by the controller's turns, so they
// rest still until something else moves them.

// Plays every particle system below it.
class AnimationBoardLine final : public AnimationObject {
public:
    void OnCreate() override { aniType = IdleAnimationType::BoardLine; }
    void PlayIdleAnimation(IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) override;
};

// Restarts every tween animation below it.
class AnimationBringdownEntry final : public AnimationObject {
public:
    void OnCreate() override { aniType = IdleAnimationType::BringdownEntryExit; }
    void PlayIdleAnimation(IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) override;
};

class AnimationBringdownExit final : public AnimationObject {
public:
    void OnCreate() override { aniType = IdleAnimationType::BringdownEntryExit; }
    void PlayIdleAnimation(IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) override;
};

// A gingerman under a tile waves in a staggered turn with the others chosen, unless it lies turned.
class AnimationGingermanUnderTile final : public AnimationObject {
public:
    void OnCreate() override { aniType = IdleAnimationType::GingermanUnderTile; }
    void PlayIdleAnimation(IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) override;

private:
    Routine PlayStaggered(std::shared_ptr<AnimationProperty> prop);
    void FireIdle();
};

class AnimationMilk final : public AnimationObject {
public:
    static void Describe(Fields<AnimationMilk>& f);

    void OnCreate() override { aniType = IdleAnimationType::MIlk; }
    void Start() override;
    void PlayIdleAnimation(IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) override;

    Ref<GameObject> milk;
};

class AnimationRailPortal final : public AnimationObject {
public:
    void OnCreate() override { aniType = IdleAnimationType::RailPortal; }
    void PlayIdleAnimation(IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) override;
};

class AnimationToffeewayExit final : public AnimationObject {
public:
    void OnCreate() override { aniType = IdleAnimationType::ToffeewayExit; }
    void PlayIdleAnimation(IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) override;
};
