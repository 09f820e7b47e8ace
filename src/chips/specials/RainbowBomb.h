#pragma once

#include "chips/Chip.h"
#include "chips/specials/SpecialRules.h"
#include "engine/scene/Component.h"

// The colour bomb, made by a match of five. It has no blast of its own: what it does it does through combinations,
// when swapped with another chip or hit by a blast (which turns it into a combination aimed at the colour that hit
// it). This is its own piece: the make effect it appears with and its idle animation.
class RainbowBomb final : public Chip {
public:
    static constexpr float kCreateSeconds = 0.7f;

    static void Describe(Fields<RainbowBomb>& fields);

    void OnCreate() override;
    void OnReturnedToPool() override;
    void PlayIdleAnimation(IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) override;
    void ShowCreateEffect() override;

private:
    SpecialMake make;
};

// Settings of the rainbow throw as the editor's test board shows it.
class RainbowBombTestEffect final : public Component {
public:
    static void Describe(Fields<RainbowBombTestEffect>& fields);

    float ThrowTime = 0.4f;
};
