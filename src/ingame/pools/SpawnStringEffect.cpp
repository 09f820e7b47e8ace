/*
 * Gives each effect kind its template name and spawns it from the pool "GameEffect". The table of
 * names is built on the first lookup; the spawn methods choose a kind and end in
 * GetSpawnEffectObject, which fetches the name and hands it to the pool. A kind comes from a run
 * of six colours, from a pair of a normal and a colourless piece, or stands alone. Where a
 * colourless piece exists, the server table's flag is read at each spawn, so a change of it shows
 * from the next effect on.
 */
#include "ingame/pools/SpawnStringEffect.h"

#include "ingame/pools/GamePools.h"
#include "ingame/pools/SpawnNames.h"
#include "playerdata/tables/ServerDataTable.h"

#include <optional>

namespace {

using Kind = SpawnStringEffectType;

// CountOf counts spaces and adds one, so a doubled or trailing space in the list throws the count
// off just as a missing name does.
static_assert(SpawnNames::CountOf(EnumNames(Kind{})) == static_cast<std::size_t>(Kind::Count));

std::map<int, std::string> BuildTable()
{
    // Each run claims six numbers in a row from its red kind. The enum must therefore keep the
    // kinds of a run together, in the order red, orange, yellow, green, blue, purple, or templates
    // would be asked for in the wrong colour.
    SpawnNames names;
    names.Run(Kind::SimpleChipCrushRed, "EffSimpleRemove");
    // With true the number six above the red kind is named as well, here "EffBombRemoveNC".
    // BombCrushNonColor gets that name only by standing right after the purple kind in the enum.
    names.Run(Kind::BombCrushRed, "EffBombRemove", true);
    names.Run(Kind::HBombCrushRed, "EffHBombRemove", true);
    names.Run(Kind::VBombCrushRed, "EffVBombRemove", true);
    names.Set(Kind::RainbowThrow, "EffRainbowThrow");
    names.Set(Kind::BombBombMixCrush, "EffBombBombMix");
    names.Set(Kind::HBombBombMixCrush, "EffHBombBombMix");
    names.Set(Kind::VBombBombMixCrush, "EffVBombBombMix");
    names.Set(Kind::HVBombMixCrush, "EffHVBombMix");
    names.Set(Kind::RainbowRainbowMixRemove, "EffRainbowRainbowMixRemove");
    names.Set(Kind::CandyCrush, "EffCandyRemoveNC");
    // The jam runs put the colour in the middle: "Eff_jam_red_attack" for shooting and
    // "Eff_jam_red_damage" for spreading.
    names.RunWords(Kind::JamShootRed, "Eff_jam_", SpawnNames::kLowerWords, "_attack");
    names.RunWords(Kind::JamSpreadRed, "Eff_jam_", SpawnNames::kLowerWords, "_damage");
    names.Set(Kind::ScoreEffect, "ScoreEffect");
    names.Set(Kind::BringDownEffectLight, "Eff_bd_light");
    names.Set(Kind::BringDownEffectSwallowBag, "Obstacle_bd_bag");
    names.Set(Kind::BringDownEffectTrail, "Eff_bd_taillight");
    names.Set(Kind::BringDownUIEffectDecrease, "Eff_Collect_Obastacle");
    // These runs use the capitalised words and no tail, from "Eff_Collect_Red" to
    // "Eff_Collect_Purple"; the block run differs only in its stem.
    names.RunWords(Kind::CandyCollectTailRed, "Eff_Collect_", SpawnNames::kWords);
    names.RunWords(Kind::CandyCollectTailBlockRed, "Eff_Collect_block_", SpawnNames::kWords);
    names.Set(Kind::CollectMakeRainbowBlock, "CollectMakeSpecialRainbowBlock");
    names.Set(Kind::TextEffect5Move, "Eff_txt_5move");
    names.Set(Kind::TextEffectShuffle, "Eff_txt_shuffle");
    names.Set(Kind::JellyLayerMake, "Eff_Jam_make");
    names.Set(Kind::CollectBonusReward, "Eff_gauge_item");
    names.Set(Kind::SuccessBuyMove, "Eff_Success_Buy_Move");
    names.Set(Kind::SuccessBuyMagicHammer, "Eff_Success_Buy_magic_hammer");
    names.Set(Kind::SuccessBuyCandyPack, "Eff_Success_Buy_candy_pack");
    names.Set(Kind::SuccessBuyBoosterHBomb, "Eff_Success_Buy_H_Bomb");
    names.Set(Kind::SuccessBuyBoosterVBomb, "Eff_Success_Buy_V_Bomb");
    names.Set(Kind::TextEffectAddStuffs, "Eff_text_add_stuffs");
    names.Set(Kind::UIEffectAddMove, "Eff_move_booster");
    names.Set(Kind::RainbowIdleAnimation, "Eff_Rainbow_idle");
    names.Set(Kind::PiggyBankJewelTing, "PiggyBankJewelTing_Fx");
    names.Set(Kind::CombEffectSwallowBag, "Obstacle_Comb_bag");
    names.Set(Kind::LibStickSwallowBag, "Obstacle_LibStick_bag");
    // The colourless mixes are single kinds rather than the seventh of a run, so each is named on
    // its own.
    names.Set(Kind::HVBombMixNCCrush, "EffHVBombMixNC");
    names.Set(Kind::VBombBombMixNCCrush, "EffVBombBombMixNC");
    names.Set(Kind::HBombBombMixNCCrush, "EffHBombBombMixNC");
    names.Set(Kind::BombBombMixNCCrush, "EffBombBombMixNC");
    names.Set(Kind::MixMakeEffect, "EffMixMakeNC");
    names.Set(Kind::SmallSmallMixNCCrush, "EffCandyRemoveMixNC");
    // Every other kind's template bears the kind's own name (the flight of a made small candy to its goal is
    // "CollectMakeCandyBlock").
    return names.Finish(EnumNames(Kind{}));
}

Ref<GameObject> Spawn(Kind kind)
{
    return SpawnStringEffect::GetSpawnEffectObject(kind);
}

// The id must be 0 to 5, as it is added unchecked: JamShootRed with id 3 gives the kind named
// "Eff_jam_green_attack". An id of 6 would land on whatever kind follows the purple one. Without a
// colourless kind the server table is not asked at all.
Ref<GameObject> SpawnColoured(Kind first, int chipID, std::optional<Kind> colourless = std::nullopt)
{
    if (colourless && ServerDataTable::Instance()->IsSpecialIlexColorAbled)
        return Spawn(*colourless);
    return Spawn(static_cast<Kind>(static_cast<int>(first) + chipID));
}

// A kind drawn in one colour whatever the chip's, with its colourless piece for the one-colour mode.
Ref<GameObject> SpawnUncoloured(Kind kind, Kind colourless)
{
    return Spawn(ServerDataTable::Instance()->IsSpecialIlexColorAbled ? colourless : kind);
}

} // namespace

const std::map<int, std::string>& SpawnStringEffect::dicSpawnStringType()
{
    // A function-local static is built once, on the first call, and later calls share it. Names
    // therefore cannot change during a run.
    static const std::map<int, std::string> table = BuildTable();
    return table;
}

const std::string& SpawnStringEffect::Get(SpawnStringEffectType type)
{
    // A number outside the table gives the empty name, which GetSpawnEffectObject passes on to the
    // pool like any other.
    return SpawnNames::Lookup(dicSpawnStringType(), static_cast<int>(type));
}

Ref<GameObject> SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType type)
{
    // Needs the game-pool scene, since the pool's handle throws without it. This is the one place
    // here that touches the pool.
    return GamePools::PoolGameEffect()->Spawn(Get(type));
}

Ref<GameObject> SpawnStringEffect::GetSpawnEffectObjectSimpleChipCrush(int chipID)
{
    return SpawnColoured(Kind::SimpleChipCrushRed, chipID);
}

Ref<GameObject> SpawnStringEffect::GetSpawnEffectObjectSimpleBombCrush(int chipID)
{
    return SpawnColoured(Kind::BombCrushRed, chipID, Kind::BombCrushNonColor);
}

Ref<GameObject> SpawnStringEffect::GetSpawnEffectObjectHBombCrush(int chipID)
{
    return SpawnColoured(Kind::HBombCrushRed, chipID, Kind::HBombCrushNonColor);
}

Ref<GameObject> SpawnStringEffect::GetSpawnEffectObjectVBombCrush(int chipID)
{
    return SpawnColoured(Kind::VBombCrushRed, chipID, Kind::VBombCrushNonColor);
}

// The id plays no part: one template serves all colours, and the one-colour mode does not change
// it.
Ref<GameObject> SpawnStringEffect::GetSpawnEffectObjectRainbowThrow(int /*chipID*/)
{
    return Spawn(Kind::RainbowThrow);
}

// The mode alone decides here, not the id: "EffHBombBombMix" normally, "EffHBombBombMixNC" with
// the flag on. The next two mixes work the same way.
Ref<GameObject> SpawnStringEffect::GetSpawnEffectObjectHBombBombMixCrush(int /*chipID*/)
{
    return SpawnUncoloured(Kind::HBombBombMixCrush, Kind::HBombBombMixNCCrush);
}

Ref<GameObject> SpawnStringEffect::GetSpawnEffectObjectVBombBombMixCrush(int /*chipID*/)
{
    return SpawnUncoloured(Kind::VBombBombMixCrush, Kind::VBombBombMixNCCrush);
}

Ref<GameObject> SpawnStringEffect::GetSpawnEffectObjectHVBombMixCrush(int /*chipID*/)
{
    return SpawnUncoloured(Kind::HVBombMixCrush, Kind::HVBombMixNCCrush);
}

Ref<GameObject> SpawnStringEffect::GetSpawnEffectObjectJamShoot(int chipID)
{
    // No colourless kind is passed, so jam keeps the chip's colour in the one-colour mode too.
    return SpawnColoured(Kind::JamShootRed, chipID);
}

Ref<GameObject> SpawnStringEffect::GetSpawnEffectObjectJamSpread(int chipID)
{
    return SpawnColoured(Kind::JamSpreadRed, chipID);
}

Ref<GameObject> SpawnStringEffect::GetSpawnEffectObjectBringDownSwallow()
{
    return Spawn(Kind::BringDownEffectSwallowBag);
}

// BuildTable sets no names for the small candy's mix runs, so Finish gives them their member
// names. Renaming such a kind in the list would thus ask the pool for another template.
Ref<GameObject> SpawnStringEffect::GetSpawnEffectObjectSmallCandyHVMixMake(int chipID)
{
    return SpawnColoured(Kind::SmallCandyHVMixMakeRed, chipID);
}

Ref<GameObject> SpawnStringEffect::GetSpawnEffectObjectSmallCandyHVMixRemove(int chipID)
{
    return SpawnColoured(Kind::SmallCandyHVMixRemoveRed, chipID);
}

Ref<GameObject> SpawnStringEffect::GetSpawnEffectObjectSmallCandyHVMixLine(int chipID)
{
    return SpawnColoured(Kind::SmallCandyHVMixLineRed, chipID);
}

Ref<GameObject> SpawnStringEffect::GetSpawnEffectObjectSmallCandyBombMixMake(int chipID)
{
    return SpawnColoured(Kind::SmallCandyBombMixMakeRed, chipID);
}

// The small-candy mixes follow the chip's colour in either mode, unlike the bomb crushes above.
Ref<GameObject> SpawnStringEffect::GetSpawnEffectObjectSmallCandyBombMixRemove(int chipID)
{
    return SpawnColoured(Kind::SmallCandyBombMixRemoveRed, chipID);
}

Ref<GameObject> SpawnStringEffect::GetSpawnEffectObjectSmallCandyBombMixLine(int chipID)
{
    // 77 is the colourless remove piece; the line pieces follow it.
    return SpawnColoured(Kind::SmallCandyBombMixLineRed, chipID);
}
