#include "platform/Cipher.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "playerdata/tables/DataEncryption.h"
#include "playerdata/tables/LocalDataManager.h"
#include "playerdata/tables/ServerDataTable.h"
#include "support/EngineTest.h"

#include <nlohmann/json.hpp>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <memory>

namespace {

namespace fs = std::filesystem;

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
    const std::map<std::string, std::optional<std::string>> caches{
        {"missing", std::nullopt},
        {"not Base64", "not*base64!"},
        {"another key", Cipher::EncryptText("[]", std::string(32, 'k'))},
        {"not JSON", velmora::DataEncryption::EncryptString("[{\"option_id\":")},
        {"cut short", velmora::DataEncryption::EncryptString(std::string(100, ' ')).substr(0, 40)},
    };
    for (const auto& [damage, contents] : caches) {
        SCOPED_TRACE(damage);
        fs::remove_all(LocalDataManager::TableFolder());
        LocalDataManager::SaveFile(false, LocalDataManager::FILE_NAME_TABLE_EPISODE_DATA, episodes);
        const std::string episodeFile = Files::Read(File(LocalDataManager::FILE_NAME_TABLE_EPISODE_DATA)).value();
        if (contents)
            Files::Write(File(LocalDataManager::FILE_NAME_TABLE_OPTION), *contents);
        ServerDataTable::MAX_LEVEL = 999;

        ServerDataTable& table = *Make<ServerDataTable>();
        table.LoadTableFromLocalFile();
        EXPECT_NE(ServerDataTable::MAX_LEVEL, 999) << "the shipped options apply";
        EXPECT_TRUE(table.WinningStreakEventEnabled);
        EXPECT_FALSE(Files::Exists(File(LocalDataManager::FILE_NAME_TABLE_OPTION)));
        EXPECT_EQ(table.m_dicTableEpisode.at(1).title, "Cached Cottage");
        EXPECT_EQ(Files::Read(File(LocalDataManager::FILE_NAME_TABLE_EPISODE_DATA)), episodeFile);
    }
}

TEST_F(TableCache, AFullDiskKeepsTheOldCache)
{
    const std::string kept = R"([{"option_id":"MAX_LEVEL","option_value":"45"}])";
    LocalDataManager::SaveFile(false, LocalDataManager::FILE_NAME_TABLE_OPTION, kept);
    rlimit roomy{};
    getrlimit(RLIMIT_FSIZE, &roomy);
    const rlimit full{1, roomy.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);

    setrlimit(RLIMIT_FSIZE, &full);
    LocalDataManager::SaveFile(false, LocalDataManager::FILE_NAME_TABLE_OPTION, R"([{"option_id":"MAX_LEVEL"}])");
    setrlimit(RLIMIT_FSIZE, &roomy);
    EXPECT_EQ(LocalDataManager::GetFileContents(LocalDataManager::FILE_NAME_TABLE_OPTION, true), kept);
}

TEST_F(TableCache, NamesAndFilesOfTheServerTables)
{
    LocalDataManager::SaveFile(false, LocalDataManager::FILE_NAME_TABLE_LEVEL_DATA, "[]");
    EXPECT_TRUE(LocalDataManager::ExistLocalTableFile("game"));
    EXPECT_FALSE(LocalDataManager::ExistLocalTableFile("game_b"));
    EXPECT_FALSE(LocalDataManager::ExistLocalTableFile("LevelData.txt"));
    EXPECT_FALSE(LocalDataManager::ExistLocalTableFile("shop"));

    EXPECT_EQ(LocalDataManager::RemoveFileNameExtension("a.txt"), "a");
    EXPECT_EQ(LocalDataManager::RemoveFileNameExtension(".txt"), "");

    LocalDataManager::SaveFile(false, "../Escaped.txt", "[]");
    EXPECT_FALSE(Files::Exists(LocalDataManager::TableFolder().parent_path() / "Escaped.txt"));
    LocalDataManager::SaveFile(false, LocalDataManager::FILE_NAME_TABLE_DIALOG_DATA, "");
    EXPECT_FALSE(Files::Exists(File(LocalDataManager::FILE_NAME_TABLE_DIALOG_DATA)));
}

TEST_F(TableCache, TheVersionRecordIsStoredOnlyWithRowsAndWithoutItsText)
{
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
