/*
 * Sends the game's requests to two loopback HTTP servers and checks both the form or JSON that
 * goes out and the record that comes back. A test sets a reply for a path, makes a request, lets
 * Settle finish the transfers and run the frames that deliver them, then inspects the recorded
 * request or the Heard that took the completion. The server handlers run outside the test's
 * thread, so the maps of requests and replies are used under one lock. Broken transfers are chosen
 * with negative status values, which the handler turns into a stall, a cut or a slow body.
 */
#include "platform/Gzip.h"
#include "platform/Http.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/net/NetRequests.h"
#include "playerdata/net/NetSeams.h"
#include "playerdata/packets/NetCommonData.h"
#include "playerdata/tables/ServerDataTable.h"
#include "support/EngineTest.h"
#include "support/LoopbackServer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <future>
#include <map>
#include <mutex>
#include <thread>

namespace {

using httplib::Request;
using httplib::Response;

// A game server and an editor server that record what reaches them and give the replies that a test sets.
class NetworkTest : public EngineTest {
protected:
    // The defaults make an empty JSON object, which is also what a path without a set reply gets.
    struct Canned {
        int status = 200;
        std::string body = "{}";
        std::string type = "application/json";
    };

    NetworkTest()
    {
        server.Post(R"(/plum_vista/(.+))", [this](const Request& in, Response& out) {
            Canned reply;
            {
                // The reply is copied out and the lock released before the handler waits or
                // sleeps. Held through a stall, the lock would block Reply, Received and the other
                // handlers.
                const std::scoped_lock guard{lock};
                // The key is the path after /plum_vista/, such as game/game_start. A later request
                // to the same path replaces the earlier one.
                received[in.matches[1].str()] = in;
                if (const auto found = replies.find(in.matches[1].str()); found != replies.end())
                    reply = found->second;
            }
            if (reply.status == kStall)
                released.wait();
            if (reply.status == kTrickle) {
                // "{}" and then spaces, a byte at a time, well within the time-out, for a second.
                out.set_content_provider(20, "application/json",
                                         [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                             std::this_thread::sleep_for(std::chrono::milliseconds{50});
                                             // Offsets 0 and 1 pick the braces, and every later
                                             // offset picks the space at index 2. Trailing spaces
                                             // leave the JSON valid, so only the pace of this
                                             // reply is unusual.
                                             return sink.write(&"{} "[std::min<std::size_t>(offset, 2)], 1);
                                         });
                return;
            }
            if (reply.status == kCut) {
                // The reply announces 1000 bytes, sends 8 and then gives up, so the client sees
                // the connection end in the middle of the body.
                out.set_content_provider(1000, "application/json",
                                         [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                             sink.write("{\"error_", 8);
                                             return false;
                                         });
                return;
            }
            out.status = reply.status;
            out.set_content(reply.body, reply.type);
        });
        editor.Post(R"(/plum_vista/(.+))", [this](const Request& in, Response& out) {
            const std::scoped_lock guard{lock};
            // The prefix keeps the editor's requests apart from the game server's in the shared
            // map, so a test can tell which host was called.
            received["editor " + in.matches[1].str()] = in;
            out.set_content(R"({"mid":"7"})", "application/json");
        });
        Settings::Current().gameServerHost = server.Start();
        Settings::Current().editorServerHost = editor.Start();
        NetSeams::Instance().socialAccessToken = [] { return std::string{"token-1"}; };
        // These are static and outlive a test, and one test changes the deadline, so both are set
        // afresh each time.
        WebCommandBase::DefaultTimeout = 10.f;
        WebCommandBase::DefaultDeadline = 30.f;
    }

    ~NetworkTest() override
    {
        // A handler may still be waiting in a stall. It has to be let go before the members are
        // destroyed, or the server could not finish its work.
        release.set_value();
        Settings::Current() = {};
        NetSeams::Instance() = {};
    }

    // Lets every transfer end and the game see it.
    static void Settle()
    {
        // The wait comes first, because frames run during a transfer would find nothing to
        // deliver.
        Http::AwaitAll();
        Platform::BeginFrame();
        RunFrames();
    }

    void Reply(const std::string& path, Canned canned)
    {
        const std::scoped_lock guard{lock};
        replies[path] = std::move(canned);
    }

    Request Received(const std::string& path)
    {
        const std::scoped_lock guard{lock};
        // The copy is made under the lock. A path that was never requested makes at() throw, which
        // fails the test.
        return received.at(path);
    }

    // Negative values cannot collide with a real HTTP status.
    static constexpr int kStall = -1;
    static constexpr int kCut = -2;
    static constexpr int kTrickle = -3;

    std::mutex lock;
    std::map<std::string, Request> received;
    std::map<std::string, Canned> replies;
    std::promise<void> release;
    // A shared future lets several stalled handlers wait for the one release.
    std::shared_future<void> released = release.get_future();
    // The servers are declared last and so destroyed first, while the lock, the maps and the
    // future that their handlers use still exist.
    LoopbackServer server;
    LoopbackServer editor;
};

// What one reply record came to, as a test can compare it.
template <class RES>
struct Heard {
    // The handler keeps a bare pointer to this object, so a Heard must outlive the request it is
    // given to. A null reply clears the record but still counts as a call, which tells a failed
    // exchange from one that never completed.
    NetReqCompleteHandler<RES> Handler()
    {
        return NetReqCompleteHandler<RES>::Unowned([this](const RES* res) {
            ++calls;
            record = res ? std::optional<RES>{*res} : std::nullopt;
        });
    }

    int calls = 0;
    std::optional<RES> record;
};

TEST_F(NetworkTest, FormsCarryTheCommonFieldsAndLeaveOutNulls)
{
    PlayerDataManager& player = *PlayerDataManager::Instance();
    player.CurrentEpisodeNo = 5;
    player.CurrentEventEpisodeNo = 3;
    ServerDataTable::Instance()->IsSpecialIlexColorAbled = true;

    NetRequestLevelClearRateLog::RequestLevelStart(12, "1,3", {});
    // A zero and a null differ on the wire: left_move_count is sent as 0, while
    // ingame_booster_list and used_move are not sent at all.
    NetRequestLevelClearRateLog::RequestLevelClear(12, 9, 44, false, true, std::nullopt, 0);
    NetRequestUserCSReward::RequestRewarded(42);
    NetRequestSaveMapData::RequestClearAllMap(ReqPacketClearAllMapData{120}, {});
    Settle();

    const struct {
        std::string path;
        std::map<std::string, std::string> fields;
        std::vector<std::string> absent;
    } cases[] = {
        {"game/game_start",
         {{"gid", "12"},
          {"episode", "5"},
          {"event_episode", "3"},
          {"used_move", "0"},
          {"free_booster_list", "1,3"},
          {"abtest_type", "b"}},
         {}},
        {"game/game_end",
         {{"is_clear", "0"}, {"is_pay", "1"}, {"game_key", "44"}, {"left_move_count", "0"}, {"episode", "5"}},
         {"ingame_booster_list", "used_move"}},
        {"user/read_user_notice", {{"nid", "42"}}, {}},
        {"editor save_map",
         {{"del", "1"}, {"gid", "120"}, {"mid", "999999"}, {"ab_test", "a"}, {"is_mobile", "m"}},
         {"abtest_type"}},
    };
    for (const auto& [path, fields, absent] : cases) {
        const Request request = Received(path);
        EXPECT_EQ(request.get_header_value("Content-Type"), "application/x-www-form-urlencoded") << path;
        std::map<std::string, std::string> common{{"platform", "android"},
                                                  {"device_id", PlayerDataManager::GetDeviceID()},
                                                  {"user_version", "100000"},
                                                  {"access_token", "token-1"},
                                                  {"zip", "0"}};
        // insert keeps a value that is already there, so a case can add fields but cannot override
        // a common one.
        common.insert(fields.begin(), fields.end());
        for (const auto& [name, value] : common)
            EXPECT_EQ(request.get_param_value(name), value) << path << " " << name;
        // The value of a missing field reads as an empty string, so absence has to be asked for
        // with has_param.
        for (const std::string& name : absent)
            EXPECT_FALSE(request.has_param(name)) << path << " " << name;
    }
    // An empty id would have matched above even if the field had not been sent.
    EXPECT_FALSE(PlayerDataManager::GetDeviceID().empty());
}

TEST_F(NetworkTest, RepliesArriveAsTypedRecords)
{
    // The extra field has no place in the record and must not spoil the parse. The outer
    // error_code is a number and the inner one a string, and "success" there is not an error.
    const std::string registration =
        R"({"error_code":0,"order":3,"extra":[1],"data":{"error_code":"success","user_info":{"uid":9,"abtest_type":"a"}}})";
    Reply("user/register_user", {.body = registration});
    Heard<ResPacketUserRegister> registered;
    Heard<ResPacketLevelClearRateLog> started;
    NetRequestUserRegister::Request(registered.Handler());
    NetRequestLevelClearRateLog::RequestLevelStart(1, std::nullopt, started.Handler());
    Settle();

    ASSERT_TRUE(registered.record);
    EXPECT_EQ(registered.record->order, 3);
    ASSERT_TRUE(registered.record->data && registered.record->data->user_info);
    EXPECT_FALSE(registered.record->data->IsError());
    EXPECT_EQ(registered.record->data->user_info->uid, 9);
    EXPECT_EQ(registered.record->data->user_info->abtest_type, "a");
    // The text is kept exactly as it arrived, not written out again from the parsed record.
    EXPECT_EQ(registered.record->originalJson, registration);
    // This path has no set reply and gets {}, which is a valid record with error_code 0 and no
    // data.
    ASSERT_TRUE(started.record);
    EXPECT_EQ(started.record->error_code, 0);
    EXPECT_FALSE(started.record->data);
    EXPECT_FALSE(Received("game/game_start").has_param("free_booster_list"));
}

TEST_F(NetworkTest, BrokenExchangesCompleteWithNull)
{
    // Besides empty, cut and malformed bodies, these hold well-formed JSON of the wrong shape: a
    // string where a number belongs, an array where an object belongs, and 12345678901, which is
    // past the largest 32-bit int of 2147483647. None of them may yield a partly filled record.
    const Canned cases[] = {
        {200, ""},
        {500, "<html><body>Internal Server Error</body></html>", "text/html"},
        {200, R"({"error_code":"0"})"},
        {200, R"({"error_code":0,"data":{"game_key":"12"}})"},
        {200, R"({"error_code":0,"data":[]})"},
        {200, R"({"error_code":12345678901})"},
        {200, "[1,2]"},
        {200, R"({"error_code":0)"},
        {kCut},
    };
    for (const Canned& reply : cases) {
        Reply("game/game_start", reply);
        Heard<ResPacketLevelClearRateLog> heard;
        NetRequestLevelClearRateLog::RequestLevelStart(1, std::nullopt, heard.Handler());
        Settle();
        // The caller hears of a failure exactly once, as a null record, and is not left waiting.
        EXPECT_EQ(heard.calls, 1) << reply.body;
        EXPECT_FALSE(heard.record) << reply.body;
    }

    // The temporary server is gone at the end of this statement, so the URL names a port on which
    // nothing listens and the connection fails.
    NetworkManager::Instance()->URL = LoopbackServer{}.Start() + "/plum_vista/";
    Heard<ResPacketUserRegister> refused;
    NetRequestUserRegister::Request(refused.Handler());
    Settle();
    EXPECT_EQ(refused.calls, 1);
    EXPECT_FALSE(refused.record);
}

TEST_F(NetworkTest, CompressedRepliesAreUnzipped)
{
    // The command is built by hand so that zip can be set to 1. That field goes out with the form
    // and also decides that the reply is unzipped.
    const auto send = [](Heard<ResPacketUserRegister>& heard) {
        ReqPacketUserRegister req;
        req.zip = 1;
        NetworkManager::Instance()->PushWebCommand(
            WebCommand<ResPacketUserRegister>::MakeForm("user/register_user", req, heard.Handler()));
        Settle();
    };
    Reply("user/register_user", {200, Gzip::Compress(R"({"error_code":7})"), "application/octet-stream"});
    Heard<ResPacketUserRegister> zipped;
    send(zipped);
    ASSERT_TRUE(zipped.record);
    EXPECT_EQ(zipped.record->error_code, 7);
    EXPECT_EQ(zipped.record->originalJson, R"({"error_code":7})");
    EXPECT_EQ(Received("user/register_user").get_param_value("zip"), "1");

    // The first body is plain text where gzip is expected. The second is a gzip stream cut to 12
    // bytes, just past its 10-byte header. Neither falls back to being read as plain JSON.
    for (const std::string& body : {std::string{R"({"error_code":7})"}, Gzip::Compress("{}").substr(0, 12)}) {
        Reply("user/register_user", {.body = body});
        Heard<ResPacketUserRegister> broken;
        send(broken);
        EXPECT_EQ(broken.calls, 1);
        EXPECT_FALSE(broken.record);
    }
}

TEST_F(NetworkTest, APeerThatStallsIsGivenUpAfterTheTimeOut)
{
    Reply("game/game_start", {.status = kStall});
    Heard<ResPacketLevelClearRateLog> heard;
    NetRequestLevelClearRateLog::RequestLevelStart(1, std::nullopt, heard.Handler());
    // The fixture sets a time-out of 10 seconds: at 9.5 nothing has been heard, and at 10.5 the
    // request has completed with null.
    RunSeconds(9.5f);
    EXPECT_EQ(heard.calls, 0);
    RunSeconds(1.f);
    EXPECT_EQ(heard.calls, 1);
    EXPECT_FALSE(heard.record);
}

TEST_F(NetworkTest, APeerThatTricklesIsGivenUpAtTheDeadline)
{
    // The body takes 20 x 50 ms = 1 second. A byte arrives every 50 ms, so the 10-second time-out
    // never strikes, and only the limit on the whole transfer can end it.
    WebCommandBase::DefaultDeadline = 0.4f;
    Reply("game/game_start", {.status = kTrickle});
    Heard<ResPacketLevelClearRateLog> heard;
    NetRequestLevelClearRateLog::RequestLevelStart(1, std::nullopt, heard.Handler());
    Settle();
    EXPECT_EQ(heard.calls, 1);
    EXPECT_FALSE(heard.record);

    WebCommandBase::DefaultDeadline = 30.f;
    Heard<ResPacketLevelClearRateLog> patient;
    NetRequestLevelClearRateLog::RequestLevelStart(1, std::nullopt, patient.Handler());
    Settle();
    EXPECT_TRUE(patient.record) << "a slow reply within the deadline is read";
}

// However it comes, a reply longer than any that the server sends is a failed transfer, and nothing of it is parsed.
TEST_F(NetworkTest, AReplyLongerThanAnyTableCompletesWithNull)
{
    const auto reply = [](std::size_t size) {
        const std::string_view head = R"({"error_code":7,"pad":")";
        // The 2 stands for the closing quote and brace, so the text is exactly size bytes long.
        // For a size of 100, the head of 23, 75 spaces and the 2 closing characters make 100.
        return std::string{head} + std::string(size - head.size() - 2, ' ') + "\"}";
    };
    const struct {
        std::string body;
        bool zipped;
        bool isRead;
    } cases[] = {
        {reply(WebCommandBase::kLargestReply), false, true},
        {reply(WebCommandBase::kLargestReply + 1), false, false},
        {Gzip::Compress(reply(WebCommandBase::kLargestReply)), true, true},
        {Gzip::Compress(reply(WebCommandBase::kLargestReply + 1)), true, false},
    };
    for (const auto& [body, zipped, isRead] : cases) {
        Reply("user/register_user", {.body = body, .type = "application/octet-stream"});
        ReqPacketUserRegister req;
        req.zip = zipped ? 1 : 0;
        Heard<ResPacketUserRegister> heard;
        NetworkManager::Instance()->PushWebCommand(
            WebCommand<ResPacketUserRegister>::MakeForm("user/register_user", req, heard.Handler()));
        Settle();
        EXPECT_EQ(heard.calls, 1);
        EXPECT_EQ(heard.record.has_value(), isRead) << body.size() << (zipped ? " zipped" : "");
    }
}

TEST_F(NetworkTest, OfflineSendsNothingAndDropsWhatWaits)
{
    Reply("game/game_start", {.status = kStall});
    Heard<ResPacketLevelClearRateLog> waiting;
    Heard<ResPacketUserRegister> pushed;
    NetRequestLevelClearRateLog::RequestLevelStart(1, std::nullopt, waiting.Handler());
    // These frames send the first request, so it is under way when the game goes offline.
    RunFrames();
    Settings::Current().offline = true;
    // The switch has to be seen by a frame while it is on. The request below is then made offline
    // as well, before the switch is turned back.
    Platform::BeginFrame();
    NetRequestUserRegister::Request(pushed.Handler());
    Settings::Current().offline = false;
    release.set_value();
    // The destructor sets the promise again, and setting one twice throws, so a fresh one takes
    // its place. Handlers already waiting keep the old shared state through released.
    release = {};
    Settle();
    // Running past the 10-second time-out shows that the dropped request does not complete later
    // with null either.
    RunSeconds(11.f);

    EXPECT_EQ(waiting.calls + pushed.calls, 0);
    // The map is read directly here, because Received would throw for the path that is expected to
    // be absent.
    const std::scoped_lock guard{lock};
    EXPECT_FALSE(received.contains("user/register_user"));
}

TEST_F(NetworkTest, JsonBodiesAndKeys)
{
    PlayerDataManager::Instance()->dicSyncToServerEtc = {{"sofa", 2}};
    PlayerDataManager::Instance()->PayTotalDollar = 10.97f;
    Heard<ResPacketBase> saved;
    NetRequestSaveUserData::Request(saved.Handler());
    Settle();
    ASSERT_TRUE(saved.record);
    const Request request = Received("canvas/save");
    EXPECT_EQ(request.get_header_value("Content-Type"), "application/json");
    const nlohmann::json body = nlohmann::json::parse(request.body);
    // The dictionary travels as a string that holds JSON, not as a nested object.
    EXPECT_EQ(body["user_data"]["etc_1"], R"({"sofa":2})");
    EXPECT_EQ(body["user_data"]["booster_10"], 0);
    EXPECT_EQ(body["user_data"]["pay_total"], 1097) << "the dollars spent, in whole cents";
    EXPECT_EQ(body["access_token"], "token-1");

    // Neither command is pushed, so nothing is sent. The keys show that form and JSON commands
    // draw from one counter, which moves by one for each command made.
    const auto first = WebCommand<ResPacketBase>::MakeForm("game/resume", ReqPacketResume{}, {});
    const auto second = WebCommand<ResPacketBase>::MakeCommand("canvas/save", ReqPacketSaveUserData{}, {});
    EXPECT_EQ(second->CommandKey, first->CommandKey + 1);
    EXPECT_EQ(first->URL, Settings::Current().gameServerHost + "/plum_vista/game/resume");
    EXPECT_TRUE(second->requestBodyJson);
}

TEST(NetCommonData, NamesEveryStore)
{
    // Unknown and a value outside the enumeration both fall back to android.
    const std::pair<StoreMarket, const char*> cases[] = {
        {StoreMarket::GooglePlay, "android"},    {StoreMarket::AppStore, "ios"}, {StoreMarket::AmazonStore, "amazon"},
        {StoreMarket::OneStore, "onestore"},     {StoreMarket::Canvas, "f"},     {StoreMarket::Unknown, "android"},
        {static_cast<StoreMarket>(9), "android"}};
    for (const auto& [market, name] : cases)
        EXPECT_EQ(NetCommonData::GetStoreMarket(market), name);
}

} // namespace
