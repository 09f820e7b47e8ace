#include "pack/Steps.h"

#include "pack/Step.h"

void PackEverything(Pack& pack)
{
    pack.Run(PackSprites);
    pack.Run(PackSounds);
    pack.Run(PackLevels);
    pack.Run(PackTexts);
    pack.Run(PackBuildTexts);

    pack.Run(PackTrees);
}
