/*
 * Translates chip and blocker codes to enum values and back, with one table for chips and one for
 * blockers serving both directions. Chip lookups take the first row whose chosen field matches.
 * Blocker codes are split at their dots, matched to a run of consecutive kinds and then placed in
 * that run by their digit. A new code normally needs just a new row, but the order of rows and of
 * the enumerators behind the runs matters.
 */
#include "leveldata/records/LevelCodes.h"

#include "leveldata/MapData.h"
#include "leveldata/records/RecordText.h"

#include <fmt/core.h>

#include <algorithm>

namespace {

enum class Color {
    // The code carries a colour from 1 to 6.
    Own,
    // The code always carries 0.
    None,
    // A cell's code carries whatever the cell holds; a drop list's carries 0.
    OfCell,
};

// One row ties a code letter to its chip type and its powerup, so that each of the three can serve
// as the search key.
struct ChipCode {
    std::string_view letter;
    ChipType type;
    Powerup powerup;
    Color color;
};

// Two rows have Powerup::None, "" and "M6". A search by powerup returns the first, so the plain
// chip must stay above "M6", or chips without a powerup would be written as clock chips.
constexpr ChipCode kChipCodes[] = {
    {"", ChipType::SimpleChip, Powerup::None, Color::Own},
    {"B", ChipType::SimpleBomb, Powerup::SimpleBomb, Color::Own},
    {"W", ChipType::RainbowBomb, Powerup::RainbowBomb, Color::None},
    {"H", ChipType::HBomb, Powerup::ColorHBomb, Color::Own},
    {"V", ChipType::VBomb, Powerup::ColorVBomb, Color::Own},
    {"L", ChipType::CandyChip, Powerup::CandyChip, Color::None},
    {"D", ChipType::BringDown, Powerup::BringDownObject, Color::None},
    {"R", ChipType::ChamelonChip, Powerup::Chameleon, Color::None},
    {"O", ChipType::OreoCracker, Powerup::OreoCracker, Color::None},
    {"C", ChipType::CombChip, Powerup::CombObject, Color::None},
    {"S", ChipType::HorseChip, Powerup::HorseObject, Color::Own},
    {"M1", ChipType::ClockChip_1, Powerup::ClockObject_1, Color::OfCell},
    {"M2", ChipType::ClockChip_2, Powerup::ClockObject_2, Color::OfCell},
    {"M3", ChipType::ClockChip_3, Powerup::ClockObject_3, Color::OfCell},
    {"M4", ChipType::ClockChip_4, Powerup::ClockObject_4, Color::OfCell},
    {"M5", ChipType::ClockChip_5, Powerup::ClockObject_5, Color::OfCell},
    {"M6", ChipType::ClockChip_6, Powerup::None, Color::OfCell},
};

// The field to compare is passed as a member pointer. The result points into the static table, or
// is null when no row matches.
const ChipCode* FindChipCode(auto ChipCode::* field, auto value)
{
    const auto* found = std::ranges::find(kChipCodes, value, field);
    return found == std::end(kChipCodes) ? nullptr : found;
}

// Consecutive kinds whose codes differ in one digit, which stands between the prefix and the suffix.
struct BlockRun {
    std::string_view prefix;
    IBlockType first;
    int count = 1;
    std::string_view suffix = "";
    int firstDigit = 1;
};

// Each run relies on its kinds being consecutive in IBlockType, as the digit is added to the first
// one. A prefix may recur as long as the suffix differs, as "O8.H" does. "O13." counts from 0, so
// its seven codes are "O13.0" to "O13.6".
constexpr BlockRun kBlockRuns[] = {
    {"O1", IBlockType::ChocolateJail},
    {"O2.", IBlockType::Crunky_HP1, 3},
    {"O3.", IBlockType::CandyFactory_1, 6},
    {"O4", IBlockType::Crow},
    {"O5", IBlockType::RescueFriend},
    {"O6", IBlockType::PastryBag},
    {"O7", IBlockType::MagicalCrow},
    {"O8.H", IBlockType::Digging_HP1, 3},
    {"O8.H", IBlockType::Digging_HP1_Collect, 3, ".C1"},
    {"O8.H", IBlockType::Digging_HP1_Bomb1, 3, ".B1"},
    {"O8.H", IBlockType::Digging_HP1_Bomb2, 3, ".B2"},
    {"O8.H", IBlockType::Digging_HP1_Bomb3, 3, ".B3"},
    {"O8.G", IBlockType::Digging_HP1_Treasure_G1, 3, ".T1"},
    {"O8.S", IBlockType::Digging_HP1_Treasure_G2, 3, ".T1"},
    {"O8.B", IBlockType::Digging_HP1_Treasure_G3, 3, ".T1"},
    {"O9", IBlockType::GreenSlime},
    {"O10", IBlockType::MilkCarton},
    {"O11.1.H", IBlockType::SpriteDrink_1_HP1, 3},
    {"O11.2.H", IBlockType::SpriteDrink_2_HP1, 3},
    {"O11.3.H", IBlockType::SpriteDrink_3_HP1, 3},
    {"O11.4.H", IBlockType::SpriteDrink_4_HP1, 3},
    {"O11.5.H", IBlockType::SpriteDrink_5_HP1, 3},
    {"O11.6.H", IBlockType::SpriteDrink_6_HP1, 3},
    {"O12", IBlockType::Pocket},
    {"O13.", IBlockType::NumberChocolate, 7, "", 0},
    {"O20.", IBlockType::Candy_Crunky_HP1, 4},
    {"O21.", IBlockType::ChocolateJail_HP1, 3},
    {"O22", IBlockType::Lipstick},
    {"O23.", IBlockType::Candy_Crunky_Empty_HP1, 3},
};

const BlockRun* FindBlockRun(std::string_view prefix, std::string_view suffix = "")
{
    const auto* found = std::ranges::find_if(
        kBlockRuns, [&](const BlockRun& run) { return run.prefix == prefix && run.suffix == suffix; });
    return found == std::end(kBlockRuns) ? nullptr : found;
}

// Takes a null run so that callers can pass a lookup's result straight in. For the run "O2.",
// digit 3 gives the third kind from Crunky_HP1, and digit 4 is out of range and gives None.
IBlockType KindInRun(const BlockRun* run, std::string_view digitText)
{
    const int digit = RecordText::Number(digitText);
    if (!run || digit < run->firstDigit || digit >= run->firstDigit + run->count)
        return IBlockType::None;
    return static_cast<IBlockType>(static_cast<int>(run->first) + digit - run->firstDigit);
}

const BlockRun* FindDiggingRun(std::string_view stage, std::string_view content)
{
    // For treasure the stage letter picks the run, and a letter other than G or S counts as B.
    if (content.starts_with("T1"))
        return FindBlockRun(stage.starts_with('G') ? "O8.G" : stage.starts_with('S') ? "O8.S" : "O8.B", ".T1");
    // Content that is empty or has no run of its own falls back to the plain digging run, so this
    // never returns null.
    const BlockRun* filled = FindBlockRun("O8.H", fmt::format(".{}", content));
    return filled ? filled : FindBlockRun("O8.H");
}

} // namespace

Powerup LevelCodes::PowerupOfKind(std::string_view kind)
{
    // Clock codes need two characters, the others one; what follows is ignored. An empty kind
    // matches the plain chip's row and gives None.
    const ChipCode* code = FindChipCode(&ChipCode::letter, kind.substr(0, kind.starts_with('M') ? 2 : 1));
    return code ? code->powerup : Powerup::None;
}

std::optional<IBlockType> LevelCodes::ParseBlock(std::string_view code)
{
    const auto parts = RecordText::Split(code, '.');
    const std::string_view family = parts[0];
    if (family == "O8") {
        if (parts.size() < 2)
            return std::nullopt;
        // The stage is a letter and a digit: "O8.H2.C1" finds the run with suffix ".C1" and takes
        // its second kind.
        return KindInRun(FindDiggingRun(parts[1], parts.size() > 2 ? parts[2] : ""), RecordText::From(parts[1], 1));
    }
    if (family == "O11") {
        if (parts.size() < 3)
            return std::nullopt;
        // "O11.3.H2" finds the run "O11.3.H" and takes its second kind.
        return KindInRun(FindBlockRun(fmt::format("O11.{}.H", RecordText::Number(parts[1]))),
                         RecordText::From(parts[2], 1));
    }
    // A family with numbered stages is stored with its dot, so it is looked up that way first.
    // "O2" alone therefore counts as incomplete rather than unknown.
    if (const BlockRun* run = FindBlockRun(fmt::format("{}.", family))) {
        if (parts.size() < 2)
            return std::nullopt;
        return KindInRun(run, parts[1]);
    }
    // Further parts are not looked at here: "O6.3.2" is a pastry bag just like "O6".
    const BlockRun* single = FindBlockRun(family);
    return single ? single->first : IBlockType::None;
}

IBlockType MapData::GetBlockTypeFromString(std::string_view code)
{
    // Incomplete and unknown codes become the same None here; callers that must tell them apart
    // use ParseBlock.
    return LevelCodes::ParseBlock(code).value_or(IBlockType::None);
}

std::string MapData::GetBlockJsonFormat(IBlockType kind)
{
    for (const BlockRun& run : kBlockRuns) {
        // The distance from the run's first kind gives the digit: the kind after
        // Digging_HP1_Collect has offset 1 and becomes "O8.H2.C1".
        const int offset = static_cast<int>(kind) - static_cast<int>(run.first);
        if (offset < 0 || offset >= run.count)
            continue;
        // In a run of one, the prefix is the whole code and takes no digit.
        return run.count == 1 ? std::string(run.prefix)
                              : fmt::format("{}{}{}", run.prefix, run.firstDigit + offset, run.suffix);
    }
    return "";
}

ChipType MapData::GetChipTypeFromString(std::string_view code)
{
    if (code == "E")
        return ChipType::Empty;
    // The letter follows "N" and the colour digit, so "N3H" is looked up as "H".
    const ChipCode* known = FindChipCode(&ChipCode::letter, RecordText::From(code, 2));
    if (!known)
        return ChipType::None;
    const int color = GetChipColorFromString(code);
    // Stricter than the reading of a board cell: "N3H" fits, but "N0H", "N3W" and "N3M1" give
    // None. "N0" also gives None, as a plain chip must name its colour.
    const bool colorFits = known->color == Color::Own ? color >= 1 && color <= MaxBlockColor : code.starts_with("N0");
    return colorFits ? known->type : ChipType::None;
}

int MapData::GetChipColorFromString(std::string_view code)
{
    return code.starts_with('N') ? RecordText::Digit(code, 1) : 0;
}

std::string MapData::GetChipJsonFormat(ChipType chipType, int chipColor)
{
    if (chipType == ChipType::Empty)
        return "E";
    if (chipType == ChipType::None)
        return "0";
    // A type without a row is written as a plain chip of the given colour.
    const ChipCode* code = FindChipCode(&ChipCode::type, chipType);
    if (!code)
        return fmt::format("N{}", chipColor);
    // With colour 4, a rainbow bomb gives "N0W", an HBomb "N4H" and ClockChip_2 "N4M2".
    return fmt::format("N{}{}", code->color == Color::None ? 0 : chipColor, code->letter);
}

ChipType MapData::GetChipTypeFromPower(Powerup powerup)
{
    // Powerup::None finds the plain chip's row, so it gives SimpleChip and not None.
    const ChipCode* code = FindChipCode(&ChipCode::powerup, powerup);
    return code ? code->type : ChipType::None;
}

Powerup MapData::ChipTypeToPowerup(ChipType chipType)
{
    const ChipCode* code = FindChipCode(&ChipCode::type, chipType);
    return code ? code->powerup : Powerup::None;
}
