/*
 * Tests the encrypted table caches on disk and how a load falls back from them to the shipped
 * tables. SaveFile writes a cache, GetFileContents reads one source or the other, and
 * LoadTableFromLocalFile prefers a usable cache and takes the shipped copy otherwise. Damaged
 * files are planted with Files::Write, and log listeners collect the warnings they cause. The
 * tests change process-wide state such as the table key, the resource root and the file size
 * limit, which the test bodies put back themselves.
 */
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "leveldata/MapData.h"
#include "platform/Cipher.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "playerdata/tables/DataEncryption.h"
#include "playerdata/tables/LocalDataManager.h"
#include "playerdata/tables/ServerDataTable.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <memory>

namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

class TableCache : public EngineTest {
protected:
    TableCache() { fs::remove_all(LocalDataManager::TableFolder()); }
    ~TableCache() override
    {
        fs::remove_all(LocalDataManager::TableFolder());
        ServerDataTable::MAX_LEVEL = 40;
        ServerDataTable::MAX_EPISODE = ServerDataTable::MAX_LOCAL_EPISODE;
    }

    static fs::path File(std::string_view name) { return LocalDataManager::TableFolder() / name; }
};

// What a shell command printed; nothing when it could not run or failed.
std::optional<std::string> Shell(const std::string& command)
{
    // With pclose as the deleter the pipe is closed and the child waited for on every way out;
    // unique_ptr does not call it when popen gave null.
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe{popen(command.c_str(), "r"), pclose};
    if (!pipe)
        return std::nullopt;
    std::string output;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        output.append(buffer, read);
    return output;
}

TEST_F(TableCache, AFileIsWhatTheOpensslCommandReadsWithTheTableKey)
{
    // ./check installs it.
    ASSERT_EQ(Shell("openssl version >/dev/null 2>&1 && echo found").value_or(""), "found\n")
        << "the openssl command is not installed";
    const std::string table =
        R"([{"option_id":"MAX_LEVEL","option_value":"45"},{"option_id":"T","option_value":"자두"}])";
    LocalDataManager::SaveFile(false, LocalDataManager::FILE_NAME_TABLE_OPTION, table);

    // openssl takes -K in hex, so a 32-byte key becomes 64 digits. -a -A reads Base64 on one line,
    // and ECB needs no IV, so the key is all the command has to be given.
    const std::string key = Cipher::ToHex(Settings::Current().tableKey);
    EXPECT_EQ(Shell("openssl enc -d -aes-256-ecb -a -A -K " + key + " -in " +
                    File(LocalDataManager::FILE_NAME_TABLE_OPTION).string()),
              table);
    EXPECT_EQ(LocalDataManager::GetFileContents(LocalDataManager::FILE_NAME_TABLE_OPTION, true), table);
}

// Each damaged option cache gives way to the shipped options, is removed, and leaves the other caches alone.
TEST_F(TableCache, ADamagedOrMissingCacheFallsBackToTheDefaultCopy)
{
    const std::string episodes = R"([{"episode":1,"title":"Cached Cottage"}])";
    // No value means no file at all. The others fail at decoding, deciphering, parsing or the
    // shape of the rows. The short one keeps 40 Base64 characters, which is 30 bytes and not a
    // whole number of 16-byte AES blocks.
    const std::map<std::string, std::optional<std::string>> caches{
        {"missing", std::nullopt},
        {"not Base64", "not*base64!"},
        {"another key", Cipher::EncryptText("[]", std::string(32, 'k'))},
        {"not JSON", velmora::DataEncryption::EncryptString("[{\"option_id\":")},
        {"cut short", velmora::DataEncryption::EncryptString(std::string(100, ' ')).substr(0, 40)},
        {"an object", velmora::DataEncryption::EncryptString(R"({"option_id":"MAX_LEVEL"})")},
        {"no rows", velmora::DataEncryption::EncryptString("[]")},
        {"no objects", velmora::DataEncryption::EncryptString("[1,2]")},
    };
    for (const auto& [damage, contents] : caches) {
        SCOPED_TRACE(damage);
        fs::remove_all(LocalDataManager::TableFolder());
        LocalDataManager::SaveFile(false, LocalDataManager::FILE_NAME_TABLE_EPISODE_DATA, episodes);
        const std::string episodeFile = Files::Read(File(LocalDataManager::FILE_NAME_TABLE_EPISODE_DATA)).value();
        if (contents)
            Files::Write(File(LocalDataManager::FILE_NAME_TABLE_OPTION), *contents);
        // A mark that must be gone after the load, which shows that an option table was applied.
        ServerDataTable::MAX_LEVEL = 999;

        std::vector<std::string> warnings;
        // The listener holds warnings by reference, so it is unsubscribed before the vector goes
        // out of scope at the end of the round.
        const int listener = Log::Subscribe([&warnings](LogType type, std::string_view message, std::string_view) {
            if (type == LogType::Warning)
                warnings.emplace_back(message);
        });
        ServerDataTable& table = *Make<ServerDataTable>();
        table.LoadTableFromLocalFile();
        Log::Unsubscribe(listener);
        EXPECT_NE(ServerDataTable::MAX_LEVEL, 999) << "the shipped options apply";
        EXPECT_TRUE(table.WinningStreakEventEnabled);
        EXPECT_FALSE(Files::Exists(File(LocalDataManager::FILE_NAME_TABLE_OPTION)));
        // A missing cache is normal and gives no warning; a damaged one gives exactly one, naming
        // the option file.
        EXPECT_THAT(warnings, AllOf(SizeIs(contents ? 1 : 0), Each(HasSubstr("Option.txt"))));
        EXPECT_EQ(table.m_dicTableEpisode.at(1).title, "Cached Cottage");
        EXPECT_EQ(Files::Read(File(LocalDataManager::FILE_NAME_TABLE_EPISODE_DATA)), episodeFile);
    }
}

// Offline, the room and the story come from the shipped tables when their caches hold rows of no use.
TEST_F(TableCache, CachesOfTheWrongShapeGiveWayToTheShippedRoomAndStory)
{
    // All three decipher well but have the wrong shape: an object in place of rows, an empty list,
    // and a list in place of the version record.
    Files::Write(File(LocalDataManager::FILE_NAME_TABLE_EPISODE_DATA),
                 velmora::DataEncryption::EncryptString(R"({"episode":1})"));
    Files::Write(File(LocalDataManager::FILE_NAME_TABLE_DIALOG_DATA), velmora::DataEncryption::EncryptString("[]"));
    Files::Write(File(LocalDataManager::FILE_NAME_TABLE_VERSION), velmora::DataEncryption::EncryptString("[]"));
    ServerDataTable& table = *Make<ServerDataTable>();
    table.LoadTableFromLocalFile();
    EXPECT_FALSE(table.m_dicTableEpisode.empty());
    EXPECT_FALSE(table.m_listTableEpisodeDialog.empty());
    EXPECT_FALSE(LocalDataManager::GetTableVersion());
    for (const std::string_view name :
         {LocalDataManager::FILE_NAME_TABLE_EPISODE_DATA, LocalDataManager::FILE_NAME_TABLE_DIALOG_DATA,
          LocalDataManager::FILE_NAME_TABLE_VERSION})
        EXPECT_FALSE(Files::Exists(File(name))) << name;
}

// The packer enciphers the shipped tables with the default key; a game set up with another key still starts on them,
// and keeps its own caches under the key it was given.
TEST_F(TableCache, AnyTableKeyPlaysTheShippedLevelsAndKeepsItsOwnCaches)
{
    // Reads a shipped table with kDefaultTableKey whatever key is set, which gives the test its
    // own path to the expected values. A missing or undecipherable table throws at value() and
    // fails the test.
    const auto shipped = [](const std::string& name) {
        return nlohmann::json::parse(
            Cipher::DecryptText(Resources::ReadText("Table/" + name).value(), Settings::kDefaultTableKey).value());
    };
    Settings::Current().tableKey = std::string(32, 'k');
    // These maps are static; clearing them makes sure the level found below came from this load.
    MapData::dicServerGameDataB.clear();
    MapData::dicArrayServerMapDataB.clear();
    ServerDataTable& table = *Make<ServerDataTable>();
    table.LoadTableFromLocalFile();
    table.LoadDynamicBalancingData();
    Settings::Current() = {};

    const nlohmann::json first = shipped("LevelDataB").at(0);
    ASSERT_TRUE(MapData::dicServerGameDataB.contains(1));
    EXPECT_EQ(MapData::dicServerGameDataB.at(1).move_count, first.at("move_count").get<int>());
    EXPECT_EQ(MapData::dicServerGameDataB.at(1).collect_data, first.at("collect_data").get<std::string>());
    EXPECT_TRUE(MapData::dicArrayServerMapDataB.contains(1));
    // The map is keyed by episode number, so the sum holds only while the shipped normal and event
    // tables repeat no number between them.
    EXPECT_EQ(table.m_dicTableEpisode.size(), shipped("EpisodeData").size() + shipped("EventEpisodeData").size());
    EXPECT_EQ(table.m_listTableEpisodeDialog.size(), shipped("DialogData").size());
    EXPECT_FALSE(table.dynamicBalancingDataSuccess.dataArray.empty());
    EXPECT_FALSE(table.dynamicBalancingDataTry.dataArray.empty());

    Settings::Current().tableKey = std::string(32, 'k');
    LocalDataManager::SaveFile(false, LocalDataManager::FILE_NAME_TABLE_DIALOG_DATA, R"([{"id":1}])");
    EXPECT_EQ(LocalDataManager::GetFileContents(LocalDataManager::FILE_NAME_TABLE_DIALOG_DATA, true), R"([{"id":1}])");
    // With the default settings back, the file is opened with an explicit key, which shows that
    // the key of k characters really enciphered it.
    Settings::Current() = {};
    EXPECT_EQ(Cipher::DecryptText(Files::Read(File(LocalDataManager::FILE_NAME_TABLE_DIALOG_DATA)).value(),
                                  std::string(32, 'k')),
              R"([{"id":1}])");
}

TEST_F(TableCache, AShippedTableThatCannotBeReadIsNamed)
{
    // The root is shared, so it is restored and the folder removed before the checks below. The
    // content folder lies beside the table folder, not in it.
    const std::string root = Resources::Root();
    const fs::path folder = LocalDataManager::TableFolder().parent_path() / "content";
    Files::Write(folder / "resources/Table/Option", "not a table");
    Resources::SetRoot(folder.string());
    std::vector<std::string> warnings;
    const int listener = Log::Subscribe([&warnings](LogType type, std::string_view message, std::string_view) {
        if (type == LogType::Warning)
            warnings.emplace_back(message);
    });
    const std::string text = LocalDataManager::GetFileContents(LocalDataManager::FILE_NAME_TABLE_OPTION, false);
    Log::Unsubscribe(listener);
    Resources::SetRoot(root);
    fs::remove_all(folder);
    EXPECT_EQ(text, "");
    EXPECT_THAT(warnings, ElementsAre(HasSubstr("Option")));
}

TEST_F(TableCache, AFullDiskKeepsTheOldCache)
{
    const std::string kept = R"([{"option_id":"MAX_LEVEL","option_value":"45"}])";
    LocalDataManager::SaveFile(false, LocalDataManager::FILE_NAME_TABLE_OPTION, kept);
    // RLIMIT_FSIZE caps file size for the whole process. The soft limit drops to 1 byte while the
    // hard one stays, since an unprivileged process could not raise that again.
    rlimit roomy{};
    getrlimit(RLIMIT_FSIZE, &roomy);
    const rlimit full{1, roomy.rlim_max};
    // Going over the limit raises SIGXFSZ, which ends the process by default; ignored, it lets the
    // write fail with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);

    setrlimit(RLIMIT_FSIZE, &full);
    LocalDataManager::SaveFile(false, LocalDataManager::FILE_NAME_TABLE_OPTION, R"([{"option_id":"MAX_LEVEL"}])");
    // Lifted right after the save, because the limit would hit every other file the test run
    // writes.
    setrlimit(RLIMIT_FSIZE, &roomy);
    EXPECT_EQ(LocalDataManager::GetFileContents(LocalDataManager::FILE_NAME_TABLE_OPTION, true), kept);
}

TEST_F(TableCache, NamesAndFilesOfTheServerTables)
{
    // The lookup goes by the server's table names, so game finds the level cache, while a file
    // name or a table without a cache finds nothing.
    LocalDataManager::SaveFile(false, LocalDataManager::FILE_NAME_TABLE_LEVEL_DATA, "[]");
    EXPECT_TRUE(LocalDataManager::ExistLocalTableFile("game"));
    EXPECT_FALSE(LocalDataManager::ExistLocalTableFile("game_b"));
    EXPECT_FALSE(LocalDataManager::ExistLocalTableFile("LevelData.txt"));
    EXPECT_FALSE(LocalDataManager::ExistLocalTableFile("shop"));

    EXPECT_EQ(LocalDataManager::RemoveFileNameExtension("a.txt"), "a");
    EXPECT_EQ(LocalDataManager::RemoveFileNameExtension(".txt"), "");

    // A name that leads out of the table folder writes nothing there, and empty text leaves no
    // file either.
    LocalDataManager::SaveFile(false, "../Escaped.txt", "[]");
    EXPECT_FALSE(Files::Exists(LocalDataManager::TableFolder().parent_path() / "Escaped.txt"));
    LocalDataManager::SaveFile(false, LocalDataManager::FILE_NAME_TABLE_DIALOG_DATA, "");
    EXPECT_FALSE(Files::Exists(File(LocalDataManager::FILE_NAME_TABLE_DIALOG_DATA)));
}

TEST_F(TableCache, TheVersionRecordIsStoredOnlyWithRowsAndWithoutItsText)
{
    // With data still unset the save leaves no record; once a row exists the record is stored, but
    // originalJson comes back empty.
    ResPacketCheckTableVersion record;
    record.originalJson = R"({"data":{}})";
    LocalDataManager::SaveTableVersion(record);
    EXPECT_FALSE(LocalDataManager::GetTableVersion().has_value());

    PacketDataTableVersion& row = record.data.emplace().spec_data_version.emplace_back();
    row.table_name = "option";
    row.table_version = 7;
    LocalDataManager::SaveTableVersion(record);
    const auto stored = LocalDataManager::GetTableVersion();
    ASSERT_TRUE(stored && stored->data);
    EXPECT_EQ(stored->originalJson, "");
    EXPECT_EQ(stored->data->spec_data_version.at(0).table_version, 7);
}

} // namespace
