/*
 * Writes a sliding area as text, resets it for play and tests crushes against its present place.
 */
#include "leveldata/pieces/MapDataMovingSlot.h"

#include <fmt/core.h>

std::string MapDataMovingSlot::GetJsonFormat() const
{
    // Start (0,3), target (4,3), 3 wide and 2 high give "0343:32".
    return fmt::format("{}{}{}{}:{}{}", startX, startY, targetX, targetY, width, height);
}

void MapDataMovingSlot::InitForGamePlay()
{
    isTrigger = false;
    isMoveReverse = false;
    ClearEffects();
}

void MapDataMovingSlot::CheckTriggerCrushSlot(int slotX, int slotY)
{
    TriggerIfInside(slotX, slotY, isMoveReverse ? targetX : startX, isMoveReverse ? targetY : startY, width, height);
}
