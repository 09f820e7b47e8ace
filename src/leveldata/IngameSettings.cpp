/*
 * Builds the single settings object on the first call to Instance and overwrites its tuning values
 * on Reset.
 */
#include "leveldata/IngameSettings.h"

IngameSettings& IngameSettings::Instance()
{
    static IngameSettings settings;
    return settings;
}

void IngameSettings::Reset()
{
    isAutoRelevance = false;
    randomColorInc = {20, 20, 20, 20};
    random5ColorInc = {20, 20, 20, 20, 20};
    relevance_MovePer = {0.7f, 0.4f};
    relevance_MissionPer = 0.5f;
    limitSpecialCount = 3;
}
