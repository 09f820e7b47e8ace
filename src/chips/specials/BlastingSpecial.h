#pragma once

#include "chips/Chip.h"
#include "chips/specials/SpecialRules.h"

// What the specials that go off share: they may be colourless, they match by the specials' rule, their idle look is
// their particles, and they appear wearing a make effect that goes back to its pool with them. Each kind names its
// make effect and how long it holds.
class BlastingSpecial : public Chip {
public:
    static void Describe(Fields<BlastingSpecial>& fields);

    void OnReturnedToPool() override;
    void PlayIdleAnimation(IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) override;
    bool IsMatchable() const override;
    void ShowCreateEffect() override;

    bool isNonColor = false;

protected:
    BlastingSpecial(float makeHoldSeconds, float makeSeconds)
        : makeHoldSeconds(makeHoldSeconds), makeSeconds(makeSeconds)
    {}

    // The make effect of this kind in the chip's colour, taken from its pool.
    virtual Ref<GameObject> MakeEffect() = 0;

    SpecialMake make;

private:
    float makeHoldSeconds;
    float makeSeconds;
};
