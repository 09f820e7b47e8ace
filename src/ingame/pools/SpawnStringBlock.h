#pragma once

#include "engine/scene/GameObject.h"

#include <map>
#include <string>
#include <string_view>

// The pieces of the pool "Blocks": chips, specials, the combinations' effects and the make effects of specials.
// Colour runs follow the chips' colour ids (red, orange, yellow, green, blue, purple); a run of specials ends in the
// colourless piece of the one-colour mode.
enum class SpawnStringBlockType {
    SimpleBlockRed,
    SimpleBlockOrange,
    SimpleBlockYellow,
    SimpleBlockGreen,
    SimpleBlockBlue,
    SimpleBlockPurple,
    BombRed,
    BombOrange,
    BombYellow,
    BombGreen,
    BombBlue,
    BombPurple,
    BombNonColor,
    HBombRed,
    HBombOrange,
    HBombYellow,
    HBombGreen,
    HBombBlue,
    HBombPurple,
    HBombNonColor,
    VBombRed,
    VBombOrange,
    VBombYellow,
    VBombGreen,
    VBombBlue,
    VBombPurple,
    VBombNonColor,
    RainbowBomb,
    RainbowBombUse,
    SmallCandy,
    BringDownObjectBag,
    SimpleSimpleMixEffect,
    HVBombMixEffect,
    SimpleHBombMixEffect,
    SimpleVBombMixEffect,
    RainbowChipMixEffect,
    RainbowRainbowMixEffect,
    RainbowSimpleMixEffect,
    RainbowHBombMixEffect,
    RainbowVBombMixEffect,
    RainbowCandyMixEffect,
    LargeCandyMixEffect,
    SmallCandyMixEffect,
    SmallCandyHVBombMixEffect,
    SmallCandySimpleBombMixEffect,
    SmallCandyRainbowBombMixEffect,
    SmallCandySmallCandyBombMixEffect,
    CandyAfterMixEffectBomb,
    CandyAfterMixEffectHVBomb,
    PlusMoveChipRed,
    PlusMoveChipOrange,
    PlusMoveChipYellow,
    PlusMoveChipGreen,
    PlusMoveChipBlue,
    PlusMoveChipPurple,
    BombMakeRed,
    BombMakeOrange,
    BombMakeYellow,
    BombMakeGreen,
    BombMakeBlue,
    BombMakePurple,
    BombMakeNonColor,
    HBombMakeRed,
    HBombMakeOrange,
    HBombMakeYellow,
    HBombMakeGreen,
    HBombMakeBlue,
    HBombMakePurple,
    HBombMakeNonColor,
    VBombMakeRed,
    VBombMakeOrange,
    VBombMakeYellow,
    VBombMakeGreen,
    VBombMakeBlue,
    VBombMakePurple,
    VBombMakeNonColor,
    SmallCandyMake,
    RainbowBombMake,
    LargeCandyMake,
    RainbowRainbowMixMake,
    SmallCandyRolling,
    LargeCandyRolling,
    CandyBombRed,
    CandyBombOrange,
    CandyBombYellow,
    CandyBombGreen,
    CandyBombBlue,
    CandyBombPurple,
    OreoCracker,
    NumberChocolate,
    CombChip,
    HorseRed,
    HorseOrange,
    HorseYellow,
    HorseGreen,
    HorseBlue,
    HorsePurple,
    ClockChip,
    Count,
};

// The kinds' member names, in order: the template name of each kind that has none of its own.
constexpr std::string_view EnumNames(SpawnStringBlockType)
{
    return "SimpleBlockRed SimpleBlockOrange SimpleBlockYellow SimpleBlockGreen SimpleBlockBlue "
           "SimpleBlockPurple BombRed BombOrange BombYellow BombGreen BombBlue BombPurple BombNonColor HBombRed "
           "HBombOrange HBombYellow HBombGreen HBombBlue HBombPurple HBombNonColor VBombRed VBombOrange "
           "VBombYellow VBombGreen VBombBlue VBombPurple VBombNonColor RainbowBomb RainbowBombUse SmallCandy "
           "BringDownObjectBag SimpleSimpleMixEffect HVBombMixEffect SimpleHBombMixEffect SimpleVBombMixEffect "
           "RainbowChipMixEffect RainbowRainbowMixEffect RainbowSimpleMixEffect RainbowHBombMixEffect "
           "RainbowVBombMixEffect RainbowCandyMixEffect LargeCandyMixEffect SmallCandyMixEffect "
           "SmallCandyHVBombMixEffect SmallCandySimpleBombMixEffect SmallCandyRainbowBombMixEffect "
           "SmallCandySmallCandyBombMixEffect CandyAfterMixEffectBomb CandyAfterMixEffectHVBomb PlusMoveChipRed "
           "PlusMoveChipOrange PlusMoveChipYellow PlusMoveChipGreen PlusMoveChipBlue PlusMoveChipPurple "
           "BombMakeRed BombMakeOrange BombMakeYellow BombMakeGreen BombMakeBlue BombMakePurple "
           "BombMakeNonColor HBombMakeRed HBombMakeOrange HBombMakeYellow HBombMakeGreen HBombMakeBlue "
           "HBombMakePurple HBombMakeNonColor VBombMakeRed VBombMakeOrange VBombMakeYellow VBombMakeGreen "
           "VBombMakeBlue VBombMakePurple VBombMakeNonColor SmallCandyMake RainbowBombMake LargeCandyMake "
           "RainbowRainbowMixMake SmallCandyRolling LargeCandyRolling CandyBombRed CandyBombOrange "
           "CandyBombYellow CandyBombGreen CandyBombBlue CandyBombPurple OreoCracker NumberChocolate CombChip "
           "HorseRed HorseOrange HorseYellow HorseGreen HorseBlue HorsePurple ClockChip";
}

// The template name of each kind of the pool "Blocks", and the spawns that join the two.
class SpawnStringBlock final {
public:
    // Empty for a value outside the kinds.
    static const std::string& Get(SpawnStringBlockType type);
    // From "Blocks"; nothing for a name that the pool does not know.
    static Ref<GameObject> GetSpawnBlockObject(SpawnStringBlockType type);

    // A colour id 0..5. In the one-colour mode the specials come colourless.
    static Ref<GameObject> GetSpawnBlockObjectSimpleChip(int chipID);
    static Ref<GameObject> GetSpawnBlockObjectSimpleBomb(int chipID);
    static Ref<GameObject> GetSpawnBlockObjectHBomb(int chipID);
    static Ref<GameObject> GetSpawnBlockObjectVBomb(int chipID);
    static Ref<GameObject> GetSpawnBlockObjectPlusMoveChip(int chipID);
    static Ref<GameObject> GetSpawnBlockObjectBombMake(int chipID);
    static Ref<GameObject> GetSpawnBlockObjectHBombMake(int chipID);
    static Ref<GameObject> GetSpawnBlockObjectVBombMake(int chipID);
    static Ref<GameObject> GetSpawnBlockObjectBringDown();
    static Ref<GameObject> GetSpawnBlockObjectComb();
    static Ref<GameObject> GetSpawnBlockObjectHorse(int chipID);
    static Ref<GameObject> GetSpawnBlockObjectClock();

    static const std::map<int, std::string>& dicSpawnStringType();
};
