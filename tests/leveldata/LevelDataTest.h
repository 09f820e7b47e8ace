#pragma once

#include "engine/core/Random.h"
#include "leveldata/IngameSettings.h"
#include "leveldata/LevelDataSeams.h"
#include "leveldata/MapData.h"

#include <gmock/gmock.h>

// Starts with empty tables, a default level as the current one and no game above; leaves things so, too.
class LevelDataTest : public testing::Test {
protected:
    LevelDataTest() { ResetStatics(); }
    ~LevelDataTest() override { ResetStatics(); }

    static PacketGameLevelData Level(int gid, int mapCount = 1)
    {
        PacketGameLevelData record;
        record.gid = gid;
        record.map_count = mapCount;
        return record;
    }

    static PacketGameMapData Map(int gid, int mid, std::string cells = "")
    {
        PacketGameMapData record;
        record.gid = gid;
        record.mid = mid;
        record.board_data = std::move(cells);
        return record;
    }

    // A board whose first cells, from the bottom left, have these texts.
    static MapBoardData Board(std::string cells) { return MapBoardData(Map(1, 1, std::move(cells))); }

private:
    static void ResetStatics()
    {
        MapData::MaxWidth = MapData::TYPE_B_MAX_WIDTH;
        MapData::dicArrayServerMapDataA = MapData::dicArrayServerMapDataB = {};
        MapData::ReceiveServerGameDataA({});
        MapData::ReceiveServerGameDataB({});
        MapData::main = std::make_shared<MapData>();
        LevelDataSeams::Instance() = {};
        IngameSettings::Instance() = {};
        Random::SeedAll(1);
    }
};
