/*
 * Translates goal codes into goal kinds through a table searched from top to bottom, and writes a
 * goal back as text. The goal keeps its code as a string, so the text holds on to stages that the
 * kind no longer tells apart.
 */
#include "leveldata/pieces/MapDataCollectBlock.h"

#include <fmt/core.h>

namespace {

using enum CollectBlockType;

// Codes match whole, so each stage of a family needs its own row: "O2", "O2.1" and "O2.3" are
// separate rows that all give Crunky, while "O8.1" to "O8.3" give three different kinds.
constexpr std::pair<std::string_view, CollectBlockType> kGoalCodes[] = {
    {"N1", NormalRed},
    {"N2", NormalOrange},
    {"N3", NormalYellow},
    {"N4", NormalGreen},
    {"N5", NormalBlue},
    {"N6", NormalPurple},
    {"RB", RescueGingerMan},
    {"N0D", BringDown},
    {"B", RockCandy},
    {"B1", RockCandy},
    {"B2", RockCandy},
    {"O4", Crow},
    {"O5", RescueFriend},
    {"O2", Crunky},
    {"O2.1", Crunky},
    {"O2.2", Crunky},
    {"O2.3", Crunky},
    {"O1", ChocolateJail},
    {"J", Jelly},
    {"N0R", Chameleon},
    {"O6", PastryBag},
    {"O7", MagicalCrow},
    {"N0B", MakeSimpleBomb},
    {"N0H", MakeHBomb},
    {"N0V", MakeVBomb},
    {"N0L", MakeCandyChip},
    {"N0W", MakeRainbowChip},
    {"O8", DiggingCandy},
    {"O8.3", DiggingTreasure_G3},
    {"O8.2", DiggingTreasure_G2},
    {"O8.1", DiggingTreasure_G1},
    {"N0O", OreoCracker},
    {"O11", CarbonatedDrink},
    {"O11.1", CarbonatedDrink},
    {"O11.2", CarbonatedDrink},
    {"O11.3", CarbonatedDrink},
    {"O11.4", CarbonatedDrink},
    {"O11.5", CarbonatedDrink},
    {"O11.6", CarbonatedDrink},
    {"N0P", PocketCandy},
    {"O13", NumberChocolate},
    {"O13.0", NumberChocolate},
    {"O13.1", NumberChocolate},
    {"O13.2", NumberChocolate},
    {"O13.3", NumberChocolate},
    {"O13.4", NumberChocolate},
    {"O13.5", NumberChocolate},
    {"O13.6", NumberChocolate},
    {"O20.1", CandyCracker},
    {"O20.2", CandyCracker},
    {"O20.3", CandyCracker},
    {"O21.1", ChocolateBelt},
    {"O21.2", ChocolateBelt},
    {"O21.3", ChocolateBelt},
    {"O22", LipStick},
    {"N0C", CombChip},
    {"N0S", HorseChip},
};

} // namespace

CollectBlockType MapDataCollectBlock::GetCollectBlockTypeFromString(std::string_view code)
{
    for (const auto& [known, kind] : kGoalCodes) {
        if (known == code)
            return kind;
    }
    // An empty code ends here too, since no row has one.
    return Null;
}

std::string MapDataCollectBlock::GetJsonFormat() const
{
    // A goal that lacks its code or its count gives no text; "N1" with a count of 20 gives
    // "N1:20".
    return blockType.empty() || count == 0 ? "" : fmt::format("{}:{}", blockType, count);
}
