/*
 * Turns a block kind into a template name and spawns that template from the pool "Blocks". The
 * name table is built on the first lookup and kept. Spawns by colour add the chip's colour id to
 * the red kind of a run, or take the run's colourless kind in the one-colour mode. This arithmetic
 * and the table both rest on the order of the enum, so a kind moved there must move in the list of
 * names too.
 */
#include "ingame/pools/SpawnStringBlock.h"

#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnNames.h"
#include "playerdata/tables/ServerDataTable.h"

namespace {

using Kind = SpawnStringBlockType;

// Compares counts only: a kind added without its name stops the build, but two names in the wrong
// order do not.
static_assert(SpawnNames::CountOf(EnumNames(Kind{})) == static_cast<std::size_t>(Kind::Count));

std::map<int, std::string> BuildTable()
{
    // Names set here win, as Finish fills only the numbers still empty: HorseRed becomes
    // "Eff_Horse_R", while CombChip keeps its member name.
    SpawnNames names;
    names.Run(Kind::SimpleBlockRed, "EffSimple");
    // With true a seventh name follows the six colours: BombRed is 6, so 6 to 11 become "EffBombR"
    // to "EffBombP" and 12 "EffBombNC".
    names.Run(Kind::BombRed, "EffBomb", true);
    names.Run(Kind::HBombRed, "EffHBomb", true);
    names.Run(Kind::VBombRed, "EffVBomb", true);
    names.Set(Kind::RainbowBomb, "EffRainbow");
    names.Set(Kind::RainbowBombUse, "EffRainbowUse");
    names.Set(Kind::SmallCandy, "EffCandyNC");
    names.Run(Kind::BombMakeRed, "EffBombMake", true);
    names.Run(Kind::HBombMakeRed, "EffHBombMake", true);
    names.Run(Kind::VBombMakeRed, "EffVBombMake", true);
    names.Set(Kind::SmallCandyMake, "EffCandyMakeNC");
    names.Set(Kind::RainbowBombMake, "EffRainbowMake");
    names.Set(Kind::RainbowRainbowMixMake, "EffRainbowRainbowMixMake");
    names.Run(Kind::HorseRed, "Eff_Horse_");
    // Every other kind's template bears the kind's own name.
    return names.Finish(EnumNames(Kind{}));
}

bool OneColourMode()
{
    return ServerDataTable::Instance()->IsSpecialIlexColorAbled;
}

// The id is not checked. VBombRed is 20, so id 3 gives 23, VBombGreen; but SimpleBlockRed with id
// 6 would give BombRed. An empty `colourless` keeps the colour in either mode.
Ref<GameObject> SpawnColoured(Kind first, int chipID, std::optional<Kind> colourless)
{
    if (colourless && OneColourMode())
        return SpawnStringBlock::GetSpawnBlockObject(*colourless);
    return SpawnStringBlock::GetSpawnBlockObject(static_cast<Kind>(static_cast<int>(first) + chipID));
}

} // namespace

const std::map<int, std::string>& SpawnStringBlock::dicSpawnStringType()
{
    static const std::map<int, std::string> table = BuildTable();
    return table;
}

// The reference points at a static string, in the table or the shared empty one, so it outlives
// the call.
const std::string& SpawnStringBlock::Get(SpawnStringBlockType type)
{
    return SpawnNames::Lookup(dicSpawnStringType(), static_cast<int>(type));
}

Ref<GameObject> SpawnStringBlock::GetSpawnBlockObject(SpawnStringBlockType type)
{
    // The game-pool scene must be loaded by now; GamePoolLoader sees to that in its OnCreate.
    return GamePools::PoolGameBlocks()->Spawn(Get(type));
}

Ref<GameObject> SpawnStringBlock::GetSpawnBlockObjectSimpleChip(int chipID)
{
    return SpawnColoured(Kind::SimpleBlockRed, chipID, std::nullopt);
}

Ref<GameObject> SpawnStringBlock::GetSpawnBlockObjectSimpleBomb(int chipID)
{
    return SpawnColoured(Kind::BombRed, chipID, Kind::BombNonColor);
}

Ref<GameObject> SpawnStringBlock::GetSpawnBlockObjectHBomb(int chipID)
{
    return SpawnColoured(Kind::HBombRed, chipID, Kind::HBombNonColor);
}

Ref<GameObject> SpawnStringBlock::GetSpawnBlockObjectVBomb(int chipID)
{
    return SpawnColoured(Kind::VBombRed, chipID, Kind::VBombNonColor);
}

Ref<GameObject> SpawnStringBlock::GetSpawnBlockObjectPlusMoveChip(int chipID)
{
    return SpawnColoured(Kind::PlusMoveChipRed, chipID, std::nullopt);
}

Ref<GameObject> SpawnStringBlock::GetSpawnBlockObjectBombMake(int chipID)
{
    return SpawnColoured(Kind::BombMakeRed, chipID, Kind::BombMakeNonColor);
}

Ref<GameObject> SpawnStringBlock::GetSpawnBlockObjectHBombMake(int chipID)
{
    return SpawnColoured(Kind::HBombMakeRed, chipID, Kind::HBombMakeNonColor);
}

Ref<GameObject> SpawnStringBlock::GetSpawnBlockObjectVBombMake(int chipID)
{
    return SpawnColoured(Kind::VBombMakeRed, chipID, Kind::VBombMakeNonColor);
}

Ref<GameObject> SpawnStringBlock::GetSpawnBlockObjectBringDown()
{
    return GetSpawnBlockObject(Kind::BringDownObjectBag);
}

Ref<GameObject> SpawnStringBlock::GetSpawnBlockObjectComb()
{
    return GetSpawnBlockObject(Kind::CombChip);
}

Ref<GameObject> SpawnStringBlock::GetSpawnBlockObjectHorse(int chipID)
{
    // Horses have no colourless kind, so the id picks the colour in the one-colour mode as well.
    return SpawnColoured(Kind::HorseRed, chipID, std::nullopt);
}

Ref<GameObject> SpawnStringBlock::GetSpawnBlockObjectClock()
{
    return GetSpawnBlockObject(Kind::ClockChip);
}
