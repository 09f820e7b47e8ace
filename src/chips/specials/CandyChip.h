#pragma once

#include "chips/Chip.h"
#include "chips/specials/SpecialRules.h"

// A small candy without a blast of its own: it combines as a small candy, and only the rolling candy removes it
// (CrushCandyChip). A blast that reaches it leaves it in its cell.
class CandyChip final : public Chip {
public:
    static constexpr float kCreateSeconds = 0.58f;

    static void Describe(Fields<CandyChip>& fields);

    void OnCreate() override;
    void OnReturnedToPool() override;
    void PlayIdleAnimation(IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) override;
    void ShowCreateEffect() override;

    void CrushCandyChip();

private:
    SpecialMake make;
};
