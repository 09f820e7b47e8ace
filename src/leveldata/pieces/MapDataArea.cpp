/*
 * Clears an area's effects and tests whether a crushed cell lies inside the area.
 */
#include "leveldata/pieces/MapDataArea.h"

#include "leveldata/LevelDataSeams.h"

#include <utility>

void MapDataArea::ClearEffects()
{
    // The list is already empty when the first effect is despawned.
    for (const Ref<GameObject>& effect : std::exchange(listEffects, {})) {
        if (effect)
            LevelDataSeams::Instance().despawnEffect(effect);
    }
}

void MapDataArea::TriggerIfInside(int slotX, int slotY, int left, int top, int width, int height)
{
    // Rows count upwards: top 5 and height 2 cover rows 5 and 4.
    if (left <= slotX && slotX < left + width && top - height < slotY && slotY <= top)
        isTrigger = true;
}
