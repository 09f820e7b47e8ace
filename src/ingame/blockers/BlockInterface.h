#pragma once

#include "ingame/animation/AnimationObject.h"
#include "leveldata/IBlockType.h"

class Slot;

// The base of every obstacle that stands on a board cell. Its cell holds it as the cell's blocker, and the board
// writes its level code into the board data. Each kind decides how many hits it takes and what a hit does; the base
// holds what they share: the tie to the cell, the answers that boosters and neighbours read, the delayed clean-up of
// a removal and the ready copy of the kind's crush effect. It lives from the board's build, or from the moment
// another blocker makes it, until its kind removes it or the board goes.
class BlockInterface : public AnimationObject {
public:
    static void Describe(Fields<BlockInterface>& f);

    virtual bool EnableBoosterHammer() const = 0;
    virtual bool EnableBoosterCandyCrane() const = 0;
    virtual bool EnableBoosterCandyPack() const = 0;
    // Once, after `slot` is set and the blocker stands on its cell.
    virtual void Initialize() = 0;
    // One hit. `fromCrushId` is the colour id of what crushed, -1 when it has none; `subId` a second colour or -1.
    virtual void BlockCrush(int fromCrushId, int subId) = 0;
    // Whether the crush of a straight neighbour hits it.
    virtual bool CanBeCrushedByNearSlot() = 0;

    // Pre-warms one copy of the crush effect in "GamePlaying" while the first board is built.
    void OnCreate() override;
    void OnReturnedToPool() override;

    // After the blockers' drop delay, marks the blocker as going and clears its code from the board data. It neither
    // takes the blocker off its cell nor destroys it: the kind does both.
    void Crush();
    // A copy of the crush effect from "GamePlaying"; nothing without a crush template or a pool.
    Ref<GameObject> GetCrushPoolObject();
    void DespawnCrushPoolObject(Ref<GameObject> despawnObj, float despawnTime);

    IBlockType blockType = IBlockType::None;
    // `level` is the stage of a kind with several (a crunky's hits left, a dig block's layers); 0 for the others.
    int level = 0;
    bool destroying = false;
    Ref<GameObject> PrefabCrushPoolObject;
    Ref<Slot> slot;

protected:
    // A kind takes at most one hit for each board event, and none in the event that made it. Initialize calls
    // RememberEvent; a hit goes on only when AcceptHit answers true.
    void RememberEvent();
    bool AcceptHit();
    // The rule of the kinds that lose one level for each board event: the level goes down with the animator's
    // "SetLevelDown" and a crack. True once, at the hit that takes the last level, when the blocker starts to go.
    bool LoseLevel(Animator* changeAnimator);
    // After the blockers' drop delay the cell takes its gravity back and lets go of the blocker, which is destroyed.
    Routine FreeCellAfterDrop();

    int eventCountBorn = -1;

private:
    Routine DelayedCrush();
};
