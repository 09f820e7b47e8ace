// Feeds arbitrary bytes to everything that reads levels. Nothing may crash, and whatever was read must come back the
// same after it is written and read again.
//
// An input that starts with "{" is a level file, and one that starts with "[" a table. Any other is the fields of a
// level record and a map record, one a line, which lets mutations reach the texts without breaking any JSON.

#include "FuzzRequire.h"
#include "leveldata/MapData.h"
#include "leveldata/files/LevelFile.h"
#include "leveldata/records/RecordText.h"

#include <nlohmann/json.hpp>

namespace {

LevelRecords RecordsFromLines(std::string_view input)
{
    auto lines = RecordText::Split(input, '\n');
    lines.resize(11);
    PacketGameLevelData level;
    level.gid = level.map_count = 1;
    level.game_mode = RecordText::Number(lines[1]);
    level.collect_data = lines[2];
    level.map_mode = lines[3];

    PacketGameMapData map;
    map.gid = map.mid = 1;
    map.board_data = lines[4];
    map.drop = lines[5];
    map.drop_block_prob = lines[6];
    map.map_param = lines[7];
    map.moving = lines[8];
    map.road = lines[9];
    map.rotation = lines[10];
    return {level, {map}};
}

MapData Load(const LevelRecords& records)
{
    MapData::ReceiveServerGameData({records.level});
    MapData::ReceiveServerMapData(records.maps);
    return MapData(records.level.gid);
}

LevelRecords Save(const MapData& level)
{
    LevelRecords records{PacketGameLevelData(level), {}};
    for (const auto& board : level.listBoardData) {
        Require(!board->FindUnwritableCell(), "a board that was read can be written");
        // A cell with both kinds of generator is saved with its special table alone.
        for (const auto& [cell, table] : board->dicGeneratorSpecialDropBlock)
            board->RemoveGeneratorDropList(cell);
        records.maps.emplace_back(level.gid, std::ssize(records.maps) + 1, level.target, *board);
    }
    return records;
}

void CheckRecords(const LevelRecords& records)
{
    MapData::main = std::make_shared<MapData>(Load(records));
    const LevelRecords saved = Save(*MapData::main);
    Require(Save(Load(saved)) == saved, "records survive loading and saving");

    const auto board = MapData::main->CurrentMapBoardData();
    board->InitForGamePlay();
    Require(board->GetRandomChip() < MapData::MaxBlockColor, "a drawn colour exists");
    Require(board->GetRandomBringDown() < MapData::MaxKindOfBringDown, "a drawn item exists");
}

void CheckTable(std::string_view input)
{
    const auto json = nlohmann::json::parse(input, nullptr, false);
    if (!json.is_array() || json.empty())
        return;
    CheckRecords({json.front().get<PacketGameLevelData>(), json.get<std::vector<PacketGameMapData>>()});
}

void CheckFile(std::string_view input, int width)
{
    LevelRecords records;
    try {
        records = LevelFile::Read(input, 1, width);
    } catch (const LevelFileError&) {
        return;
    }
    Require(LevelFile::Read(LevelFile::Write(records, width), 1, width) == records,
            "a file survives reading and writing");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input{reinterpret_cast<const char*>(data), size};
    MapData::MaxWidth = input.starts_with('A') ? MapData::TYPE_A_MAX_WIDTH : MapData::TYPE_B_MAX_WIDTH;
    if (input.starts_with('{')) {
        CheckFile(input, MapData::TYPE_A_MAX_WIDTH);
        CheckFile(input, MapData::TYPE_B_MAX_WIDTH);
    } else if (input.starts_with('[')) {
        CheckTable(input);
    } else {
        CheckRecords(RecordsFromLines(input));
    }
    return 0;
}
