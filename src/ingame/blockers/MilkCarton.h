#pragma once

#include "ingame/blockers/BlockInterface.h"

// A carton of milk on a cell of the cracker mode. Every hit on any carton pours one more row of milk over the board;
// when the milk reaches the row of the goal cells, every carton goes at once and crackers may start to drop. A carton
// counts no goal and takes every hit, even several in one board event.
class MilkCarton final : public BlockInterface {
public:
    static void Describe(Fields<MilkCarton>& f);

    bool EnableBoosterHammer() const override { return true; }
    bool EnableBoosterCandyCrane() const override { return false; }
    bool EnableBoosterCandyPack() const override { return true; }
    void Initialize() override;
    void BlockCrush(int fromCrushId, int subId) override;
    bool CanBeCrushedByNearSlot() override { return false; }

    // Takes this carton off the board.
    void DestroyMilkCarton();

    static constexpr float kSplashSeconds = 1.f;
};
