#pragma once

#include "ingame/blockers/BlockInterface.h"
#include "ingame/boosters/Booster.h"

#include <vector>

class GreenSlimeChild;
class SlotGravity;

// A slime on a cell that grows: at the end of each turn it covers one more chip next to its slime with a child. A
// blast through it stuns it for a turn, the removal of one of its children keeps it from growing at the end of that
// turn, and the magic hammer kills it for good; a dead slime stays on its cell and never grows again. Slime counts no
// goal. The board's slime list holds every parent, in build order.
class GreenSlimeParent final : public BlockInterface {
public:
    static void Describe(Fields<GreenSlimeParent>& f);

    bool EnableBoosterHammer() const override { return !isCrushed; }
    bool EnableBoosterCandyCrane() const override { return false; }
    bool EnableBoosterCandyPack() const override { return false; }
    void Initialize() override;
    void BlockCrush(int fromCrushId, int subId) override;
    bool CanBeCrushedByNearSlot() override { return false; }

    // The end of a turn: one child more, unless it is dead or skips this turn.
    void Breeding();
    void CrushByBooster(Booster::BoosterType boosterType);
    // Fills `availableSlot` with the cells next to `baseSlot` and to every child reached from it that hold a chip and
    // no blocker, a cell once for each slime cell it touches.
    void FindAvailableSlot(Slot* baseSlot);
    bool IsStunned() const { return static_cast<bool>(objCrushedEffect); }

    static constexpr float kBreedShowSeconds = 1.217f;
    static constexpr float kBreedLeadSeconds = 0.5f;
    static constexpr float kMakeSoundDelay = 0.3f;
    static constexpr int kSourceTries = 150;
    static constexpr float kSpreadStartSeconds = 0.667f;
    static constexpr float kSpreadEndSeconds = 0.833f;
    static constexpr float kStunStartSeconds = 0.167f;
    static constexpr float kStunEndSeconds = 0.333f;
    static constexpr float kDeathStartSeconds = 0.417f;

    bool CanBreeding = true;
    bool isCrushed = false;
    bool isEffecting = false;
    Ref<GameObject> objCrushedEffect;
    Ref<GameObject> objDeathLoopEffect;
    std::vector<Ref<GreenSlimeChild>> listSimeChild;
    std::string IdleAnimationName = "Obstacle_Slime_body_idle";
    std::vector<Ref<Slot>> availableSlot;
    std::vector<Ref<Slot>> searchedSlot;

private:
    Routine BreedingRoutine();
    Routine BreedShow();
    Routine EndStun();
    Routine StunRoutine();
    Routine HammerRoutine();
    void ResumeBoard();
};

// One cell's cover of slime over its chip. One hit removes it and leaves the chip; the removal keeps its parent from
// growing at the end of that turn. While it stands, its cell's chip neither falls nor moves.
class GreenSlimeChild final : public BlockInterface {
public:
    static void Describe(Fields<GreenSlimeChild>& f);

    bool EnableBoosterHammer() const override { return true; }
    bool EnableBoosterCandyCrane() const override { return false; }
    bool EnableBoosterCandyPack() const override { return true; }
    void Initialize() override {}
    void Initialize(GreenSlimeParent* parent);
    void BlockCrush(int fromCrushId, int subId) override;
    bool CanBeCrushedByNearSlot() override { return true; }

    static constexpr float kPopSeconds = 1.f;
    static constexpr float kRemoveSeconds = 0.333f;

    Ref<SlotGravity> gravity;
    Ref<GreenSlimeParent> parentSlime;

private:
    Routine RemoveRoutine();
};
