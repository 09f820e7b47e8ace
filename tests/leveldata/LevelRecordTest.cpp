/*
 * Checks MapData, the model of a level, against the records and static tables it is built from.
 * The first tests take the text fields for goals and options, and a whole level, through the model
 * and back. The others fill the tables in bulk or by single replies, then build levels by id to
 * see what was kept. Level records have to be there before map records, since a map without a
 * usable level is skipped. The tables are shared statics, which the fixture empties around each
 * test.
 */
#include "leveldata/LevelDataTest.h"

#include <nlohmann/json.hpp>

namespace {

using LevelRecord = LevelDataTest;
using LevelTables = LevelDataTest;
using testing::ElementsAre;

// The chip at (0, 0) of each sub-map, by which the tests tell boards apart.
std::vector<int> Marks(const MapData& level)
{
    // An empty cell text reads as chip 0, so boards that must be told apart are given other
    // numbers.
    std::vector<int> marks;
    for (const auto& board : level.listBoardData)
        marks.push_back(board->chips(0, 0));
    return marks;
}

TEST_F(LevelRecord, GoalsAreReadByPlaceAndWrittenClosedUp)
{
    // A goal keeps its place when read, and there are four places. A malformed entry leaves its
    // place empty, and the writer closes the gap. A fifth goal is dropped, while a count of -1 is
    // kept.
    const std::pair<const char*, const char*> cases[] = {{"N3:25,O2.1:12", "N3:25,O2.1:12"},
                                                         {"N1:20,bad,O1:3", "N1:20,O1:3"},
                                                         {"N1:x,N2:1", "N2:1"},
                                                         {"N1:1,N2:2,N3:3,N4:4,N5:5", "N1:1,N2:2,N3:3,N4:4"},
                                                         {"N1:-1,N2:5", "N1:-1,N2:5"}};
    PacketGameLevelData record;
    for (const auto& [text, written] : cases) {
        record.collect_data = text;
        EXPECT_EQ(MapData(record).GetCollectJsonFormat(), written);
    }

    // Here the gap is looked at in the model itself: "bad" leaves a Null goal at index 1, and the
    // goals behind it are still found.
    record.collect_data = "O8.1:2,bad,RB:3,N0D:4";
    const MapData level{record};
    EXPECT_EQ(level.collectBlocks[0].GetCollectBlockType(), CollectBlockType::DiggingTreasure_G1);
    EXPECT_EQ(level.collectBlocks[1].GetCollectBlockType(), CollectBlockType::Null);
    EXPECT_EQ(level.GetRescueGingerManCount(), 3);
    EXPECT_EQ(level.GetBringDownCount(), 4);
}

TEST_F(LevelRecord, EachGoalModeKeepsItsOwnOptions)
{
    // Options foreign to the mode are dropped, and the rest are written in a fixed order. In
    // BringDown a missing KeepShow becomes 3 and a missing third Prob 34, whereas in CollectComb a
    // KeepShow without a number becomes 0. Surplus numbers are cut off, as in the RescueVS case,
    // which keeps six of seven.
    const std::tuple<GoalTarget, const char*, const char*> cases[] = {
        {GoalTarget::Score, "KeepShow:5,Direction:2", ""},
        {GoalTarget::Score, "ReducingMoveCount:2", "ReducingMoveCount:2,"},
        {GoalTarget::BringDown, "Prob:50/50", "KeepShow:3,Prob:50/50/34"},
        {GoalTarget::CollectComb, "KeepShow,Prob:1/2/3/4,ReducingMoveCount", "KeepShow:0,Prob:1/2/3"},
        {GoalTarget::RescueVS, "ThrowProb:10/20/0/0/30/40/50", "ThrowProb:10/20/0/0/30/40"},
        {GoalTarget::Digging, "Direction:4,ReducingMoveCount:1", "ReducingMoveCount:1,Direction:4"},
    };
    for (const auto& [target, text, written] : cases) {
        PacketGameLevelData record;
        record.game_mode = static_cast<int>(target);
        record.map_mode = text;
        EXPECT_EQ(MapData(record).GetParamJsonFormat(), written) << text;
    }
}

TEST_F(LevelRecord, SurvivesTheWayFromJsonToTheModelAndBack)
{
    const auto json = nlohmann::json::parse(R"({"ab_test": "a", "abtest_type": "a", "arrival_time": 0,
        "collect_data": "N0W:2", "game_mode": 0, "gid": 7, "map_count": 1, "map_mode": "ReducingMoveCount:2,",
        "move_count": 21, "res_level": 3, "res_star": 9, "star_point_1": 1, "star_point_2": 2, "star_point_3": 4})");
    // The level goes in before its map. The map record also shows that a gid given as a string and
    // a null drop are accepted.
    MapData::ReceiveServerGameData({json.get<PacketGameLevelData>()});
    MapData::ReceiveServerMapData(
        {nlohmann::json::parse(R"({"gid": "7", "mid": 1, "drop": null})").get<PacketGameMapData>()});

    // The whole objects are compared, so a key that is missing or added on the way out fails as
    // well.
    EXPECT_EQ(nlohmann::json(PacketGameLevelData(MapData(7))), json);
    EXPECT_TRUE(MapData::IsHardLevel(7));
    EXPECT_TRUE(MapData::IsCollectMakeSpecial(7));
    // The table entry is changed in place, which shows that the question is answered from the
    // table and depends on the mode as well as the goals.
    MapData::dicServerGameData()[7].game_mode = 1;
    EXPECT_FALSE(MapData::IsCollectMakeSpecial(7));
}

TEST_F(LevelTables, AnUnknownIdIsANewLevel)
{
    // With empty tables the id asked for is ignored and the level gets id 1. Once the table holds
    // a level, an unknown id is kept and marks a new one.
    EXPECT_EQ(MapData(5).gid, 1);
    MapData::ReceiveServerGameData({Level(1)});
    MapData level{5};
    EXPECT_EQ(level.gid, 5);
    EXPECT_TRUE(level.isNewLevel && level.CurrentMapBoardData()->isNewMap);
}

TEST_F(LevelTables, ALevelWithoutBoardsIsReportedOnlyInTheEditor)
{
    std::vector<std::string> calls;
    auto& seams = LevelDataSeams::Instance();
    seams.showInfoPopup = [&](auto& title, auto& text) { calls.push_back(title + ": " + text); };
    seams.resetEditorLevel = [&] { calls.push_back("reset"); };
    MapData::ReceiveServerGameData({Level(1)});

    // The level claims one map, but none was received. Outside the editor this passes silently, so
    // the two calls expected below come from the second load alone.
    EXPECT_EQ(MapData(1).SubMapCount(), 0);
    seams.isEditorScene = [] { return true; };
    EXPECT_EQ(MapData(1).SubMapCount(), 0);
    EXPECT_THAT(calls, ElementsAre("Error: Sorry, Map board data is lost", "reset"));
}

TEST_F(LevelTables, FillsKeepWhatFitsAndSkipTheRest)
{
    // Five different ids arrive, and LevelCount counts them all, even those with an unusable map
    // count. Level 2 comes twice, and the count of 3 holds, since its map 3 is kept below.
    LevelDataSeams::Instance().loadCachedLevelTableB = [] {
        MapData::ReceiveServerGameDataB(
            {Level(2, 3), Level(2, 1), Level(3, -1), Level(4, INT_MAX), Level(90), Level(10001)});
    };
    // Only level 2 ends up with maps. Numbers below 1 or above its count of 3 are skipped, as are
    // maps of unknown level 5 and of levels 3 and 4 with their impossible counts. For map 1 the
    // later record wins, and the missing map 2 leaves no gap, which gives the marks 1 and 3.
    MapData::ReceiveServerMapDataB({Map(2, 3, "N3"), Map(2, 1, "N6"), Map(2, 1, "N1"), Map(2, 0), Map(2, INT_MIN),
                                    Map(2, 4), Map(3, 1), Map(4, 1), Map(5, 1)});

    EXPECT_EQ(MapData::MaxEpisode, 2);
    EXPECT_EQ(MapData::LevelCount(), 5);
    EXPECT_EQ(MapData::dicArrayServerMapDataB.size(), 1u);
    EXPECT_THAT(Marks(MapData(2)), ElementsAre(1, 3));

    // The width selects the table in use. The narrow one is still empty, and the level added next
    // goes there and gets a board 9 wide.
    MapData::MaxWidth = MapData::TYPE_A_MAX_WIDTH;
    EXPECT_EQ(MapData::LevelCount(), 0);
    MapData::AddNewServerData(2, MapData());
    EXPECT_EQ(MapData(2).CurrentMapBoardData()->width, 9);
    EXPECT_FALSE(MapData(2).isNewLevel);
}

TEST_F(LevelTables, AReplyReplacesOneLevelAndItsBadRecordsAreSkipped)
{
    // Neither reply gives a usable level, the first being empty and the second having a count of
    // -1, so the maps that follow are not stored.
    MapData::UpdateServerGameData(1, {});
    MapData::UpdateServerMapData(1, {Map(1, 1)});
    MapData::UpdateServerGameData(2, {Level(2, -1)});
    MapData::UpdateServerMapData(2, {Map(2, 1)});
    EXPECT_TRUE(MapData::dicArrayServerMapData().empty());

    MapData::UpdateServerGameData(2, {Level(2, 5)});
    // Maps may come in any order and are sorted by number. Those numbered 0 and 5 leave no board,
    // though the level's count is 5.
    MapData::UpdateServerMapData(2, {Map(2, 5, "N5"), Map(2, 2, "N2"), Map(2, 0), Map(2, 1, "N1")});
    EXPECT_THAT(Marks(MapData(2)), ElementsAre(1, 2));
}

TEST_F(LevelTables, APastedLevelShowsInTheEditorAndLeavesTheTablesAlone)
{
    MapData::ReceiveServerGameData({Level(1, 2), Level(2, 1)});
    MapData::ReceiveServerMapData({Map(1, 1, "N1"), Map(1, 2, "N2"), Map(2, 1, "N6")});
    // These are copies, as auto drops the reference. Holding references would compare the tables
    // with themselves.
    const auto levels = MapData::dicServerGameData();
    const auto maps = MapData::dicArrayServerMapData();
    LevelDataSeams::Instance().changeEditorLevel = [](int gid) { MapData::main = std::make_shared<MapData>(gid); };
    MapData::main = std::make_shared<MapData>(2);

    // The first id is the level pasted into, the second the source. An unknown source changes
    // nothing.
    MapData::CopyAndPasteGameData(2, 99);
    EXPECT_THAT(Marks(*MapData::main), ElementsAre(6));

    MapData::CopyAndPasteGameData(2, 1);
    EXPECT_THAT(Marks(*MapData::main), ElementsAre(1, 2));
    EXPECT_EQ(MapData::main->gid, 2);
    // Level 2 has one map in the tables but shows two after the paste, so the second board counts
    // as new.
    EXPECT_EQ(MapData::main->receivedServerMapCount, 1);
    EXPECT_FALSE(MapData::main->listBoardData[0]->isNewMap);
    EXPECT_TRUE(MapData::main->listBoardData[1]->isNewMap);
    EXPECT_EQ(MapData::dicServerGameData(), levels);
    EXPECT_EQ(MapData::dicArrayServerMapData(), maps);
}

} // namespace
