#pragma once

#include "ingame/blockers/BlockInterface.h"

// A lipstick stand that never leaves its cell. Every hit that reaches it, even several in one board event, sends one
// lipstick in a bag to the goal display while the level still needs lipsticks.
class LibStick final : public BlockInterface {
public:
    static void Describe(Fields<LibStick>& f);

    bool EnableBoosterHammer() const override { return true; }
    bool EnableBoosterCandyCrane() const override { return false; }
    bool EnableBoosterCandyPack() const override { return true; }
    void Initialize() override;
    void BlockCrush(int fromCrushId, int subId) override;
    bool CanBeCrushedByNearSlot() override { return true; }

    static constexpr float kBagShowSeconds = 0.5f;

    Ref<Animator> changeAnimator;

private:
    Routine SendLipstick();
};
