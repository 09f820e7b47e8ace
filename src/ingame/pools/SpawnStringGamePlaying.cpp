/*
 * Ties each kind of the gameplay pool to its template name and spawns by kind. GetSpawnObject asks
 * for the pool, Get looks the name up in the table, and the pool spawns by that name.
 */
#include "ingame/pools/SpawnStringGamePlaying.h"

#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnNames.h"

namespace {

using Kind = SpawnStringGamePlayingType;

std::map<int, std::string> BuildTable()
{
    SpawnNames names;
    // The only template spelled exactly like its kind; the others cannot be derived from the
    // member name, so a new kind needs its own line here.
    names.Set(Kind::MovableBoardEffect, "MovableBoardEffect");
    names.Set(Kind::BossCursorAppear, "Eff_Boss_stick_appear");
    names.Set(Kind::BossCursor, "Eff_Boss_stick");
    names.Set(Kind::BossAttack, "Eff_witch_hit");
    names.Set(Kind::CrowMove, "Eff_Crow_move");
    names.Set(Kind::CrowBeAttacked, "Eff_Crow_attack");
    names.Set(Kind::CrowRemove, "Eff_Crow_remove");
    names.Set(Kind::MagicalCrowMove, "Eff_MC_move");
    names.Set(Kind::MagicalCrowBeAttacked, "Eff_MC_attack");
    names.Set(Kind::MagicalCrowRemove, "Eff_MC_remove");
    names.Set(Kind::MagicalCrowAttack, "Eff_MC_hit");
    names.Set(Kind::MagicalCrowAttackedBlock, "Eff_MC_magic");
    names.Set(Kind::EffectDiggingCollect, "Effect_Digging_Collect");
    names.Set(Kind::EffectDiggingCollectTreasureG1, "Effect_Digging_Collect_Treasure_G1");
    names.Set(Kind::EffectDiggingCollectTreasureG2, "Effect_Digging_Collect_Treasure_G2");
    names.Set(Kind::EffectDiggingCollectTreasureG3, "Effect_Digging_Collect_Treasure_G3");
    names.Set(Kind::PocketCollect, "Obstacle_Pocket_collect_02");
    return names.Finish({});
}

} // namespace

const std::map<int, std::string>& SpawnStringGamePlaying::dicSpawnStringType()
{
    // Built on the first call and kept until the program ends, so references to its names stay
    // valid.
    static const std::map<int, std::string> table = BuildTable();
    return table;
}

const std::string& SpawnStringGamePlaying::Get(SpawnStringGamePlayingType type)
{
    return SpawnNames::Lookup(dicSpawnStringType(), static_cast<int>(type));
}

Ref<GameObject> SpawnStringGamePlaying::GetSpawnObject(SpawnStringGamePlayingType type)
{
    const Ref<Pool> pool = GamePools::PoolGamePlaying();
    // The pool is tested first, so without one no name is looked up.
    return pool ? pool->Spawn(Get(type)) : Ref<GameObject>{};
}
