#pragma once

#include "ingame/blockers/BlockInterface.h"

// A piece of the gate road that nothing on the board can hit. When the road collects it, it flies to the road's goal
// counter by itself and frees its cell; the throw, not the cell, takes the object away.
class ConnectionObj final : public BlockInterface {
public:
    static constexpr float kThrowStartDelay = 0.1f;

    static void Describe(Fields<ConnectionObj>& f);

    bool EnableBoosterHammer() const override { return false; }
    bool EnableBoosterCandyCrane() const override { return false; }
    bool EnableBoosterCandyPack() const override { return false; }
    // Also clears the rock candy under it: a road piece stands on a bare cell.
    void Initialize() override;
    void BlockCrush(int /*fromCrushId*/, int /*subId*/) override {}
    bool CanBeCrushedByNearSlot() override { return false; }

    // Only the first call acts.
    void Rescue();
};
