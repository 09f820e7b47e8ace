/*
 * Decrypts the packed level tables, loads them into MapData and checks that writing a level out
 * again gives the record it was read from.
 */
#include "engine/resources/Resources.h"
#include "leveldata/LevelDataTest.h"
#include "platform/Cipher.h"
#include "platform/Settings.h"

#include <nlohmann/json.hpp>

namespace {

using PackedLevels = LevelDataTest;

nlohmann::json Table(const std::string& name)
{
    // value() throws when the table is missing or cannot be decrypted, so neither passes for an
    // empty table.
    return nlohmann::json::parse(
        Cipher::DecryptText(Resources::ReadText("Table/" + name).value(), Settings::kDefaultTableKey).value());
}

TEST_F(PackedLevels, BothSetsLoadBackAsTheLevelsThatWerePacked)
{
    MapData::ReceiveServerGameDataA(Table("LevelData"));
    MapData::ReceiveServerMapDataA(Table("MapData"));
    MapData::ReceiveServerGameDataB(Table("LevelDataB"));
    MapData::ReceiveServerMapDataB(Table("MapDataB"));

    for (const int width : {MapData::TYPE_A_MAX_WIDTH, MapData::TYPE_B_MAX_WIDTH}) {
        MapData::MaxWidth = width;
        // With no levels the loop below would compare nothing and the test would pass.
        ASSERT_GE(MapData::LevelCount(), 3);
        for (const auto& [gid, record] : MapData::dicServerGameData()) {
            SCOPED_TRACE(testing::Message() << "level " << gid << ", width " << width);
            const MapData level{gid};
            ASSERT_GT(level.SubMapCount(), 0);
            EXPECT_EQ(PacketGameLevelData(level), record);
            // The packet takes map numbers from 1, while the board list and the records count from
            // 0.
            for (int i = 0; i < level.SubMapCount(); ++i)
                EXPECT_EQ(PacketGameMapData(gid, i + 1, level.target, *level.listBoardData[i]),
                          MapData::dicArrayServerMapData().at(gid).at(i));
        }
    }
}

} // namespace
