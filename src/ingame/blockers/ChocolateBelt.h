#pragma once

#include "ingame/blockers/BlockInterface.h"

class SlotGravity;

// Chocolate straps of one to three turns around a chip. The chip stays matchable; each board event that crushes its
// cell or the chip itself takes one turn away, and the chip is spared. A match beside the belt leaves it whole. The
// last turn counts the belt goal, and a quarter of a second later the chip is free to fall.
class ChocolateBelt final : public BlockInterface {
public:
    static void Describe(Fields<ChocolateBelt>& f);

    bool EnableBoosterHammer() const override { return true; }
    bool EnableBoosterCandyCrane() const override { return false; }
    bool EnableBoosterCandyPack() const override { return true; }
    void Initialize() override;
    void BlockCrush(int fromCrushId, int subId) override;
    bool CanBeCrushedByNearSlot() override { return false; }
    void OnDestroy() override;

    Ref<Animator> changeAnimator;
    Ref<SlotGravity> gravity;

private:
    Routine DelayUnAttach();
};
