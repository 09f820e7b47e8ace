#include "ingame/pools/GamePoolLoader.h"

#include "engine/scene/Fields.h"
#include "engine/scene/Scenes.h"
#include "ingame/pools/GamePools.h"
#include "playerdata/PlayerDataManager.h"

REGISTER_COMPONENT(GamePoolLoader);

void GamePoolLoader::OnCreate()
{
    if (!GamePools::IsEnablePoolGameBlocks() || !GamePools::IsEnablePoolGameEffect())
        Scenes::LoadNow(kScene);
    // The level reads the player's boosters and the level tables as it starts; a game that opens on this scene has
    // not loaded them yet.
    PlayerDataManager::Instance();
}
