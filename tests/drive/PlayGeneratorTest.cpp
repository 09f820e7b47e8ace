/*
 * Checks the board generator over a run of seeds: equal seeds must give equal text, each text must
 * read as one map, and no chain of drop directions may close on itself. The same text is then
 * parsed as plain JSON, and its cell tokens are reduced to family names pooled over the whole run.
 * At the end the pool must hold each family of a fixed list.
 */
#include "drive/PlayGenerator.h"

#include "leveldata/MapBoardData.h"
#include "leveldata/MapData.h"
#include "leveldata/files/LevelFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <sstream>

namespace {

constexpr int kBoards = 200;

// The first cell of a loop that the drop directions make from this cell, if they make one.
std::optional<BoardPosition> LoopFrom(const MapBoardData& board, BoardPosition cell)
{
    std::set<BoardPosition> seen;
    // The walk ends where it leaves the board or meets a place without a slot; otherwise it must
    // come back to a seen cell, as the board is finite. With (2, 1) dropping Right and (3, 1)
    // dropping Left, a start at (2, 1) returns (2, 1).
    while (board.slots.Contains(cell.x, cell.y) && board.slots(cell.x, cell.y)) {
        if (!seen.insert(cell).second)
            return cell;
        switch (board.dropDirection(cell.x, cell.y)) {
        case DropDirection::Down: --cell.y; break;
        case DropDirection::Up: ++cell.y; break;
        case DropDirection::Left: --cell.x; break;
        case DropDirection::Right: ++cell.x; break;
        }
    }
    return std::nullopt;
}

// "O11.3.H2" is of the family "O11", "RAIL4703" of "RAIL", "TN3" of "TN"; a chip keeps its special's letter.
std::string FamilyOf(const std::string& token)
{
    if (token.starts_with("RAIL") || token.starts_with("TN") || token.starts_with("YARN"))
        return token.substr(0, token.starts_with("TN") ? 2 : 4);
    // The third character tells these families apart, so "N1H" gives "NH".
    if (token.starts_with('N') && token.size() > 2)
        return "N" + token.substr(2, 1);
    return token.substr(0, token.find('.'));
}

TEST(PlayGenerator, MakesReadableBoardsWithoutLoopsInTheFallsThatHoldEveryKindOfPiece)
{
    EXPECT_EQ(GenerateBoard(7), GenerateBoard(7));
    EXPECT_NE(GenerateBoard(7), GenerateBoard(8));

    std::set<std::string> families;
    for (int number = 1; number <= kBoards; ++number) {
        const std::string text = GenerateBoard(static_cast<std::uint64_t>(number));
        const LevelRecords records = LevelFile::Read(text, number, MapData::TYPE_B_MAX_WIDTH);
        // Fatal, since the next line takes the first map.
        ASSERT_EQ(records.maps.size(), 1u);
        const MapBoardData board{records.maps[0], MapData::TYPE_B_MAX_WIDTH};
        for (int x = 0; x < board.width; ++x)
            for (int y = 0; y < board.height; ++y)
                ASSERT_EQ(LoopFrom(board, {x, y}), std::nullopt) << "board " << number << " at " << x << ", " << y;
        ASSERT_FALSE(board.dicGeneratorDropBlock.empty() && board.dicGeneratorSpecialDropBlock.empty()) << number;

        const nlohmann::json level = nlohmann::json::parse(text);
        for (const auto& row : level["boards"][0]["rows"]) {
            std::istringstream cells{row.get<std::string>()};
            for (std::string cell; cells >> cell;) {
                std::istringstream tokens{cell};
                for (std::string token; std::getline(tokens, token, ':');)
                    families.insert(FamilyOf(token));
            }
        }
    }
    // No single board has to hold all of these. The check is not fatal, so one run names each
    // missing family.
    for (const char* family :
         {"0",   "E",   "G",    "GS",  "DU",  "DL", "DR", "DUL", "WH", "WV", "TN", "RAIL", "YARN", "J",   "B1",
          "B2",  "MK",  "SAFE", "O1",  "O2",  "O3", "O4", "O5",  "O6", "O7", "O8", "O9",   "O10",  "O11", "O12",
          "O13", "O20", "O21",  "O22", "O23", "NH", "NV", "NB",  "NW", "NL", "NR", "NO",   "NC",   "NS",  "NM"})
        EXPECT_TRUE(families.contains(family)) << family;
}

} // namespace
