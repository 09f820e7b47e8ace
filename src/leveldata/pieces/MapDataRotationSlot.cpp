/*
 * Writes a turning square as text, resets it and tests crushes against it.
 */
#include "leveldata/pieces/MapDataRotationSlot.h"

#include <fmt/core.h>

std::string MapDataRotationSlot::GetJsonFormat() const
{
    return fmt::format("{}{}:{}{}", centerX, centerY, size, isClockwork ? 'C' : 'R');
}

void MapDataRotationSlot::InitForGamePlay()
{
    isTrigger = false;
    ClearEffects();
}

void MapDataRotationSlot::CheckTriggerCrushSlot(int slotX, int slotY)
{
    // With centre (4,4), size 3 covers columns and rows 3 to 5; size 2 with isGrid covers 3 to 4.
    TriggerIfInside(slotX, slotY, centerX - size / 2, centerY + size / 2 - (isGrid ? 1 : 0), size, size);
}
