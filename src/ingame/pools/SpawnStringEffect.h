/*
 * Gives every effect piece of a level a number and a name, and declares the static calls that turn
 * either into a spawned object. A caller such as ScoreEffect::SetScoreEffect passes a kind, tests
 * the returned Ref for null and only then places the piece. The enum and the string in EnumNames
 * run in parallel, so a kind is added, moved or removed in both at the same position. Most
 * coloured families are runs of six in the order of colour ids 0 to 5: red, orange, yellow, green,
 * blue, purple. The class declares no data members, so its calls need no instance.
 */
#pragma once

#include "engine/scene/GameObject.h"

#include <map>
#include <string>
#include <string_view>

// The pieces of the pool "GameEffect": crush, collect, text and purchase effects of a level, and floating scores.
enum class SpawnStringEffectType {
    // Red is colour 0, so within a run the kind is the family's Red value plus the colour id:
    // green, id 3, is 0 + 3 here. The id has to lie in 0..5, because 6 already lands on
    // BombCrushRed, a piece of another family.
    SimpleChipCrushRed,
    SimpleChipCrushOrange,
    SimpleChipCrushYellow,
    SimpleChipCrushGreen,
    SimpleChipCrushBlue,
    SimpleChipCrushPurple,
    // Values 6 to 11 for the colours; blue, id 4, is 6 + 4 = 10.
    BombCrushRed,
    BombCrushOrange,
    BombCrushYellow,
    BombCrushGreen,
    BombCrushBlue,
    BombCrushPurple,
    // Value 12, directly after purple. The colourless member makes this family seven long, so the
    // next one starts at 13 rather than 12.
    BombCrushNonColor,
    HBombCrushRed,
    HBombCrushOrange,
    HBombCrushYellow,
    HBombCrushGreen,
    HBombCrushBlue,
    HBombCrushPurple,
    HBombCrushNonColor,
    VBombCrushRed,
    VBombCrushOrange,
    VBombCrushYellow,
    VBombCrushGreen,
    VBombCrushBlue,
    VBombCrushPurple,
    VBombCrushNonColor,
    // From here to LargeCandyCrush the kinds are single pieces, not colour runs; adding a colour
    // id to one of them would reach an unrelated kind, for example 27 + 1 is BombBombMixCrush.
    RainbowThrow,
    BombBombMixCrush,
    HBombBombMixCrush,
    VBombBombMixCrush,
    HVBombMixCrush,
    RainbowRainbowMixRemove,
    CandyCrush,
    LargeCandyCrush,
    // The shoot run starts at 35 and the spread run at 41, so a shoot piece and its spread piece
    // of the same colour are 6 apart: yellow is 37 and 43.
    JamShootRed,
    JamShootOrange,
    JamShootYellow,
    JamShootGreen,
    JamShootBlue,
    JamShootPurple,
    JamSpreadRed,
    JamSpreadOrange,
    JamSpreadYellow,
    JamSpreadGreen,
    JamSpreadBlue,
    JamSpreadPurple,
    // Make, remove and line runs start at 47, 53 and 59, a steady step of 6 for the same colour.
    SmallCandyHVMixMakeRed,
    SmallCandyHVMixMakeOrange,
    SmallCandyHVMixMakeYellow,
    SmallCandyHVMixMakeGreen,
    SmallCandyHVMixMakeBlue,
    SmallCandyHVMixMakePurple,
    SmallCandyHVMixRemoveRed,
    SmallCandyHVMixRemoveOrange,
    SmallCandyHVMixRemoveYellow,
    SmallCandyHVMixRemoveGreen,
    SmallCandyHVMixRemoveBlue,
    SmallCandyHVMixRemovePurple,
    SmallCandyHVMixLineRed,
    SmallCandyHVMixLineOrange,
    SmallCandyHVMixLineYellow,
    SmallCandyHVMixLineGreen,
    SmallCandyHVMixLineBlue,
    SmallCandyHVMixLinePurple,
    SmallCandyBombMixMakeRed,
    SmallCandyBombMixMakeOrange,
    SmallCandyBombMixMakeYellow,
    SmallCandyBombMixMakeGreen,
    SmallCandyBombMixMakeBlue,
    SmallCandyBombMixMakePurple,
    SmallCandyBombMixRemoveRed,
    SmallCandyBombMixRemoveOrange,
    SmallCandyBombMixRemoveYellow,
    SmallCandyBombMixRemoveGreen,
    SmallCandyBombMixRemoveBlue,
    SmallCandyBombMixRemovePurple,
    // Value 77. It pushes the line run of this mix to 78, so remove and line pieces of one colour
    // are 7 apart here, while in the HV mix they are 6 apart.
    SmallCandyBombMixRemoveNonColor,
    SmallCandyBombMixLineRed,
    SmallCandyBombMixLineOrange,
    SmallCandyBombMixLineYellow,
    SmallCandyBombMixLineGreen,
    SmallCandyBombMixLineBlue,
    SmallCandyBombMixLinePurple,
    // The piece that ScoreEffect::SetScoreEffect spawns. Its object has to carry a ScoreEffect
    // component, or it is placed and given back without a number being set on it.
    ScoreEffect,
    BringDownEffectLight,
    BringDownEffectSwallowBag,
    BringDownEffectTrail,
    BringDownUIEffectDecrease,
    RescueFriendCrush,
    RescueFriendCollect,
    FillingSweetMilk,
    FillingSweetMilkDiagonal,
    // Tails start at 93 and their block variants at 99, so the block variant of a colour is its
    // tail plus 6.
    CandyCollectTailRed,
    CandyCollectTailOrange,
    CandyCollectTailYellow,
    CandyCollectTailGreen,
    CandyCollectTailBlue,
    CandyCollectTailPurple,
    CandyCollectTailBlockRed,
    CandyCollectTailBlockOrange,
    CandyCollectTailBlockYellow,
    CandyCollectTailBlockGreen,
    CandyCollectTailBlockBlue,
    CandyCollectTailBlockPurple,
    CollectMakeCandyBlock,
    CollectMakeRainbowBlock,
    TextEffect5Move,
    TextEffectShuffle,
    TextEffectSweetParty,
    JellyLayerMake,
    PastryBagAction,
    PastryBagDamaged,
    PastryBagCrushed,
    ThrowingChocolateDrop,
    ChocolateJailMake,
    ChameleonChipIdle,
    ChameleonChipAction,
    CollectBonusReward,
    RemoveRibbonHV,
    RemoveRibbonCorner,
    RemoveRibbonCornerReverse,
    RemoveRibbonEdge,
    RemoveRibbonStart,
    RemoveRibbonEnd,
    RemoveRibbonRolling,
    RemoveRibbonRollingEnd,
    RemoveKnotHP1,
    RemoveKnotHP2,
    RemoveKnotHP3,
    // The HP kinds are 130, 131 and 132, and the two Finish kinds follow at 133 and 134. A Finish
    // kind is therefore its HP kind plus 2, for HP2 and HP3 only; HP1 has none, and 130 + 2 is
    // RemoveClothButtonHP3.
    RemoveClothButtonHP1,
    RemoveClothButtonHP2,
    RemoveClothButtonHP3,
    RemoveClothButtonHP2Finish,
    RemoveClothButtonHP3Finish,
    RemoveYarn,
    SuccessBuyMove,
    SuccessBuyMagicHammer,
    SuccessBuyCandyCrane,
    SuccessBuyCandyPack,
    SuccessBuyLife,
    SuccessBuyBoosterHBomb,
    SuccessBuyBoosterVBomb,
    TextEffectAddStuffs,
    UIEffectAddMove,
    DecreaseOneLife,
    RainbowIdleAnimation,
    PastryBagStunStart,
    PastryBagStunLoop,
    PastryBagStunEnd,
    TextEffectItemShuffle,
    TextEffectItemShuffle2,
    TextEffectItemShuffle3,
    GetOCCToken,
    GreenSlimeParentBreed,
    GreenSlimePop,
    // Sides run T, B, R, L, at 156 to 159 for the start and 160 to 163 for the end, so the end
    // piece of a side is its start piece plus 4. This is not the order of DropDirection, so a
    // direction has to be mapped by a switch or table, not cast and added.
    GreenSlimeBreedingStartT,
    GreenSlimeBreedingStartB,
    GreenSlimeBreedingStartR,
    GreenSlimeBreedingStartL,
    GreenSlimeBreedingEndT,
    GreenSlimeBreedingEndB,
    GreenSlimeBreedingEndR,
    GreenSlimeBreedingEndL,
    GreenSlimeParentDeathStart,
    GreenSlimeParentDeathLoop,
    GreenSlimeParentStunStart,
    GreenSlimeParentStunLoop,
    GreenSlimeParentStunEnd,
    PocketCollectFinish,
    // The same side order as the slime's: top 170, bottom 171, right 172, left 173.
    PocketGoalInTop,
    PocketGoalInBottom,
    PocketGoalInRight,
    PocketGoalInLeft,
    PiggyBankJewelTing,
    CombEffectSwallowBag,
    LibStickSwallowBag,
    // The four NC mixes stand in the reverse order of the plain ones at 28 to 31: HV is 31 and
    // 177, while BombBomb is 28 and 180. No fixed offset leads from a plain mix to its NC piece.
    HVBombMixNCCrush,
    VBombBombMixNCCrush,
    HBombBombMixNCCrush,
    BombBombMixNCCrush,
    MixMakeEffect,
    SmallSmallMixNCCrush,
    // Equals the number of kinds, 183, as long as it stays last and no member is given an explicit
    // value. It is not a piece and has no word in EnumNames.
    Count,
};

// The kinds' member names, in order: the template name of each kind that has none of its own.
constexpr std::string_view EnumNames(SpawnStringEffectType)
{
    // Adjacent literals join into one string, so the space that closes each line separates two
    // names; without it the last name of a line and the first of the next would merge and shift
    // every later name by one. The parameter is unnamed because only its type matters: it selects
    // this overload among the EnumNames functions of other enums.
    return "SimpleChipCrushRed SimpleChipCrushOrange SimpleChipCrushYellow SimpleChipCrushGreen "
           "SimpleChipCrushBlue SimpleChipCrushPurple BombCrushRed BombCrushOrange BombCrushYellow "
           "BombCrushGreen BombCrushBlue BombCrushPurple BombCrushNonColor HBombCrushRed HBombCrushOrange "
           "HBombCrushYellow HBombCrushGreen HBombCrushBlue HBombCrushPurple HBombCrushNonColor VBombCrushRed "
           "VBombCrushOrange VBombCrushYellow VBombCrushGreen VBombCrushBlue VBombCrushPurple "
           "VBombCrushNonColor RainbowThrow BombBombMixCrush HBombBombMixCrush VBombBombMixCrush HVBombMixCrush "
           "RainbowRainbowMixRemove CandyCrush LargeCandyCrush JamShootRed JamShootOrange JamShootYellow "
           "JamShootGreen JamShootBlue JamShootPurple JamSpreadRed JamSpreadOrange JamSpreadYellow "
           "JamSpreadGreen JamSpreadBlue JamSpreadPurple SmallCandyHVMixMakeRed SmallCandyHVMixMakeOrange "
           "SmallCandyHVMixMakeYellow SmallCandyHVMixMakeGreen SmallCandyHVMixMakeBlue "
           "SmallCandyHVMixMakePurple SmallCandyHVMixRemoveRed SmallCandyHVMixRemoveOrange "
           "SmallCandyHVMixRemoveYellow SmallCandyHVMixRemoveGreen SmallCandyHVMixRemoveBlue "
           "SmallCandyHVMixRemovePurple SmallCandyHVMixLineRed SmallCandyHVMixLineOrange "
           "SmallCandyHVMixLineYellow SmallCandyHVMixLineGreen SmallCandyHVMixLineBlue "
           "SmallCandyHVMixLinePurple SmallCandyBombMixMakeRed SmallCandyBombMixMakeOrange "
           "SmallCandyBombMixMakeYellow SmallCandyBombMixMakeGreen SmallCandyBombMixMakeBlue "
           "SmallCandyBombMixMakePurple SmallCandyBombMixRemoveRed SmallCandyBombMixRemoveOrange "
           "SmallCandyBombMixRemoveYellow SmallCandyBombMixRemoveGreen SmallCandyBombMixRemoveBlue "
           "SmallCandyBombMixRemovePurple SmallCandyBombMixRemoveNonColor SmallCandyBombMixLineRed "
           "SmallCandyBombMixLineOrange SmallCandyBombMixLineYellow SmallCandyBombMixLineGreen "
           "SmallCandyBombMixLineBlue SmallCandyBombMixLinePurple ScoreEffect BringDownEffectLight "
           "BringDownEffectSwallowBag BringDownEffectTrail BringDownUIEffectDecrease RescueFriendCrush "
           "RescueFriendCollect FillingSweetMilk FillingSweetMilkDiagonal CandyCollectTailRed "
           "CandyCollectTailOrange CandyCollectTailYellow CandyCollectTailGreen CandyCollectTailBlue "
           "CandyCollectTailPurple CandyCollectTailBlockRed CandyCollectTailBlockOrange "
           "CandyCollectTailBlockYellow CandyCollectTailBlockGreen CandyCollectTailBlockBlue "
           "CandyCollectTailBlockPurple CollectMakeCandyBlock CollectMakeRainbowBlock TextEffect5Move "
           "TextEffectShuffle TextEffectSweetParty JellyLayerMake PastryBagAction PastryBagDamaged "
           "PastryBagCrushed ThrowingChocolateDrop ChocolateJailMake ChameleonChipIdle ChameleonChipAction "
           "CollectBonusReward RemoveRibbonHV RemoveRibbonCorner RemoveRibbonCornerReverse RemoveRibbonEdge "
           "RemoveRibbonStart RemoveRibbonEnd RemoveRibbonRolling RemoveRibbonRollingEnd RemoveKnotHP1 "
           "RemoveKnotHP2 RemoveKnotHP3 RemoveClothButtonHP1 RemoveClothButtonHP2 RemoveClothButtonHP3 "
           "RemoveClothButtonHP2Finish RemoveClothButtonHP3Finish RemoveYarn SuccessBuyMove "
           "SuccessBuyMagicHammer SuccessBuyCandyCrane SuccessBuyCandyPack SuccessBuyLife "
           "SuccessBuyBoosterHBomb SuccessBuyBoosterVBomb TextEffectAddStuffs UIEffectAddMove DecreaseOneLife "
           "RainbowIdleAnimation PastryBagStunStart PastryBagStunLoop PastryBagStunEnd TextEffectItemShuffle "
           "TextEffectItemShuffle2 TextEffectItemShuffle3 GetOCCToken GreenSlimeParentBreed GreenSlimePop "
           "GreenSlimeBreedingStartT GreenSlimeBreedingStartB GreenSlimeBreedingStartR GreenSlimeBreedingStartL "
           "GreenSlimeBreedingEndT GreenSlimeBreedingEndB GreenSlimeBreedingEndR GreenSlimeBreedingEndL "
           "GreenSlimeParentDeathStart GreenSlimeParentDeathLoop GreenSlimeParentStunStart "
           "GreenSlimeParentStunLoop GreenSlimeParentStunEnd PocketCollectFinish PocketGoalInTop "
           "PocketGoalInBottom PocketGoalInRight PocketGoalInLeft PiggyBankJewelTing CombEffectSwallowBag "
           "LibStickSwallowBag HVBombMixNCCrush VBombBombMixNCCrush HBombBombMixNCCrush BombBombMixNCCrush "
           "MixMakeEffect SmallSmallMixNCCrush";
}

// The template name of each kind of the pool "GameEffect", and the spawns that join the two.
class SpawnStringEffect final {
public:
    // Returns a reference, so asking for a name on every spawn copies no string.
    static const std::string& Get(SpawnStringEffectType type);
    // From "GameEffect"; nothing for a name that the pool does not know.
    static Ref<GameObject> GetSpawnEffectObject(SpawnStringEffectType type);

    // A colour id 0..5. In the one-colour mode the kinds that have a colourless piece use it.
    static Ref<GameObject> GetSpawnEffectObjectSimpleChipCrush(int chipID);
    // The colour kinds are BombCrushRed to BombCrushPurple, and BombCrushNonColor is the
    // colourless piece of this family.
    static Ref<GameObject> GetSpawnEffectObjectSimpleBombCrush(int chipID);
    static Ref<GameObject> GetSpawnEffectObjectHBombCrush(int chipID);
    static Ref<GameObject> GetSpawnEffectObjectVBombCrush(int chipID);
    // RainbowThrow is one kind with no colour run behind it, so the id has no coloured kind to
    // select here.
    static Ref<GameObject> GetSpawnEffectObjectRainbowThrow(int chipID);
    // The enum holds two pieces for this mix, HBombBombMixCrush and HBombBombMixNCCrush, and
    // neither comes in colours.
    static Ref<GameObject> GetSpawnEffectObjectHBombBombMixCrush(int chipID);
    static Ref<GameObject> GetSpawnEffectObjectVBombBombMixCrush(int chipID);
    static Ref<GameObject> GetSpawnEffectObjectHVBombMixCrush(int chipID);
    static Ref<GameObject> GetSpawnEffectObjectJamShoot(int chipID);
    static Ref<GameObject> GetSpawnEffectObjectJamSpread(int chipID);
    // Takes no id because BringDownEffectSwallowBag has no colour variants.
    static Ref<GameObject> GetSpawnEffectObjectBringDownSwallow();
    static Ref<GameObject> GetSpawnEffectObjectSmallCandyHVMixMake(int chipID);
    static Ref<GameObject> GetSpawnEffectObjectSmallCandyHVMixRemove(int chipID);
    static Ref<GameObject> GetSpawnEffectObjectSmallCandyHVMixLine(int chipID);
    static Ref<GameObject> GetSpawnEffectObjectSmallCandyBombMixMake(int chipID);
    // The one small candy family whose kinds include a colourless piece,
    // SmallCandyBombMixRemoveNonColor.
    static Ref<GameObject> GetSpawnEffectObjectSmallCandyBombMixRemove(int chipID);
    static Ref<GameObject> GetSpawnEffectObjectSmallCandyBombMixLine(int chipID);

    // Keyed by int, and an enum class does not convert by itself, so a lookup has to cast the kind
    // first: ScoreEffect becomes key 84. The reference is const, so callers can read names but not
    // add them.
    static const std::map<int, std::string>& dicSpawnStringType();
};
