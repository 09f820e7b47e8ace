#pragma once

#include "ingame/blockers/BlockInterface.h"

// A small friend lying under a tile on one cell. Nothing on the board hits it; when it is rescued it vanishes in a
// puff, flies to the friends' counter, and leaves an ordinary free cell. It is made with the board, and its cell owns
// it until the rescue.
class RescueFriend final : public BlockInterface {
public:
    static void Describe(Fields<RescueFriend>& f);

    void PlayIdleAnimation(IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) override;
    bool EnableBoosterHammer() const override { return false; }
    bool EnableBoosterCandyCrane() const override { return false; }
    bool EnableBoosterCandyPack() const override { return false; }
    void Initialize() override;
    void BlockCrush(int /*fromCrushId*/, int /*subId*/) override {}
    bool CanBeCrushedByNearSlot() override { return false; }

    // Frees it once; a second call does nothing.
    void Rescue();

private:
    Routine RescueRoutine();
    Routine IdleTurns(std::shared_ptr<AnimationProperty> prop);
};
