/*
 * Turns the level files into two pairs of encrypted tables, one of levels and one of their maps
 * for each set. FindFiles gives the files of one folder by level number, PackSet reads them at the
 * set's width and writes its tables, and CheckRules then tests the files for what play needs. Set
 * A takes a level's own file from levels/a where there is one, and the file in levels/ otherwise.
 */
#include "leveldata/MapData.h"
#include "leveldata/files/LevelFile.h"
#include "leveldata/records/RecordText.h"
#include "pack/LevelRules.h"
#include "pack/Step.h"
#include "pack/Steps.h"
#include "platform/Cipher.h"
#include "platform/Settings.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace {

using FilesById = std::map<int, Pack::Path>;

struct TableSet {
    int width;
    const char* levelTable;
    const char* mapTable;
    // Where a level's own file for this set lies, when it has one.
    const char* folder;
};

constexpr TableSet kSetA{MapData::TYPE_A_MAX_WIDTH, "LevelData", "MapData", "levels/a"};
constexpr TableSet kSetB{MapData::TYPE_B_MAX_WIDTH, "LevelDataB", "MapDataB", "levels"};

FilesById FindFiles(Pack& pack, const TableSet& set)
{
    FilesById files;
    // Each call goes through both folders, so a misplaced file is reported every time; equal
    // problems are kept once.
    for (const Pack::Path& file : pack.List("levels", ".json")) {
        const Pack::Path folder = file.parent_path();
        if (folder != kSetA.folder && folder != kSetB.folder)
            pack.Fail(file, "", "level files lie in levels/ or levels/a/");
        if (folder != set.folder)
            continue;
        // "012.json" and "12.json" are both level 12, so the later one is refused.
        const int gid = RecordText::Number(file.stem().string());
        if (gid < 1)
            pack.Fail(file, "", R"(a level file is named after its number, such as "012.json")");
        else if (!files.emplace(gid, file).second)
            pack.Fail(file, "", fmt::format("level {} is also {}", gid, files.at(gid).string()));
    }
    return files;
}

void WriteTable(Pack& pack, std::string_view name, const nlohmann::json& records)
{
    pack.Write(Pack::Path("resources/Table") / name, Cipher::EncryptText(records.dump(), Settings::kDefaultTableKey));
}

void PackSet(Pack& pack, const TableSet& set, const FilesById& files)
{
    std::vector<PacketGameLevelData> levels;
    std::vector<PacketGameMapData> maps;
    // Ordered by number, so the records come out in ascending level order.
    for (const auto& [gid, file] : files) {
        try {
            const LevelRecords records = LevelFile::Read(pack.ReadJson(file).dump(), gid, set.width);
            levels.push_back(records.level);
            maps.insert(maps.end(), records.maps.begin(), records.maps.end());
        } catch (const LevelFileError& error) {
            pack.Fail(file, error.Key(), error.what());
        }
    }
    WriteTable(pack, set.levelTable, levels);
    WriteTable(pack, set.mapTable, maps);
}

// What play needs beyond a readable file, for each file of one folder.
void CheckRules(Pack& pack, const FilesById& files)
{
    for (const auto& [gid, file] : files)
        for (const LevelRuleBreak& broken : CheckLevelRules(pack.ReadJson(file).dump(), gid))
            pack.Fail(file, broken.key, broken.message);
}

} // namespace

void PackLevels(Pack& pack)
{
    const FilesById filesB = FindFiles(pack, kSetB);
    FilesById filesA = FindFiles(pack, kSetA);
    // insert keeps the keys that are there already: if both folders have level 12, set A keeps the
    // one from levels/a.
    filesA.insert(filesB.begin(), filesB.end());
    PackSet(pack, kSetA, filesA);
    PackSet(pack, kSetB, filesB);
    CheckRules(pack, filesB);
    // Searched again because filesA now holds the files of levels/ too, which are checked above.
    CheckRules(pack, FindFiles(pack, kSetA));
}
