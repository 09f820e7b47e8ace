/*
 * Runs the content server inside the test process over a temporary folder, drives it over HTTP and
 * then checks both the replies and the files on disk. The fixture writes the content, starts the
 * server and points the game's global settings at it. Ask turns the callbacks of the game's
 * senders into a plain return value, while Post and bare httplib clients send hand-made requests.
 * Restart builds a new server over the same folder, which is how the tests tell what is stored on
 * disk from what was held in memory.
 */
#include "leveldata/MapBoardData.h"
#include "leveldata/files/LevelFile.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/net/NetRequests.h"
#include "server/ContentServer.h"
#include "shell/GameConfigValue.h"
#include "support/EngineTest.h"
#include "support/LoopbackServer.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <cstdlib>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Builds a level file whose one board has nine identical rows, so levels differ only in their
// moves. LevelText(20) and LevelText(25) give the two levels that later checks recognise by their
// move counts.
std::string LevelText(int moves)
{
    std::string rows;
    for (int row = 0; row < 9; ++row)
        rows += fmt::format("{}\"R:G R R R R R R R R\"", row ? ", " : "");
    // fmt reads doubled braces as literal ones. Only the two single pairs are slots, filled by
    // moves and then by the joined rows.
    return fmt::format(R"({{"mode": "Score", "moves": {}, "goals": ["N1:18"], "stars": [1000, 4000, 8000],
                          "boards": [{{"rows": [{}]}}]}})",
                       moves, rows);
}

// plumvista-server over a small content folder of two levels, an option table, two notices and a picture, talked to
// by the game's own senders.
class ServerTest : public EngineTest {
protected:
    ServerTest()
    {
        // mkdtemp replaces the X characters in place, so the name must be a writable string and
        // not a temporary path.
        std::string name = (fs::temp_directory_path() / "plumvista-server-XXXXXX").string();
        root = mkdtemp(name.data());
        folder = root / "content";
        Files::Write(folder / "levels/001.json", LevelText(20));
        Files::Write(folder / "levels/002.json", LevelText(25));
        Files::Write(folder / "tables/option.json", R"([{"option_id": "MAX_LEVEL", "option_value": "40"}])");
        Files::Write(folder / "server/notices.json",
                     R"([{"nid": 5, "message": "Sorry", "item_idx": 1, "item_count": 100},
                         {"nid": 6, "message": "Again", "item_idx": 7, "item_count": 2}])");
        Files::Write(folder / "images/room.png", "picture");
        // Lies beside the content folder, not in it. From images, two steps up lead exactly here,
        // which FilesAreServedFromInsideTheFolderOnly tries.
        Files::Write(root / "secret.txt", "secret");
        Restart();
    }

    ~ServerTest() override
    {
        // The listener goes before the folder, so requests are no longer taken while the files are
        // being deleted.
        http.reset();
        // The settings are global. Left alone, they would hand this server's address to the next
        // test in the process.
        Settings::Current() = {};
        fs::remove_all(root);
    }

    // Replaces the server but keeps the folder, so whatever the new one knows it has read from
    // disk. The constructor uses it for the first start as well.
    void Restart()
    {
        // The listener was attached to the content server, so it is dropped first. The explicit
        // reset of content matters too: a plain assignment would build the new server while the
        // old one still existed.
        http.reset();
        content.reset();
        content = std::make_unique<ContentServer>(folder);
        http = std::make_unique<LoopbackServer>();
        // Attached before Start, so the first request already finds its handlers.
        content->Attach(*http);
        host = http->Start();
        Settings::Current().gameServerHost = host;
        // NetworkManager holds its URLs in fields of its own, so they are assigned again after
        // each change of host.
        NetworkManager::Instance()->URL = GameConfigValue::GameServerURL();
        NetworkManager::Instance()->MapToolURL = GameConfigValue::MapPrivateURL();
    }

    // Sends through the game and gives the reply, or null.
    template <class RES, class Send>
    static std::optional<RES> Ask(Send send)
    {
        // The callback writes to this local by reference, so the reply has to arrive before Ask
        // returns. The value is copied out because the handler gets only a pointer. A null result
        // leaves the optional empty, which is how tests see a refused request.
        std::optional<RES> reply;
        send(NetReqCompleteHandler<RES>::Unowned([&reply](const RES* res) {
            if (res)
                reply = *res;
        }));
        // The order matters: the requests are waited for first, and then frames are run so that
        // the handler can be called.
        Http::AwaitAll();
        Platform::BeginFrame();
        RunFrames();
        return reply;
    }

    // Gives the version of each table by name. A failed request gives an empty map, so a
    // comparison with expected versions fails instead of crashing.
    std::map<std::string, int> Versions()
    {
        const auto reply = Ask<ResPacketCheckTableVersion>(&NetRequestLoadGameTable::RequestCheckTableVersion);
        std::map<std::string, int> versions;
        if (reply && reply->data)
            for (const PacketDataTableVersion& row : reply->data->spec_data_version)
                versions[row.table_name] = row.table_version;
        return versions;
    }

    // Reads the boards of one level, from set a or, with isTypeA false, from set b. A failed
    // request and a level without boards both give an empty vector.
    std::vector<PacketGameMapData> Boards(bool isTypeA, int gid)
    {
        const auto reply = Ask<ResPacketLoadMapData>(
            [&](auto handler) { NetRequestLoadMapData::Request(isTypeA, gid, std::move(handler)); });
        return reply ? reply->map : std::vector<PacketGameMapData>{};
    }

    // Sends form fields straight to a command, past the game's senders, so that a test can see the
    // raw status and body or send values the game would not. The result is null when no reply came
    // at all.
    httplib::Result Post(const std::string& path, const httplib::Params& fields)
    {
        return httplib::Client{host}.Post("/plum_vista/" + path, fields);
    }

    fs::path root;
    fs::path folder;
    // Declared before http and so destroyed after it, in keeping with the order in Restart.
    std::unique_ptr<ContentServer> content;
    std::unique_ptr<LoopbackServer> http;
    std::string host;
};

TEST_F(ServerTest, AnswersTheGamesCommands)
{
    const auto registered = Ask<ResPacketUserRegister>(&NetRequestUserRegister::Request);
    ASSERT_TRUE(registered && registered->data && registered->data->user_info);
    EXPECT_EQ(registered->data->user_info->abtest_type, "b");

    const auto version = Ask<ResPacketMobileVersion>(&NetRequestMobileVersion::Request);
    ASSERT_TRUE(version && version->data && version->data->spec_mobile_version);
    EXPECT_EQ(version->data->spec_mobile_version->force_update, 0);

    // An unknown table name must not spoil the rest of the reply, and a table that was not asked
    // for, here game, must stay empty.
    const auto tables = Ask<ResPacketLoadGameTable>(
        [](auto handler) { NetRequestLoadGameTable::Request(std::move(handler), "option,game_b,unknown"); });
    ASSERT_TRUE(tables && tables->data);
    ASSERT_EQ(tables->data->option.size(), 1u);
    EXPECT_EQ(tables->data->option[0].option_value, "40");
    ASSERT_EQ(tables->data->game_b.size(), 2u);
    EXPECT_EQ(tables->data->game_b[1].move_count, 25);
    EXPECT_TRUE(tables->data->game.empty());

    // Generic because Ask chooses the handler's type. It is sent twice to show that each start of
    // a level gets the next key, even for the same level.
    const auto start = [](auto handler) {
        NetRequestLevelClearRateLog::RequestLevelStart(2, std::nullopt, std::move(handler));
    };
    const auto first = Ask<ResPacketLevelClearRateLog>(start);
    const auto second = Ask<ResPacketLevelClearRateLog>(start);
    ASSERT_TRUE(first && first->data && second && second->data);
    EXPECT_EQ(second->data->game_key, first->data->game_key + 1);

    // These two senders take no handler, so their replies cannot be seen here. The same commands
    // are therefore posted directly below to check the body.
    NetRequestLevelClearRateLog::RequestLevelClear(2, 10, first->data->game_key, true, false, "1", 3);
    NetRequestResume::Request();
    for (const char* path : {"game/game_end", "game/resume"})
        EXPECT_EQ(Post(path, {})->body, R"({"error_code":0})") << path;

    PlayerDataManager::Instance()->SetCoin(321);
    EXPECT_TRUE(Ask<ResPacketBase>(&NetRequestSaveUserData::Request));
    const auto profile = Ask<ResPacketLoadUserData>(&NetRequestLoadUserData::Request);
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->f_USER_DATA.coin, 321);
}

TEST_F(ServerTest, SavesTheEditorsLevelsIntoTheirFiles)
{
    const auto levels =
        Ask<ResPacketLoadGameData>([](auto handler) { NetRequestLoadGameData::Request(true, std::move(handler)); });
    ASSERT_TRUE(levels);
    ASSERT_EQ(levels->game.size(), 2u);
    EXPECT_EQ(levels->game[0].abtest_type, "a");

    // Only set b is edited. The checks on set a further down rely on its copy staying as it was
    // while this server runs.
    ReqPacketSaveGameData level;
    level.abtest_type = "b";
    level.gid = 1;
    level.move_count = 33;
    level.collect_data = "N1:18";
    level.star_point_1 = 1000;
    level.star_point_2 = 4000;
    level.star_point_3 = 8000;
    const auto savedLevel =
        Ask<ResPacketSaveGameData>([&](auto handler) { NetRequestSaveGameData::Request(level, std::move(handler)); });
    ASSERT_TRUE(savedLevel);
    EXPECT_EQ(savedLevel->mid, "1");

    const std::vector<PacketGameMapData> boards = Boards(false, 1);
    ASSERT_EQ(boards.size(), 1u);
    // The board carries mid 0 and is added rather than put in place of the first, so the level
    // goes from one board to two and the reply's mid is "2".
    ReqPacketSaveMapData board{1, 0, GoalTarget::Score, MapBoardData{boards[0], 12}};
    board.abtest_type = "b";
    const auto savedBoard =
        Ask<ResPacketSaveMapData>([&](auto handler) { NetRequestSaveMapData::Request(board, std::move(handler)); });
    ASSERT_TRUE(savedBoard);
    EXPECT_EQ(savedBoard->mid, "2");

    // Read from disk and not through the server, to prove that both saves reached the file. The
    // second board was made from the first, so their roads must agree.
    const LevelRecords file = LevelFile::Read(*Files::Read(folder / "levels/001.json"), 1, 12);
    EXPECT_EQ(file.level.move_count, 33);
    ASSERT_EQ(file.maps.size(), 2u);
    EXPECT_EQ(file.maps[1].road, boards[0].road);
    EXPECT_EQ(Boards(false, 1).size(), 2u);
    EXPECT_EQ(Boards(true, 1).size(), 1u) << "set a is apart";

    EXPECT_TRUE(Ask<ResPacketSaveMapData>([](auto handler) {
        NetRequestSaveMapData::RequestClearAllMap(ReqPacketClearAllMapData{1}, std::move(handler));
    }));
    EXPECT_TRUE(Boards(false, 1).empty()) << "without abtest_type the set is b, whatever ab_test says";
    EXPECT_EQ(Boards(true, 1).size(), 1u);
    // Clearing goes by level, so the board of level 2 in the same set survives.
    EXPECT_EQ(Boards(false, 2).size(), 1u);
}

// Follows the versions through a save, restarts, a file edited from outside and the clearing of a
// set. A version must rise when its content changes and stay put otherwise.
TEST_F(ServerTest, TableVersionsPersistGrowAndRiseTogether)
{
    const std::map<std::string, int> first = Versions();
    EXPECT_EQ(first, (std::map<std::string, int>{
                         {"option", 1}, {"game", 1}, {"game_map", 1}, {"game_b", 1}, {"game_map_b", 1}}));

    ReqPacketSaveGameData level;
    level.abtest_type = "b";
    level.gid = 2;
    level.move_count = 40;
    level.collect_data = "N1:18";
    ASSERT_TRUE(
        Ask<ResPacketSaveGameData>([&](auto handler) { NetRequestSaveGameData::Request(level, std::move(handler)); }));
    // Only a level record was saved, yet both tables of set b go from 1 to 2, while set a and
    // option stay at 1.
    std::map<std::string, int> expected = first;
    expected["game_b"] = expected["game_map_b"] = 2;
    EXPECT_EQ(Versions(), expected);

    Restart();
    // The set-a copy of level 2 comes from the same file, and reads it anew.
    expected["game"] = expected["game_map"] = 2;
    EXPECT_EQ(Versions(), expected);
    // A second restart with nothing changed must leave the numbers alone, so starting up does not
    // count as a change.
    Restart();
    EXPECT_EQ(Versions(), expected);
    // Changed behind the server's back, so the next start has to notice the difference by itself.
    Files::Write(folder / "tables/option.json", R"([{"option_id": "MAX_LEVEL", "option_value": "60"}])");
    Restart();
    expected["option"] = 2;
    EXPECT_EQ(Versions(), expected);

    // Levels 1 and 2 are all the levels there are, so after this loop set b has no board left.
    for (const int gid : {1, 2})
        ASSERT_TRUE(Ask<ResPacketSaveMapData>([gid](auto handler) {
            NetRequestSaveMapData::RequestClearAllMap(ReqPacketClearAllMapData{gid}, std::move(handler));
        }));
    EXPECT_FALSE(Versions().contains("game_b")) << "a set without boards is an empty table";
}

TEST_F(ServerTest, ANoticeStaysUntilConfirmed)
{
    const auto notices = [] {
        const auto reply = Ask<ResPacketUserCSReward>(&NetRequestUserCSReward::Request);
        std::vector<int> ids;
        if (reply && reply->data)
            for (const PackageDataUserCSRewardData& notice : reply->data->user_notice)
                ids.push_back(notice.nid);
        return ids;
    };
    // Asked twice on purpose: reading a notice must not use it up.
    EXPECT_EQ(notices(), (std::vector{5, 6}));
    EXPECT_EQ(notices(), (std::vector{5, 6}));
    // Sent without a handler and so outside Ask, which is why the waiting is done by hand.
    // Otherwise the next question could overtake the confirmation.
    NetRequestUserCSReward::RequestRewarded(5);
    Http::AwaitAll();
    Platform::BeginFrame();
    EXPECT_EQ(notices(), (std::vector{6}));
    // The confirmation has to outlive the server, or notice 5 would come back.
    Restart();
    EXPECT_EQ(notices(), (std::vector{6}));
}

TEST_F(ServerTest, FailuresAreErrorStatusesWithoutJson)
{
    // Each case breaks one command: unknown names, levels or boards that do not exist (level 1 has
    // a single board), numbers that are not numbers or are out of range, a set name shaped like a
    // path, and missing fields.
    const std::pair<std::string, httplib::Params> cases[] = {
        {"no/such_command", {}},
        {"save_map", {{"gid", "9"}, {"mid", "0"}}},
        {"save_map", {{"gid", "1"}, {"mid", "5"}}},
        {"save_map", {{"gid", "1"}, {"mid", "3"}, {"del", "1"}}},
        {"save_game", {{"gid", "x"}}},
        {"save_game", {{"gid", "0"}}},
        {"save_game", {{"gid", "3"}, {"game_mode", "99"}, {"move_count", "1"}}},
        {"load_game", {{"abtest_type", "../../a"}}},
        {"spec/get_spec_data", {}},
        {"user/read_user_notice", {{"nid", "five"}}},
        {"canvas/save", {{"user_data", "{}"}}},
    };
    for (const auto& [path, fields] : cases) {
        const httplib::Result reply = Post(path, fields);
        ASSERT_TRUE(reply) << path;
        EXPECT_GE(reply->status, 400) << path;
        // The body must not parse as JSON, so that a caller which looks only at the body cannot
        // take an error for a reply.
        EXPECT_FALSE(json::accept(reply->body)) << path << ": " << reply->body;
    }
    // One case tried to save level 3 with a bad game mode. It must fail before a file is made.
    EXPECT_FALSE(Files::Exists(folder / "levels/003.json"));

    ReqPacketClearAllMapData unknown{9};
    EXPECT_FALSE(Ask<ResPacketSaveMapData>(
        [&](auto handler) { NetRequestSaveMapData::RequestClearAllMap(unknown, std::move(handler)); }));
}

TEST_F(ServerTest, BodiesTooDeepOrTooLargeAreRefusedAndNothingIsKept)
{
    // A good profile is saved first, so that the state file exists and its size and coins can be
    // compared afterwards.
    PlayerDataManager::Instance()->SetCoin(321);
    ASSERT_TRUE(Ask<ResPacketBase>(&NetRequestSaveUserData::Request));
    const std::uintmax_t stateSize = fs::file_size(folder / "server/state.json");

    // The two limits are tested apart. The nested body is only about 200 KB and must fail with 400
    // for its depth, while the flat one holds 2 << 20 = 2,097,152 characters and must fail with
    // 413 for its size.
    const std::size_t deep = 100000;
    const std::string nested = R"({"user_data": {"coin": )" + std::string(deep, '[') + std::string(deep, ']') + "}}";
    const std::string large = R"({"user_data": {"etc_1": ")" + std::string(std::size_t{2} << 20, 'x') + R"("}})";
    httplib::Client client{host};
    for (const auto& [body, status] : {std::pair{nested, 400}, std::pair{large, 413}}) {
        const httplib::Result reply = client.Post("/plum_vista/canvas/save", body, "application/json");
        ASSERT_TRUE(reply) << "the server is still there";
        EXPECT_EQ(reply->status, status);
    }
    // The size limit has to hold for form posts too, here with 3 MB in one field aimed at a board
    // that exists.
    const httplib::Result form =
        Post("save_map", {{"gid", "1"}, {"mid", "1"}, {"board_data", std::string(3 << 20, 'R')}});
    ASSERT_TRUE(form);
    EXPECT_EQ(form->status, 413);

    EXPECT_EQ(fs::file_size(folder / "server/state.json"), stateSize);
    const auto profile = Ask<ResPacketLoadUserData>(&NetRequestLoadUserData::Request);
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->f_USER_DATA.coin, 321);
    const std::vector<PacketGameMapData> boards = Boards(false, 1);
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_LT(boards[0].board_data.size(), 1000u);
}

// A page of another site that the designer opens posts through the browser, which names that site.
TEST_F(ServerTest, RequestsFromAnotherSiteAreRefused)
{
    // An origin includes its port, so the same machine on another port is foreign too. In the last
    // case the Origin is right, but the other header alone must be enough for a refusal.
    const std::vector<httplib::Headers> foreign{
        {{"Origin", "http://evil.example"}},
        {{"Origin", "null"}},
        {{"Origin", "http://127.0.0.1:1"}},
        {{"Sec-Fetch-Site", "cross-site"}},
        {{"Origin", host}, {"Sec-Fetch-Site", "cross-site"}},
    };
    httplib::Client client{host};
    // Would set level 1 to a single move if it got through, so the 20 moves found after the loop
    // prove that nothing was written.
    const httplib::Params lower{{"gid", "1"}, {"move_count", "1"}, {"abtest_type", "b"}};
    for (const httplib::Headers& headers : foreign) {
        const httplib::Result save = client.Post("/plum_vista/save_game", headers, lower);
        ASSERT_TRUE(save);
        EXPECT_EQ(save->status, 403) << headers.begin()->second;
        const httplib::Result picture = client.Get("/images/room.png", headers);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->status, 403) << headers.begin()->second;
    }
    EXPECT_EQ(LevelFile::Read(*Files::Read(folder / "levels/001.json"), 1, 12).level.move_count, 20);

    // The server's own pages, and the game, which sends no Origin.
    const httplib::Result own =
        client.Post("/plum_vista/save_game", {{"Origin", host}, {"Sec-Fetch-Site", "same-origin"}},
                    httplib::Params{{"gid", "1"}, {"move_count", "22"}, {"abtest_type", "b"}});
    // The counterpart to the refusals: the same command with the server's own origin works and
    // changes the file to 22.
    ASSERT_TRUE(own);
    EXPECT_EQ(own->status, 200);
    EXPECT_EQ(LevelFile::Read(*Files::Read(folder / "levels/001.json"), 1, 12).level.move_count, 22);
}

TEST_F(ServerTest, FilesAreServedFromInsideTheFolderOnly)
{
    httplib::Client client{host};
    const httplib::Result picture = client.Get("/images/room.png");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    EXPECT_EQ(picture->body, "picture");
    // The ways out are tried plainly, with encoded dots (%2E), with encoded slashes (%2F) and as
    // an absolute path. The last two stay inside the folder, but a bare directory and the level
    // files are not served either.
    for (const char* path :
         {"/images/../../secret.txt", "/images/%2E%2E/%2E%2E/secret.txt", "/bundles/..%2F..%2Fsecret.txt",
          "/images/%2Fetc%2Fhostname", "/images/", "/levels/001.json"}) {
        const httplib::Result reply = client.Get(path);
        ASSERT_TRUE(reply) << path;
        EXPECT_EQ(reply->status, 404) << path;
        EXPECT_NE(reply->body, "secret") << path;
    }
}

} // namespace
