#pragma once

#include "chips/Chip.h"

// The plain coloured chip that fills the board and forms matches. When crushed it bursts in its colour's effect, and a
// plus-move chip gives the player five moves. A chameleon is a plain chip with an idle effect of its own; DoDynamic
// replaces it with a chameleon of another colour. Returning to the pool always makes the chip plain again.
class SimpleChip final : public Chip {
public:
    static constexpr Vector3 CrushEffectOffsetPosition{0.f, -32.5f, 0.f};

    static void Describe(Fields<SimpleChip>& fields);

    void OnCreate() override;
    void OnReturnedToPool() override;
    void PlayIdleAnimation(IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) override;
    Routine DestroyChipFunction() override;
    virtual void DoDynamic();

    void SetPowerupChameleon();
    void AttachOCCToken() {}

    float chameleonChangeDelay = 1.f;
    bool haveOCCToken = false;
    bool increaseMoveCount = false;
    Ref<GameObject> ObjChameleonIdle;
    Ref<GameObject> OCCToken;
    SimpleChipSubType subType = SimpleChipSubType::None;

private:
    Routine ChangeColor();
};
