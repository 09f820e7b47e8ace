/*
 * Runs the steps one after another, each in a Run of its own, so that an exception in one is
 * recorded and the later ones still run. A new step needs its line here, above PackTrees.
 */
#include "pack/Steps.h"

#include "pack/Step.h"

// tables/*.json -> the resources Table/{Option,EpisodeData,EventEpisodeData,DialogData,DynamicBalance_Suc,...Try}
void PackTables(Pack& pack);
// episodes/ep-NNN/{room.json,*.svg} -> the bundles Android/ep-NNN
void PackEpisodes(Pack& pack);
// images/ep_NNN_*.svg -> images/ep_NNN_*.png
void PackEpisodeImages(Pack& pack);

void PackEverything(Pack& pack)
{
    pack.Run(PackSprites);
    pack.Run(PackSounds);
    pack.Run(PackLevels);
    pack.Run(PackTables);
    pack.Run(PackEpisodes);
    pack.Run(PackEpisodeImages);
    pack.Run(PackTexts);
    pack.Run(PackBuildTexts);

    pack.Run(PackTrees);
}
