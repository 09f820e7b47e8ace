#pragma once

#include "engine/scene/GameObject.h"

#include <map>
#include <string>

// The pieces of the pool "GamePlaying": what blockers, crows, digging and pockets play, and the moving board areas.
enum class SpawnStringGamePlayingType {
    MovableBoardEffect,
    BossCursorAppear,
    BossCursor,
    BossAttack,
    CrowMove,
    CrowBeAttacked,
    CrowRemove,
    MagicalCrowMove,
    MagicalCrowBeAttacked,
    MagicalCrowRemove,
    MagicalCrowAttack,
    MagicalCrowAttackedBlock,
    EffectDiggingCollect,
    EffectDiggingCollectTreasureG1,
    EffectDiggingCollectTreasureG2,
    EffectDiggingCollectTreasureG3,
    PocketCollect,
    Count,
};

class SpawnStringGamePlaying final {
public:
    static const std::string& Get(SpawnStringGamePlayingType type);
    // Nothing while the pool is not loaded, or for a name that it does not know.
    static Ref<GameObject> GetSpawnObject(SpawnStringGamePlayingType type);

    static const std::map<int, std::string>& dicSpawnStringType();
};
