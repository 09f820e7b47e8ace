#pragma once

#include "chips/Chip.h"

// A comb that rests like a chip but never matches. A crush of its cell or a match beside it takes it: it fades out and,
// when the level collects combs, flies to the comb counter in a bag. It is a chip of the pool "Blocks".
class CombChip final : public Chip {
public:
    static void Describe(Fields<CombChip>& fields);

    void OnCreate() override;
    void OnTakenFromPool() override;
    void PlayIdleAnimation(IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) override;
    bool CanBeCrushedByNearSlot() const override { return true; }
    bool IsMatchable() const override { return false; }
    void OnClick() override { Chip::OnClick(); }
    Routine DestroyChipFunction() override;

    // Fades the comb in (true) or out.
    void SetAlpha(bool value);
};
