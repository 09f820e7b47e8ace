#pragma once

#include "chips/combos/BombMixEffect.h"
#include "engine/audio/AudioSource.h"

#include <array>
#include <utility>
#include <vector>

// A small candy that rolls in a straight line, crushing every cell it enters; meeting another small candy it grows
// into a large candy that rolls on three cells wide. Started by CreateMix with a side, from a small candy on a cell.
class SmallCandyMixEffect : public BombMixEffect {
public:
    static constexpr float slotDropLockTime = 0.2f;

    static void Describe(Fields<SmallCandyMixEffect>& fields);

    virtual Routine CreateMix(Side sideDirection);
    virtual void AfterRollingObjectCreate() {}
    virtual void RemoveEffect();
    virtual void EndRolling();

    bool isAfterEffect = false;
    bool IsPaintedJelly = false;
    Ref<Slot> lastPositionSlot;
    std::vector<Ref<Slot>> listTrampledSlotGravity;
    Ref<GameObject> objMixAddEffect;
    Ref<GameObject> objRollingCandy;
    float RollingMoveDelay = 0.2f;
    AudioSource rollingSound;
    Ref<Slot> startSlot;
    int startSlotX = 0;
    int startSlotY = 0;

protected:
    // Runs the rolling to its end (the stop, the pocket, or the hand-over to a large candy).
    Routine Rolling(Side side);
    void Hold(Slot& cell, bool untilEnd);
    void CrushHere(Slot& cell);

private:
    Routine ChangeLargeCandy(Side side, Ref<Slot> toSlot, Ref<Slot> fromSlot);
    void Stop(Slot* at);
};

// A small rolling candy that hands over to a follow-up chip on the cell where it stops.
class SmallCandyAfterMixEffect : public SmallCandyMixEffect {
public:
    static void Describe(Fields<SmallCandyAfterMixEffect>& fields);

    void OnTakenFromPool() override;
    void RemoveEffect() override;
    void EndRolling() override {}
    virtual Ref<Chip> GetAfterChipEffect() { return {}; }
    Routine AfterEffect();
};

// The large candy, three by three cells around its centre, rolling a band three cells wide.
class LargeCandyMixEffect : public BombMixEffect {
public:
    using EdgeTable = std::vector<std::pair<int, int>>;

    static void Describe(Fields<LargeCandyMixEffect>& fields);

    // The leading edge (cells entered) of a candy of `size` rolling toward `side`, and its trailing edge (cells left).
    static void SetOrderRollingMoveBlock(Side side, int size, EdgeTable& order, EdgeTable& orderMirror);

    Routine Rolling(Side side, Ref<Slot> holdingSlotA, Ref<Slot> holdingSlotB);

    Ref<Slot> holdingSlotA;
    Ref<Slot> holdingSlotB;
    bool IsPaintedJelly = false;
    std::vector<Ref<Slot>> listTrampledSlotGravity;
    Ref<GameObject> objRollingCandy;
    float RollingMoveDelay = 0.2f;
    AudioSource rollingSound;
    int size = 3;
    int startSlotX = 0;
    int startSlotY = 0;

private:
    void CrushAt(int x, int y);
    void Hold(Slot& cell);
    bool AnyPainted(int cx, int cy) const;
};
