/*
 * Checks the JSON level file against the records that the game reads. One sample file is turned
 * into records and written back, then read for a narrower board, and finally damaged in one place
 * at a time. Reading has to refuse whatever the records could not hold, and the error must carry
 * the key of the faulty place. The tests therefore compare the key together with the start of the
 * message.
 */
#include "leveldata/files/LevelFile.h"

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;

// The first row is the top one, y = 8, and the last is y = 0. Spacing and the final line break
// matter, because the writer has to reproduce this text exactly.
constexpr std::string_view kFile = R"({
    "mode": "BringDown",
    "moves": 25,
    "goals": ["N0D:2", "O2.1:4"],
    "stars": [1000, 2000, 3000],
    "options": "KeepShow:1,Prob:50/50/0",
    "difficulty": 1,
    "starsToOpen": 4,
    "boards": [
        {
            "colours": [20, 20, 20, 20, 20, 0],
            "rows": [
                "0 0 0 0 0 0 0 R:G:BDS R:GS     0 0 0",
                "0 0 0 0 0 0 0 R       R:RAIL97 R 0 0",
                "0 0 0 0 0 0 0 0       0        0 0 0",
                "0 0 0 0 0 0 0 0       0        0 0 0",
                "0 0 0 0 0 0 0 0       0        0 0 0",
                "0 0 0 0 0 0 0 0       0        0 0 0",
                "0 0 0 0 0 0 0 0       0        0 0 0",
                "0 0 0 0 0 0 0 0       0        0 0 0",
                "0 0 0 0 0 0 0 N1:BDE  0        0 0 0"
            ],
            "entryGate": [7, 0],
            "exitGate": [8, 8],
            "tutorial": [[7, 8], [8, 8]],
            "drops": [
                {"cell": [7, 8], "chips": "0 N2 N0D 0 0 0 0"},
                {"cell": [8, 8], "chips": "N1-30 N0W-1"}
            ],
            "moving": [
                {"from": [7, 7], "to": [9, 7], "size": [2, 1]}
            ],
            "rotating": [
                {"centre": [8, 8], "size": 2, "clockwise": false}
            ]
        }
    ]
}
)";

// "key: message" for the file above with one text replaced; empty when that is accepted.
std::string Complaint(std::string_view from, std::string_view to, int width = 12)
{
    // Only the first occurrence of the text is replaced, so "25" means the moves. If the text
    // isn't found, replace throws std::out_of_range, which is not caught here and fails the test.
    try {
        LevelFile::Read(std::string(kFile).replace(kFile.find(from), from.size(), to), 1, width);
        return "";
    } catch (const LevelFileError& error) {
        return error.Key() + ": " + error.what();
    }
}

TEST(LevelFile, BecomesRecordsAndIsWrittenBackUnchanged)
{
    const LevelRecords records = LevelFile::Read(kFile, 12, 12);
    EXPECT_EQ(records.level.gid, 12);
    EXPECT_EQ(records.level.map_count, 1);
    EXPECT_EQ(records.level.collect_data, "N0D:2,O2.1:4");
    EXPECT_EQ(records.maps.at(0).mid, 1);
    // The records start with the bottom row, so the last row of the file comes first.
    EXPECT_THAT(records.maps[0].board_data, testing::StartsWith("0,0,0,0,0,0,0,N1:BDE,"));
    EXPECT_EQ(LevelFile::Write(records, 12), kFile);
}

TEST(LevelFile, IsCentredOnNarrowerBoardsWithEveryCoordinate)
{
    // The sample uses columns 7 to 9. Three columns centred on nine start at (9 - 3) / 2 = 3, so
    // each x drops by 4: the rail to (9, 7) becomes "RAIL57" and the drop key for (7, 8) becomes
    // "38".
    const PacketGameMapData map = LevelFile::Read(kFile, 1, 9).maps.at(0);
    EXPECT_THAT(map.board_data, testing::StartsWith("0,0,0,N1:BDE,"));
    EXPECT_THAT(map.board_data, testing::EndsWith("0,0,0,R,R:RAIL57,R,0,0,0,0,0,0,R:G:BDS,R:GS,0,0,0,0"));
    EXPECT_EQ(map.drop, "38=0:N2:N0D:0:0:0:0,GS|48=N1-30:N0W-1");
    EXPECT_EQ(map.road, "30:48");
    EXPECT_EQ(map.map_param, "Tutorial:3,8,4,8");
    EXPECT_EQ(map.moving, "3757:21");
    EXPECT_EQ(map.rotation, "48:2R");
    // A chip in column 0 stretches the used part over columns 0 to 9, which no longer fits into
    // nine.
    EXPECT_THAT(Complaint(R"("0 0 0 0 0 0 0 N1)", R"("R 0 0 0 0 0 0 N1)", 9), HasSubstr("uses 10 columns"));
}

TEST(LevelFile, WhatTheRecordsWouldLoseIsRefusedByItsKey)
{
    // Several of these would otherwise be lost without notice. "RAIL107" would be stored as
    // "RAIL10", which points to another cell, and a drop list means nothing once its cell is no
    // longer a generator.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"[9, 7]", "[10, 7]", "boards[0]: The moving area's target at cell (10, 7)"},
        {"RAIL97", "RAIL107", R"(boards[0].rows[1]: cell (8, 7) is "R:RAIL107" but would be stored as "R:RAIL10")"},
        {"N1:BDE", "O2.4", "boards[0].rows[8]: cell (7, 0)"},
        {"N1:BDE", "", "boards[0].rows[8]: expected 9 or 12 cells"},
        {"[7, 0]", "[7, 9]", "boards[0].entryGate: cell (7, 9) is outside"},
        {"R:GS", "R", "boards[0].drops[1].cell"},
        {"0 N2 N0D", "0 N7 N0D", "boards[0].drops[0].chips"},
        {"N0W-1", "N0O-1", "boards[0].drops[1].chips"},
        {"O2.1:4", "O99:4", "goals[1]: unknown goal"},
        {"KeepShow:1", "Direction:2", "options: would be stored"},
        {"difficulty", "dificulty", "dificulty: unknown key"},
        {"25", "\"25\"", "moves: expected a whole number"},
        {"25", "", "parse error"},
    };
    for (const auto& [from, to, complaint] : cases)
        EXPECT_THAT(Complaint(from, to), HasSubstr(complaint));
}

} // namespace
