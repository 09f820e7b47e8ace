/*
 * Runs the start-up table check against a loopback game server. Serve sets the version list and
 * the table reply, Check starts the load manager and pumps frames until IsDone, and Asked returns
 * the table names that reached the server. A check compares the listed versions with the cached
 * record, asks for tables that are newer or have no file, and records the versions of those that
 * arrived. Restart builds a new table from the caches, to show what was really written. Handlers
 * and helpers share the replies under lock.
 */
#include "platform/Http.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/net/NetSeams.h"
#include "playerdata/tables/GameDataLoadManager.h"
#include "playerdata/tables/LocalDataManager.h"
#include "playerdata/tables/ServerDataTable.h"
#include "support/EngineTest.h"
#include "support/LoopbackServer.h"

#include <nlohmann/json.hpp>

#include <mutex>

namespace {

using httplib::Request;
using httplib::Response;
using nlohmann::json;

// The same shape serves as the server's reply and, in CachedOptionAndLevels, as the cached version
// record. seq counts from 1.
json Versions(std::initializer_list<std::pair<const char*, int>> tables)
{
    json rows = json::array();
    int seq = 0;
    for (const auto& [name, version] : tables)
        rows.push_back({{"seq", ++seq}, {"table_name", name}, {"table_version", version}});
    return {{"data", {{"error_code", "success"}, {"spec_data_version", rows}}}};
}

json Option(const char* id, const char* value)
{
    return {{"option_id", id}, {"option_value", value}};
}

// A game server that lists table versions and answers table loads, and records what was asked of it.
class TableCheck : public EngineTest {
protected:
    TableCheck()
    {
        std::filesystem::remove_all(LocalDataManager::TableFolder());
        server.Post("/plum_vista/spec/get_spec_data_version", [this](const Request&, Response& out) {
            const std::scoped_lock guard{lock};
            out.set_content(versions.dump(), "application/json");
        });
        server.Post("/plum_vista/spec/get_spec_data", [this](const Request& in, Response& out) {
            const std::scoped_lock guard{lock};
            // data carries the wanted names as one comma-separated string, such as
            // option,episode,shop, so a load adds one entry even when it is going to fail.
            asked.push_back(in.get_param_value("data"));
            out.status = tablesStatus;
            out.set_content(tables, tablesStatus == 200 ? "application/json" : "text/html");
        });
        Settings::Current().gameServerHost = server.Start();
    }

    ~TableCheck() override
    {
        server.Stop();
        Settings::Current() = {};
        NetSeams::Instance() = {};
        GameDataLoadManager::IsDone = false;
        ServerDataTable::MAX_LEVEL = 40;
        ServerDataTable::MAX_EPISODE = ServerDataTable::MAX_LOCAL_EPISODE;
        std::filesystem::remove_all(LocalDataManager::TableFolder());
    }

    void Serve(json versionList, json tableReply)
    {
        const std::scoped_lock guard{lock};
        versions = std::move(versionList);
        tables = tableReply.dump();
        tablesStatus = 200;
    }

    void FailLoads()
    {
        const std::scoped_lock guard{lock};
        tables = "<html><body>502 Bad Gateway</body></html>";
        tablesStatus = 502;
    }

    std::vector<std::string> Asked()
    {
        const std::scoped_lock guard{lock};
        return asked;
    }

    // Runs frames until the check has ended, as the title scene waits for it.
    static void Settle()
    {
        // One turn is not enough, because the table request can go out only after the version
        // reply has been handled. The limit of 20 turns a check that never ends into a failed
        // assertion.
        for (int frame = 0; frame < 20 && !GameDataLoadManager::IsDone; ++frame) {
            Http::AwaitAll();
            Platform::BeginFrame();
            RunFrames();
        }
        ASSERT_TRUE(GameDataLoadManager::IsDone);
    }

    static void Check()
    {
        // IsDone is static and stays true after an earlier check; without this, Settle would
        // return at once.
        GameDataLoadManager::IsDone = false;
        GameDataLoadManager::Instance()->StartLoadData();
        Settle();
    }

    // A start of the game: a new table holder that has only the caches.
    static ServerDataTable& Restart()
    {
        ServerDataTable& table = *Make<ServerDataTable>();
        table.LoadTableFromLocalFile();
        return table;
    }

    static void Cache(std::string_view file, const json& rows) { LocalDataManager::SaveFile(false, file, rows.dump()); }

    // -1 stands for no record, no data in it or no row for the table.
    static int CachedVersion(std::string_view table)
    {
        const auto record = LocalDataManager::GetTableVersion();
        if (!record || !record->data)
            return -1;
        for (const PacketDataTableVersion& row : record->data->spec_data_version)
            if (row.table_name == table)
                return row.table_version;
        return -1;
    }

    std::mutex lock;
    json versions;
    std::string tables;
    int tablesStatus = 200;
    std::vector<std::string> asked;
    // Declared last and so destroyed first, while the lock and the strings its handlers use still
    // exist.
    LoopbackServer server;
};

class CachedOptionAndLevels : public TableCheck {
protected:
    // The base constructor has emptied the folder by now, so these caches last. Only option is
    // behind, 1 against 2; game_b matches at 1, and its file must exist too, since a table whose
    // file is gone is fetched again.
    CachedOptionAndLevels()
    {
        Cache(LocalDataManager::FILE_NAME_TABLE_OPTION, json::array({Option("SESSION_TIME_MINUTE", "11")}));
        Cache(LocalDataManager::FILE_NAME_TABLE_LEVEL_TYPE_B_DATA, json::array({{{"gid", 1}, {"move_count", 20}}}));
        Cache(LocalDataManager::FILE_NAME_TABLE_VERSION, Versions({{"option", 1}, {"game_b", 1}}));
        Serve(Versions({{"option", 2}, {"game_b", 1}}),
              {{"data", {{"error_code", "success"}, {"option", json::array({Option("SESSION_TIME_MINUTE", "25")})}}}});
    }
};

TEST_F(CachedOptionAndLevels, FetchesOnlyTheNewerTableAndKeepsItAcrossARestart)
{
    Check();
    EXPECT_EQ(Asked(), std::vector<std::string>{"option"});
    EXPECT_EQ(ServerDataTable::Instance()->SessionTimeMinute, 25);

    server.Stop();
    EXPECT_EQ(Restart().SessionTimeMinute, 25);
    EXPECT_EQ(CachedVersion("option"), 2);

    Check();
    EXPECT_EQ(Asked().size(), 1U) << "with the server gone, nothing is current that was not";
}

TEST_F(CachedOptionAndLevels, AFailedLoadKeepsTheCachesAndIsAskedForAgain)
{
    // The version list still answers, so option is asked for, but its load fails with 502. The
    // record must stay at 1: at 2, the next check would see nothing to fetch and keep the old
    // value 11.
    FailLoads();
    Check();
    EXPECT_EQ(CachedVersion("option"), 1) << "a failed load must not make the stale table count as current";
    EXPECT_EQ(Restart().SessionTimeMinute, 11);
    EXPECT_EQ(CachedVersion("game_b"), 1);

    Serve(Versions({{"option", 2}, {"game_b", 1}}),
          {{"data", {{"error_code", "success"}, {"option", json::array({Option("SESSION_TIME_MINUTE", "25")})}}}});
    Check();
    EXPECT_EQ(Asked(), (std::vector<std::string>{"option", "option"}));
    EXPECT_EQ(ServerDataTable::Instance()->SessionTimeMinute, 25);
}

TEST_F(TableCheck, AFirstRunFetchesEveryTableAndRecordsOnlyWhatArrived)
{
    PlayerDataManager& player = *PlayerDataManager::Instance();
    RunFrames();
    player.AllLevelCleared = true;
    player.CurrentLevelNo = 40;
    // Three tables are listed but the reply holds two, so shop gets no version. Raising MAX_LEVEL
    // from 40 to 60 moves a player who had finished level 40 on to 41.
    Serve(Versions({{"option", 1}, {"episode", 3}, {"shop", 2}}),
          {{"data",
            {{"error_code", "success"},
             {"option", json::array({Option("MAX_LEVEL", "60")})},
             {"episode", json::array({{{"episode", 1}, {"title", "Lemon Cottage"}}})}}}});

    Check();
    EXPECT_EQ(Asked(), std::vector<std::string>{"option,episode,shop"});
    EXPECT_EQ(ServerDataTable::MAX_LEVEL, 60);
    EXPECT_EQ(player.CurrentLevelNo, 41) << "the new levels open at once";
    EXPECT_FALSE(player.AllLevelCleared);
    EXPECT_EQ(CachedVersion("episode"), 3);
    EXPECT_EQ(CachedVersion("shop"), -1) << "a table that no reply carries is never current";

    // The recorded version 3 still matches, so only the missing file makes episode wanted again;
    // shop returns for lack of a version, and option is left out.
    std::filesystem::remove(LocalDataManager::TableFolder() / LocalDataManager::FILE_NAME_TABLE_EPISODE_DATA);
    Check();
    EXPECT_EQ(Asked().back(), "episode,shop") << "a lost cache file is fetched again";
}

TEST_F(TableCheck, TheLobbyOpensTheNewEpisodeForAPlayerWhoHadFinishedThemAll)
{
    PlayerDataManager& player = *PlayerDataManager::Instance();
    RunFrames();
    // Having finished everything at episode 3, the player must move to 4 once MAX_EPISODE is 4.
    player.AllClearedEpisode = true;
    player.CurrentEpisodeNo = 3;
    std::string shown;
    NetSeams::Instance().showNewEpisodes = [&shown](const std::string& title, const std::string&) { shown = title; };
    Serve(Versions({{"option", 5}}),
          {{"data", {{"error_code", "success"}, {"option", json::array({Option("MAX_EPISODE", "4")})}}}});

    GameDataLoadManager::Instance()->RefreshCheckData();
    Settle();
    RunFrames();
    EXPECT_EQ(shown, "News");
    EXPECT_EQ(player.CurrentEpisodeNo.Value(), 4) << "the new episode must not stay locked";
    EXPECT_FALSE(player.AllClearedEpisode);
}

TEST_F(TableCheck, ANullVersionReplyEndsTheCheck)
{
    // Settle, inside Check, asserts that IsDone is reached even with no version list, and without
    // a list no table is requested.
    server.Stop();
    Check();
    EXPECT_TRUE(Asked().empty());
}

} // namespace
