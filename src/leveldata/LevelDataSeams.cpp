/*
 * Creates the one shared set of hooks on first use.
 */
#include "leveldata/LevelDataSeams.h"

LevelDataSeams& LevelDataSeams::Instance()
{
    static LevelDataSeams seams;
    return seams;
}
