/*
 * Runs a level for as long as the game scene is shown. OnSceneShow sets the frame rate, creates
 * the playing pool and then starts the level through GameMain. OnSceneHideStart takes the board
 * and the pooled objects away, and OnSceneHideEnd destroys the pool objects. When no scene switch
 * is under way, OnStart runs the show routine itself.
 */
#include "shell/scenes/SceneGame.h"

#include "board/BoardManager.h"
#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Pool.h"
#include "ingame/pools/GamePools.h"
#include "leveldata/MapData.h"
#include "match/GameMain.h"
#include "match/MatchSeams.h"
#include "playerdata/PlayerDataManager.h"
#include "shell/GlobalSetting.h"
#include "shell/scenes/SceneControlManager.h"

REGISTER_COMPONENT(SceneGame);

void SceneGame::Describe(Fields<SceneGame>& f)
{
    f.Base<SceneClass>();
    f.Field("ObjPoolGameCharacterEffectHollin", &SceneGame::ObjPoolGameCharacterEffectHollin);
    f.Field("ObjPoolGameCharacterEffectWitch", &SceneGame::ObjPoolGameCharacterEffectWitch);
    f.Field("PrefabGamePlayingPool", &SceneGame::PrefabGamePlayingPool);
}

void SceneGame::OnStart()
{
    // A game scene loaded on its own, as the tools and the tests load it, is shown by nobody else.
    if (!SceneControlManager::Instance()->IsLoadingScene)
        StartRoutine(OnSceneShow());
}

Routine SceneGame::OnSceneShow()
{
    Time::SetTargetFrameRate(GlobalSetting::LOW_FPS);
    if (PrefabGamePlayingPool)
        ObjPoolGamePlaying = Instantiate(PrefabGamePlayingPool, Ref<Transform>{GetTransform()});
    // A hook set in MatchSeams takes over the start completely, and StartProto is then not called.
    if (GameMain::main && MatchSeams::startLevel) {
        MatchSeams::startLevel(*GameMain::main);
    } else if (GameMain::main) {
        // Coming from the map tool, the loaded map object itself is played. Otherwise a level
        // number is passed: the gid of the loaded map, or CurrentLevelNo when there is none, so a
        // player at level 12 with no map loaded gets StartProto(12).
        if (SceneControlManager::Instance()->OldSceneType == SceneType::MapTool && MapData::main)
            GameMain::main->StartProto(MapData::main);
        else
            GameMain::main->StartProto(MapData::main ? MapData::main->gid
                                                     : PlayerDataManager::Instance()->CurrentLevelNo);
    }
    co_await NextFrame{};
}

void SceneGame::OnSceneHideStart()
{
    if (BoardManager::main)
        BoardManager::main->RemoveBoard();
    if (GamePools::IsEnablePoolGameEffect())
        GamePools::PoolGameEffect()->DespawnAll();
    if (GamePools::IsEnablePoolGameBlocks())
        GamePools::PoolGameBlocks()->DespawnAll();
}

void SceneGame::OnSceneHideEnd()
{
    // References that were never filled are skipped.
    for (const Ref<GameObject>& pool :
         {ObjPoolGamePlaying, ObjPoolGameCharacterEffectHollin, ObjPoolGameCharacterEffectWitch})
        if (pool)
            Destroy(Ref<Entity>{*pool});
}
