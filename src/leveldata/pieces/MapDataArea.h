#pragma once

#include "engine/scene/Ref.h"

#include <vector>

class GameObject;

// What moving and rotating areas share: a crush inside one triggers it for the turn, and it shows effects meanwhile.
class MapDataArea {
public:
    // Returns the effects that still exist to their pool.
    void ClearEffects();
    void TurnStartGamePlay() { isTrigger = false; }
    bool IsTriggerOnGamePlay() const { return isTrigger; }

    bool isTrigger = false;
    std::vector<Ref<GameObject>> listEffects;

protected:
    // An area extends right and down from its top left cell.
    void TriggerIfInside(int slotX, int slotY, int left, int top, int width, int height);
};
