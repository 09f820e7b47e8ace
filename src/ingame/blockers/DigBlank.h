#pragma once

#include "ingame/blockers/BlockInterface.h"

// The blank ground of a digging board where nothing lies: its cell can be neither entered nor hit, is walled on its
// four sides by the board builder, and stays as it is for the whole board.
class DigBlank final : public BlockInterface {
public:
    static void Describe(Fields<DigBlank>& f);

    bool EnableBoosterHammer() const override { return false; }
    bool EnableBoosterCandyCrane() const override { return false; }
    bool EnableBoosterCandyPack() const override { return false; }
    void Initialize() override;
    void BlockCrush(int /*fromCrushId*/, int /*subId*/) override {}
    bool CanBeCrushedByNearSlot() override { return true; }

    Ref<Animator> changeAnimator;
};
