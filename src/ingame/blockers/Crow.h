#pragma once

#include "ingame/blockers/BlockInterface.h"
#include "leveldata/CollectBlockType.h"
#include "leveldata/Side.h"

class Chip;
enum class SpawnStringGamePlayingType;

// A crow that stands on a cell in place of a chip. At the end of every turn it hops to a random straight neighbour
// that holds a chip and no blocker, and the two trade places. One hit on its own cell sends it away: it flies to the
// crow counter, or off the board when the level has no crow goal left. It is made with the board and listed in the
// board's crows; its cell owns it until the hit, after which it leaves the list and is destroyed as it takes off.
class Crow : public BlockInterface {
public:
    static void Describe(Fields<Crow>& f);

    void PlayIdleAnimation(IdleAnimationType type, std::shared_ptr<AnimationProperty> prop) override;
    bool EnableBoosterHammer() const override { return true; }
    bool EnableBoosterCandyCrane() const override { return false; }
    bool EnableBoosterCandyPack() const override { return true; }
    void Initialize() override;
    void BlockCrush(int fromCrushId, int subId) override;
    bool CanBeCrushedByNearSlot() override { return false; }
    virtual Routine RemoveCrow();
    virtual Routine DoMoveCrow();

    // The end-of-turn move: starts DoMoveCrow on the crow and returns.
    void MoveCrow();

    // Right or Left; a hop up or down keeps it.
    Side dir = Side::Left;
    // The visible body, hidden while the crow flies or is hit.
    Ref<GameObject> ObjHide;

protected:
    // How a kind of crow looks as it hops and as it leaves.
    struct HopLook {
        float bodyScale;
        SpawnStringGamePlayingType flight;
        float flightDelay;
    };
    struct LeaveLook {
        bool hitSound;
        CollectBlockType goal;
        SpawnStringGamePlayingType hit;
        SpawnStringGamePlayingType flyAway;
    };

    // Whether the chip may be carried by a crow or eaten by a magical one this turn.
    static bool IsFree(const Chip& chip);
    void FaceBody(float scale);
    Routine Hop(HopLook look);
    Routine Leave(LeaveLook look);

private:
    Routine IdleTurns(std::shared_ptr<AnimationProperty> prop);
};
