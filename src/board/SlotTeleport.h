#pragma once

#include "engine/scene/Component.h"
#include "leveldata/int2.h"

class Slot;
template <class T>
class Fields;

// A teleport cell: every chip that comes to rest on it is sent to one fixed target cell, as soon as the target is
// free, no sooner than `delay` after the last one. The board builder adds it to the cells whose level value names a
// target; a target that names no cell leaves it inactive. A blocker on the cell stops it.
class SlotTeleport final : public Component {
public:
    static void Describe(Fields<SlotTeleport>& fields);
    // Targets count along rows of twelve from 1 at (0, 0), whatever the board's own width.
    static int2 ConvertIDtoPosition(int teleportID);

    void OnStart() override;
    void OnFrame() override;

    void Initialize();

    float delay = 0.15f;
    float lastTime = -10.f;
    Ref<Slot> slot;
    Ref<Slot> target;
    int targetID = 0;
};
