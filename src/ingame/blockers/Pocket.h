#pragma once

#include "ingame/blockers/BlockInterface.h"
#include "leveldata/Side.h"

// A fixed hole on the board that nothing destroys. A rolling candy of a small-candy combination that enters its cell
// drops in, and one pocket candy flies from it to the goal counter. Its cell owns it for the whole level.
class Pocket final : public BlockInterface {
public:
    static constexpr float kGoalInSeconds = 1.667f;
    static constexpr float kCollectFinishSeconds = 0.8f;
    static constexpr float kReachedSoundLead = 0.15f;
    static constexpr float kThrowStartDelay = 0.1f;

    static void Describe(Fields<Pocket>& f);

    void OnCreate() override;

    // A hammer or a blast beside it may hit it; the hit takes nothing.
    bool EnableBoosterHammer() const override { return true; }
    bool EnableBoosterCandyCrane() const override { return false; }
    bool EnableBoosterCandyPack() const override { return true; }
    void Initialize() override;
    // A pocket never loses anything, whatever hits it.
    void BlockCrush(int /*fromCrushId*/, int /*subId*/) override {}
    bool CanBeCrushedByNearSlot() override { return true; }

    // `direction` is the way the candy was rolling, one of the four straight sides.
    void GoalIn(Side direction);

private:
    Routine GoalRoutine(Side direction);
};
