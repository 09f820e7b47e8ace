#pragma once

#include "ingame/blockers/BlockInterface.h"
#include "leveldata/CollectBlockType.h"

class SlotGravity;

// A candy cracker of one to three layers on a cell that holds no chip. Each board event that reaches it, from its own
// cell or from a match beside it, breaks one layer; the last counts the cracker goal and frees the cell a quarter of a
// second later. The cell runs no gravity step while it stands. Its template sets how many layers it starts with.
class CandyCracker : public BlockInterface {
public:
    static void Describe(Fields<CandyCracker>& f);

    bool EnableBoosterHammer() const override { return true; }
    bool EnableBoosterCandyCrane() const override { return false; }
    bool EnableBoosterCandyPack() const override { return true; }
    void Initialize() override;
    void BlockCrush(int fromCrushId, int subId) override;
    bool CanBeCrushedByNearSlot() override { return true; }
    void OnDestroy() override;

    Ref<Animator> changeAnimator;
    Ref<SlotGravity> gravity;

protected:
    // One layer for an accepted hit; at the last, `goal` (none for the empty kind) is counted and the removal starts.
    void TakeLayer(CollectBlockType goal);
    Routine DelayUnAttach();
};

// The same cracker without a candy inside: it counts no goal.
class CandyCrackerEmpty final : public CandyCracker {
public:
    static void Describe(Fields<CandyCrackerEmpty>& f);

    void BlockCrush(int fromCrushId, int subId) override;
};
