#include "drive/PlayLevel.h"

#include "drive/DrivenGame.h"
#include "drive/LevelPlayer.h"
#include "drive/PlayGenerator.h"
#include "drive/TemporaryFolder.h"
#include "engine/resources/Resources.h"
#include "leveldata/MapData.h"
#include "leveldata/files/LevelFile.h"
#include "match/GameMain.h"
#include "match/MatchSeams.h"
#include "platform/Cipher.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "playerdata/tables/ServerDataTable.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

nlohmann::json ReadTable(const std::filesystem::path& folder, const std::string& name)
{
    if (folder.empty()) {
        const std::optional<std::string> packed = Resources::ReadText("Table/" + name);
        const std::optional<std::string> text =
            packed ? Cipher::DecryptText(*packed, Settings::kDefaultTableKey) : std::nullopt;
        if (!text)
            throw std::runtime_error("The game's level table " + name + " is missing");
        return nlohmann::json::parse(*text);
    }
    const std::filesystem::path file = folder / (name + ".json");
    std::ifstream stream{file};
    if (!stream)
        throw std::runtime_error(file.string() + " cannot be read");
    nlohmann::json records = nlohmann::json::parse(stream, nullptr, false);
    if (!records.is_array())
        throw std::runtime_error(file.string() + " is not an array of records");
    return records;
}

void LoadLevelTables(const std::filesystem::path& folder)
{
    MapData::MaxWidth = MapData::TYPE_B_MAX_WIDTH;
    MapData::ReceiveServerGameDataB(ReadTable(folder, "LevelDataB").get<std::vector<PacketGameLevelData>>());
    MapData::ReceiveServerMapDataB(ReadTable(folder, "MapDataB").get<std::vector<PacketGameMapData>>());
}

// The text of the level file or generated board that the task plays, which names it in the record.
std::string LevelText(const PlayOptions& options, const PlayTask& task, PlayRecord& record)
{
    if (options.generated > 0) {
        record.file = GeneratedBoardName(task.level);
        return GenerateBoard(static_cast<std::uint64_t>(task.level));
    }
    const std::vector<std::filesystem::path> files = ListLevelFiles(options.files);
    if (task.level < 1 || task.level > std::ssize(files))
        throw std::runtime_error(fmt::format("there is no level file {}", task.level));
    const std::filesystem::path& file = files[static_cast<std::size_t>(task.level - 1)];
    record.file = file.filename().string();
    const std::optional<std::string> text = Files::Read(file);
    if (!text)
        throw std::runtime_error(file.string() + " cannot be read");
    return *text;
}

// Puts the level to play into the tables: all of the tables given or shipped, or the one level that a file or the
// generator holds, under the task's number.
void LoadLevel(const PlayOptions& options, const PlayTask& task, PlayRecord& record)
{
    if (options.files.empty() && options.generated == 0) {
        LoadLevelTables(options.tables);
        return;
    }
    const std::string text = LevelText(options, task, record);
    try {
        const LevelRecords records = LevelFile::Read(text, task.level, MapData::TYPE_B_MAX_WIDTH);
        MapData::MaxWidth = MapData::TYPE_B_MAX_WIDTH;
        MapData::ReceiveServerGameDataB({records.level});
        MapData::ReceiveServerMapDataB(records.maps);
    } catch (const LevelFileError& error) {
        throw std::runtime_error(
            fmt::format("{}: {}{}", record.file, error.Key().empty() ? "" : error.Key() + ": ", error.what()));
    }
}

} // namespace

void LoadPlayLevel(const PlayOptions& options, const PlayTask& task)
{
    PlayRecord named;
    LoadLevel(options, task, named);
}

void StartPlayLevel(DrivenGame& game, int level)
{
    MapData::main = std::make_shared<MapData>(level);
    // The level made for this play, which may come from the tables given, rather than a fresh one by number.
    MatchSeams::startLevel = [](GameMain& started) { started.StartProto(MapData::main); };
    game.ShowScene("Game");
    // The decided board stays, so that the play can be judged on it; no window or scene follows the result.
    MatchSeams::loadLobby = {};
    MatchSeams::reloadGame = {};
}

PlayRecord PlayLevel(const PlayOptions& options, const PlayTask& task)
{
    const TemporaryFolder saves;
    ApplicationOptions application = DrivenGame::DefaultOptions();
    application.platform.dataDir = saves.Path();
    application.seed = static_cast<std::uint64_t>(task.seed);
    application.scene.clear();
    if (!options.drawn)
        application.display.mode = DisplayMode::None;
    DrivenGame game{application, DrivenGame::kFirstDate};

    PlayRecord unplayable{.level = task.level, .seed = task.seed};
    try {
        LoadLevel(options, task, unplayable);
    } catch (const std::exception& error) {
        unplayable.why = fmt::format("the level cannot be read: {}", error.what());
        return unplayable;
    }
    if (!MapData::dicServerGameDataB.contains(task.level)) {
        unplayable.why = fmt::format("there is no level {}", task.level);
        return unplayable;
    }
    ServerDataTable::Instance()->IsSpecialIlexColorAbled = !options.coloured;
    PlayRecord record = LevelPlayer{game, options.policy, static_cast<std::uint64_t>(task.seed), options.boosters}.Run(
        [&game, &task] { StartPlayLevel(game, task.level); });
    record.level = task.level;
    record.seed = task.seed;
    record.file = unplayable.file;
    try {
        game.Quit();
    } catch (const std::exception& error) {
        // The first exception that the game logged is the play's reason already, unless the play passed.
        if (record.Passed()) {
            record.result = PlayOutcome::Broken;
            record.why = error.what();
        }
    }
    return record;
}
