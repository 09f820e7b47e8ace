#pragma once

#include "ingame/blockers/BlockInterface.h"

// A stack of wafers on a cell that holds no chip. Each board event that reaches it, from its own cell or from a match
// beside it, takes one wafer away; the last one counts the crunky goal and frees the cell. Its template sets how many
// wafers it starts with. Its cell owns it until the last wafer goes, a quarter of a second after the final hit.
class Crunky final : public BlockInterface {
public:
    static void Describe(Fields<Crunky>& f);

    bool EnableBoosterHammer() const override { return true; }
    bool EnableBoosterCandyCrane() const override { return false; }
    bool EnableBoosterCandyPack() const override { return true; }
    void Initialize() override;
    void BlockCrush(int fromCrushId, int subId) override;
    bool CanBeCrushedByNearSlot() override { return true; }

    static constexpr std::string_view kLevelDownTrigger = "SetLevelDown";

    Ref<Animator> changeAnimator;

private:
    Routine DelayUnAttach();
};
