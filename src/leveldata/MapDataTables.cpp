/*
 * Stores the level and board records received from the server and answers lookups from them. There
 * are two sets of tables, A and B, and the functions without a letter in their name work on the
 * set that fits MapData::MaxWidth at the moment of the call. Level records have to be in place
 * before board records, because a level's map_count sizes its array of boards and boards of an
 * unknown level are skipped. The editor's paste works on the same tables, but changes them only
 * for the length of one call.
 */
#include "leveldata/LevelDataSeams.h"
#include "leveldata/MapData.h"
#include "leveldata/records/RecordText.h"

#include <algorithm>

namespace {

// Levels from this id up belong to no episode.
constexpr int kFirstExtraLevel = 10000;
// Far beyond any real level. It keeps a damaged count from asking for gigabytes.
constexpr int kMostSubMaps = 1000;

// Evaluated anew on each call, so a change of MaxWidth switches the tables at once. A width other
// than TYPE_A_MAX_WIDTH selects set B.
bool IsSetA()
{
    return MapData::MaxWidth == MapData::TYPE_A_MAX_WIDTH;
}

// The result points into the table, so it must not be used after that entry is removed.
const PacketGameLevelData* FindLevel(const MapData::LevelTable& levels, int gid)
{
    const auto found = levels.find(gid);
    return found == levels.end() ? nullptr : &found->second;
}

// A count of 0 passes and gives an empty array. A negative one must not reach the array's
// constructor, where it would turn into a huge size.
bool CanHoldMaps(const PacketGameLevelData* level)
{
    return level && level->map_count >= 0 && level->map_count <= kMostSubMaps;
}

// Board numbers count from 1: mid 3 goes to index 2. A number outside the array is dropped, and a
// repeated one overwrites the earlier board.
void StoreMap(MapData::MapArray& boards, const PacketGameMapData& record)
{
    if (record.mid >= 1 && record.mid <= std::ssize(boards))
        boards[record.mid - 1] = record;
}

void FillLevels(MapData::LevelTable& levels, const std::vector<PacketGameLevelData>& records)
{
    levels.clear();
    int highest = 0;
    for (const PacketGameLevelData& record : records) {
        // Of several records with the same gid, the first one stays.
        levels.try_emplace(record.gid, record);
        if (record.gid < kFirstExtraLevel)
            highest = std::max(highest, record.gid);
    }
    // MaxEpisode is shared by both sets, so the set filled last decides it.
    MapData::MaxEpisode = MapData::GetEpsidoeNoByLevel(highest);
}

void FillMaps(MapData::MapTable& maps, const MapData::LevelTable& levels, const std::function<void()>& loadCachedLevels,
              const std::vector<PacketGameMapData>& records)
{
    maps.clear();
    // The callback has to fill the very table that `levels` refers to, as the loop below looks
    // there for the board counts.
    if (levels.empty())
        loadCachedLevels();
    for (const PacketGameMapData& record : records) {
        // The first board of a level creates its array with map_count empty slots, and later
        // boards find that array again. A level without board records gets no entry.
        if (const PacketGameLevelData* level = FindLevel(levels, record.gid); CanHoldMaps(level))
            StoreMap(maps.try_emplace(record.gid, level->map_count).first->second, record);
    }
}

// Puts a value into a table for as long as it lives, then restores what was there.
template <typename Table>
class TemporaryEntry final {
public:
    // The old entry has to be taken out first, since emplace leaves an existing key as it is. If
    // there was none, `kept` is empty.
    TemporaryEntry(Table& table, int key, Table::mapped_type value) : table(table), key(key), kept(table.extract(key))
    {
        table.emplace(key, std::move(value));
    }
    ~TemporaryEntry()
    {
        // The temporary value must go first, or insert would find the key taken. Inserting an
        // empty node does nothing, so a key that was absent before is absent again.
        table.erase(key);
        table.insert(std::move(kept));
    }

private:
    Table& table;
    int key;
    Table::node_type kept;
};

} // namespace

MapData::LevelTable& MapData::dicServerGameData()
{
    return IsSetA() ? dicServerGameDataA : dicServerGameDataB;
}

MapData::MapTable& MapData::dicArrayServerMapData()
{
    return IsSetA() ? dicArrayServerMapDataA : dicArrayServerMapDataB;
}

int MapData::LevelCount()
{
    return static_cast<int>(dicServerGameData().size());
}

// An unknown level counts as a Score level.
GoalTarget MapData::GetGoalTarget(int level)
{
    const PacketGameLevelData* record = FindLevel(dicServerGameData(), level);
    return record ? static_cast<GoalTarget>(record->game_mode) : GoalTarget::Score;
}

bool MapData::IsHardLevel(int level)
{
    const PacketGameLevelData* record = FindLevel(dicServerGameData(), level);
    return record && (record->res_level == 1 || record->res_level == 3);
}

bool MapData::IsCollectMakeSpecial(int level)
{
    const PacketGameLevelData* record = FindLevel(dicServerGameData(), level);
    if (!record || static_cast<GoalTarget>(record->game_mode) != GoalTarget::Score)
        return false;
    return std::ranges::any_of(RecordText::Split(record->collect_data, ','), [](std::string_view goal) {
        // parts[0] is read ahead of the size check, which relies on Split returning at least one
        // part even for empty text.
        const auto parts = RecordText::Split(goal, ':');
        const std::string_view code = parts[0];
        return parts.size() == 2 && (code == "N0B" || code == "N0H" || code == "N0L" || code == "N0W");
    });
}

// Levels count from 1, hence the shift before and after the division. If an episode held 20
// levels, level 20 would give 19 / 20 + 1 = 1 and level 21 would give 20 / 20 + 1 = 2.
int MapData::GetEpsidoeNoByLevel(int level)
{
    return (level - 1) / LEVEL_NORMAL_COUNT_PER_EPISODE + 1;
}

void MapData::ReceiveServerGameData(const std::vector<PacketGameLevelData>& records)
{
    FillLevels(dicServerGameData(), records);
}

void MapData::ReceiveServerGameDataA(const std::vector<PacketGameLevelData>& records)
{
    FillLevels(dicServerGameDataA, records);
}

void MapData::ReceiveServerGameDataB(const std::vector<PacketGameLevelData>& records)
{
    FillLevels(dicServerGameDataB, records);
}

void MapData::ReceiveServerMapData(const std::vector<PacketGameMapData>& records)
{
    if (IsSetA())
        ReceiveServerMapDataA(records);
    else
        ReceiveServerMapDataB(records);
}

void MapData::ReceiveServerMapDataA(const std::vector<PacketGameMapData>& records)
{
    FillMaps(dicArrayServerMapDataA, dicServerGameDataA, LevelDataSeams::Instance().loadCachedLevelTableA, records);
}

void MapData::ReceiveServerMapDataB(const std::vector<PacketGameMapData>& records)
{
    FillMaps(dicArrayServerMapDataB, dicServerGameDataB, LevelDataSeams::Instance().loadCachedLevelTableB, records);
}

// Only the first record is used, and it is filed under `gid` whatever its own gid says. MaxEpisode
// is not worked out again.
void MapData::UpdateServerGameData(int gid, const std::vector<PacketGameLevelData>& game)
{
    if (!game.empty())
        dicServerGameData()[gid] = game.front();
}

void MapData::UpdateServerMapData(int gid, const std::vector<PacketGameMapData>& map)
{
    const PacketGameLevelData* level = FindLevel(dicServerGameData(), gid);
    if (!CanHoldMaps(level))
        return;
    // With a map_count of 5 and 3 records this makes 3 slots, whereas FillMaps would make 5.
    MapArray boards(std::min<std::size_t>(level->map_count, map.size()));
    for (const PacketGameMapData& record : std::span(map).first(boards.size()))
        StoreMap(boards, record);
    dicArrayServerMapData()[gid] = std::move(boards);
}

void MapData::CopyAndPasteGameData(int toGid, int fromGid)
{
    LevelTable& levels = dicServerGameData();
    MapTable& maps = dicArrayServerMapData();
    if (!main || !levels.contains(toGid) || !levels.contains(fromGid) || !maps.contains(fromGid))
        return;
    // Read now, because the temporary entry below hides the stored record.
    const int storedMapCount = levels.at(toGid).map_count;

    PacketGameLevelData pastedLevel{MapData(fromGid)};
    pastedLevel.gid = levels.at(toGid).gid;
    // A copy, so that the new gid does not reach the boards of the source level.
    MapArray pastedMaps = maps.at(fromGid);
    for (auto& record : pastedMaps) {
        if (record)
            record->gid = toGid;
    }

    // The tables go on mirroring the server: the pasted level lives only in `main` until the editor saves it.
    const TemporaryEntry level{levels, toGid, std::move(pastedLevel)};
    // Both entries are undone when the function returns, so changeEditorLevel has to read the
    // tables during the call.
    const TemporaryEntry boards{maps, toGid, std::move(pastedMaps)};
    LevelDataSeams::Instance().changeEditorLevel(main->gid);
    main->receivedServerMapCount = storedMapCount;
    // Boards beyond the stored count are unknown to the server: with 2 stored and 5 pasted,
    // indexes 2, 3 and 4 are marked.
    for (int i = std::max(0, storedMapCount); i < main->SubMapCount(); ++i)
        main->listBoardData[i]->isNewMap = true;
}

void MapData::AddNewServerData(int newGid, const MapData& level)
{
    PacketGameLevelData record{level};
    record.gid = newGid;
    dicServerGameData()[newGid] = std::move(record);
    // There is one slot, for board 1. It stays empty if the level has no boards, and other boards
    // of the level are not stored.
    MapArray boards(1);
    if (!level.listBoardData.empty())
        boards[0].emplace(newGid, 1, level.target, *level.listBoardData.front());
    dicArrayServerMapData()[newGid] = std::move(boards);
}
