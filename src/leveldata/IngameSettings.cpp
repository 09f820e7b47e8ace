#include "leveldata/IngameSettings.h"

IngameSettings& IngameSettings::Instance()
{
    static IngameSettings settings;
    return settings;
}
