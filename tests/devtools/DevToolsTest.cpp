/*
 * Checks the developer tools against real parts of the engine: the crash reporter, the level test
 * screen, the switch between the two data sets, and the debug lines. Network tests talk to a
 * server on loopback, whose handlers can run beside the test, so whatever they share is guarded by
 * a mutex. The tools keep much of their state in static fields; the fixtures put it back in their
 * destructors, so that one test does not change the next.
 */
#include "devtools/DebugLines.h"
#include "devtools/DebugLog.h"
#include "devtools/DebugOptions.h"
#include "devtools/LogReporterToParse.h"
#include "devtools/SceneLevelTestTool.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "leveldata/MapData.h"
#include "platform/Device.h"
#include "platform/Http.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/net/WebCommandBase.h"
#include "playerdata/tables/GameDataLoadManager.h"
#include "playerdata/tables/ServerDataTable.h"
#include "shell/ui/UIManager.h"
#include "support/EngineTest.h"
#include "support/LoopbackServer.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <condition_variable>
#include <mutex>

namespace {

using nlohmann::ordered_json;

// Holds copies, because the request that the handler sees ends with the handler.
struct Received {
    std::string body;
    std::string appId;
    std::string apiKey;
    std::string contentType;
};

// A crash store on loopback that keeps what it is sent.
class CrashReporterTest : public EngineTest {
protected:
    CrashReporterTest()
    {
        // The route is in place before Start is called below, so no report can arrive without a
        // handler.
        server.Post("/1/classes/CrashReport", [this](const httplib::Request& in, httplib::Response& out) {
            const std::scoped_lock lock{mutex};
            received.push_back({in.body, in.get_header_value("X-Parse-Application-Id"),
                                in.get_header_value("X-Parse-REST-API-Key"), in.get_header_value("Content-Type")});
            out.status = 201;
        });
        // The settings are filled in before a test first asks for the reporter.
        Settings& settings = Settings::Current();
        settings.crashReportHost = server.Start();
        settings.crashReportAppId = "appid0123456789abcdefghijklmnopqrstuvwxyz";
        settings.crashReportApiKey = "restkey0123456789abcdefghijklmnopqrstuvw";
    }

    ~CrashReporterTest() override { Settings::Current() = {}; }

    // Gives what has arrived since the last call and empties the list. The wait for open requests
    // comes before the lock: the handler needs the same mutex, so waiting while holding it would
    // block both sides.
    std::vector<Received> Sent()
    {
        Http::AwaitAll();
        Platform::BeginFrame();
        const std::scoped_lock lock{mutex};
        return std::exchange(received, {});
    }

    // Throws inside Log::Guard, which catches the exception and logs it under the given place. The
    // report then reads "Exception", the text, a line break and the place.
    static void Throw(std::string_view where, const std::string& what)
    {
        Log::Guard(where, [&] { throw std::runtime_error(what); });
    }

    std::mutex mutex;
    std::vector<Received> received;
    // Declared last and so destroyed first: the mutex and the list that its handler uses are still
    // there while it shuts down.
    LoopbackServer server;
};

TEST_F(CrashReporterTest, PostsEachExceptionAsOneRecordOfNineFields)
{
    LogReporterToParse* const reporter = LogReporterToParse::instance();
    EXPECT_EQ(reporter->GetObject().Name(), "LogReport");
    EXPECT_EQ(LogReporterToParse::instance(), reporter);
    reporter->SetUserInfo("uid-7", "Rosa");
    reporter->SetUserInfo_Guest("cc-9");

    Log::Info("a line");
    Log::Warning("a warning");
    Log::Error("an error");
    // Sent waits for open requests, so an empty list means that nothing was posted, not that it is
    // still on its way.
    EXPECT_TRUE(Sent().empty()) << "only an exception is reported";

    Throw("SceneTitle.OnStart", "the table is missing");
    const std::vector<Received> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].appId, "appid0123456789abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(sent[0].apiKey, "restkey0123456789abcdefghijklmnopqrstuvw");
    EXPECT_EQ(sent[0].contentType, "application/json");

    // An ordered_json keeps the fields in the order of the body, so the list of names below checks
    // their order as well as their presence.
    const ordered_json record = ordered_json::parse(sent[0].body);
    std::vector<std::string> names;
    for (const auto& [name, value] : record.items()) {
        names.push_back(name);
        EXPECT_TRUE(value.is_string()) << name;
    }
    EXPECT_THAT(names, testing::ElementsAre("AppName", "AppVersion", "CCID", "Device", "DeviceUniqueKey",
                                            "ExceptionLog", "OS", "UID", "UserName"));
    EXPECT_EQ(record["AppName"], "Plum Vista");
    EXPECT_EQ(record["ExceptionLog"], "Exception the table is missing\nSceneTitle.OnStart");
    EXPECT_EQ(record["DeviceUniqueKey"], PlayerDataManager::GetDeviceID());
    EXPECT_EQ(record["Device"], Device::Model() + ":" + Device::Name());
    EXPECT_EQ(record["OS"], Device::OperatingSystem());
    EXPECT_EQ(record["UID"], "uid-7");
    EXPECT_EQ(record["UserName"], "Rosa");
    EXPECT_EQ(record["CCID"], "cc-9");
    TakeExceptions();
}

// The first text mixes valid UTF-8 with the single byte 0xFF, which is not UTF-8. The body must be
// plain ASCII, with other characters escaped; after parsing, the umlauts are back and the bad byte
// has become U+FFFD, written below as its three bytes.
TEST_F(CrashReporterTest, SendsEveryExceptionInAsciiWithItsOwnText)
{
    LogReporterToParse::instance();
    Throw("one", "Größe \xff broken");
    Throw("two", "second");
    std::vector<Received> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    // The cast matters: where char is signed, a byte such as 0xC3 is negative and would pass a
    // plain comparison with 0x80.
    for (const Received& one : sent)
        EXPECT_TRUE(std::ranges::all_of(one.body, [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            << one.body;
    std::vector<std::string> logs;
    for (const Received& one : sent)
        logs.push_back(ordered_json::parse(one.body)["ExceptionLog"]);
    // Compared without order, since two separate requests may arrive either way round.
    EXPECT_THAT(logs,
                testing::UnorderedElementsAre("Exception Größe \xef\xbf\xbd broken\none", "Exception second\ntwo"));
    TakeExceptions();
}

TEST_F(CrashReporterTest, SendsNothingWithoutAStore)
{
    // The server keeps running and only its address is cleared, so a report sent in spite of that
    // could still be noticed.
    Settings::Current().crashReportHost.clear();
    LogReporterToParse::instance();
    Throw("hook", "lost");
    EXPECT_TRUE(Sent().empty());
    TakeExceptions();
}

class LevelTestToolTest : public EngineTest {
protected:
    LevelTestToolTest()
    {
        screen = Make<SceneLevelTestToolStart>();
        RunFrames();
    }

    // The entered range, the speed and the start time are static and would outlive the screen, so
    // each goes back to a fixed value.
    ~LevelTestToolTest() override
    {
        Settings::Current() = {};
        GameDataLoadManager::IsDone = false;
        SceneLevelTestToolStart::TestStartLevel = 1;
        SceneLevelTestToolStart::TestEndLevel = 100;
        SceneLevelTestToolStart::TestTimeScale = 3.f;
        SceneLevelTestToolStart::TestStartUnixTime = 0.;
    }

    // Feeds the three fields through the same handlers that typing would call, so the parsing of
    // the text is tested too.
    void Enter(const std::string& start, const std::string& end, const std::string& scale)
    {
        screen->OnValueChangedInputStartLevel(start);
        screen->OnValueChangedInputEndLevel(end);
        screen->OnValueChangedInputTimeScale(scale);
    }

    Ref<SceneLevelTestToolStart> screen;
};

TEST_F(LevelTestToolTest, StartsOnlyWithAnOrderedRangeAndAPositiveSpeed)
{
    EXPECT_EQ(SceneLevelTestToolStart::TestPlayCount, 1);
    // Text that is not a number of the right kind gives 0: "x", "fast", and "3.5" for a level.
    // Spaces around a number and a plus sign are accepted. A range of a single level starts; one
    // whose end lies before its start, or whose first level is 0, does not.
    struct Case {
        const char* start;
        const char* end;
        const char* scale;
        int startLevel;
        int endLevel;
        float timeScale;
        bool starts;
    };
    const Case cases[] = {
        {"5", "4", "1", 5, 4, 1.f, false},        {"1", "10", "fast", 1, 10, 0.f, false},
        {"x", "10", "2", 0, 10, 2.f, false},      {"1", "10", "-1", 1, 10, -1.f, false},
        {"3.5", "10", "2", 0, 10, 2.f, false},    {"1", "1", "1", 1, 1, 1.f, true},
        {" 2 ", "+30", "0.5", 2, 30, 0.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.end << " " << c.scale);
        // Clears what the case before may have left, since the veil and the start time are the two
        // signs by which a start is recognised.
        UIManager::Instance()->HideLoading();
        SceneLevelTestToolStart::TestStartUnixTime = 0.;
        Enter(c.start, c.end, c.scale);
        EXPECT_EQ(SceneLevelTestToolStart::TestStartLevel, c.startLevel);
        EXPECT_EQ(SceneLevelTestToolStart::TestEndLevel, c.endLevel);
        EXPECT_FLOAT_EQ(SceneLevelTestToolStart::TestTimeScale, c.timeScale);
        screen->OnPressTestStart();
        EXPECT_EQ(UIManager::Instance()->IsModalLoading, c.starts);
        EXPECT_EQ(SceneLevelTestToolStart::TestStartUnixTime > 0., c.starts);
        // Offline, the table load never answers: only the limit takes the veil down.
        RunSeconds(SceneLevelTestToolStart::kLoadingLimitSeconds + 0.1f);
        EXPECT_FALSE(UIManager::Instance()->IsModalLoading);
    }
}

// A game server that holds its answers until it is let go, and a request that would wait for it longer than the veil.
TEST_F(LevelTestToolTest, TakesTheVeilDownAfterTenSecondsOfALoadThatHangs)
{
    // At 60 s the request's own timeout lies far behind the veil's ten seconds, so it cannot be
    // what ends the wait.
    const float timeout = std::exchange(WebCommandBase::DefaultTimeout, 60.f);
    std::mutex mutex;
    std::condition_variable letGo;
    bool released = false;
    LoopbackServer server;
    // Holds any post until released is set. The wait tests the flag itself, so neither a stray
    // wake-up nor a notification sent too early can let it through wrongly or leave it stuck.
    server.Post(".*", [&](const httplib::Request&, httplib::Response& out) {
        std::unique_lock lock{mutex};
        letGo.wait(lock, [&] { return released; });
        out.status = 500;
    });
    Settings::Current().gameServerHost = server.Start();

    screen->OnPressTestStart();
    EXPECT_TRUE(UIManager::Instance()->IsModalLoading);
    // 9.5 s is just inside the limit, and 9.5 + 0.6 = 10.1 s just past it.
    RunSeconds(9.5f);
    EXPECT_TRUE(UIManager::Instance()->IsModalLoading);
    RunSeconds(0.6f);
    EXPECT_FALSE(UIManager::Instance()->IsModalLoading);
    // Shows that the veil came down because of the limit and not because the load had finished.
    EXPECT_FALSE(GameDataLoadManager::IsDone);
    {
        // The flag is set under the mutex, and the lock is dropped before the notification, so a
        // woken handler can take it at once.
        const std::scoped_lock lock{mutex};
        released = true;
    }
    letGo.notify_all();
    // The handler has been let go by now; stopping the server first could wait on it without end.
    // The server also has to stop before the mutex and the flag leave scope, since its handler
    // refers to them.
    Http::CancelAll();
    server.Stop();
    WebCommandBase::DefaultTimeout = timeout;
}

class DebugOptionsTest : public EngineTest {
protected:
    // The board width is static and decides how other tests read their levels, so it goes back to
    // the wide board.
    ~DebugOptionsTest() override { MapData::MaxWidth = MapData::TYPE_B_MAX_WIDTH; }
};

TEST_F(DebugOptionsTest, SwitchesBoardWidthAndBlockOptionsWithTheDataSet)
{
    const Ref<DebugOptions> options = Make<DebugOptions>();
    ServerDataTable& table = *ServerDataTable::Instance();
    struct Case {
        // A pointer to the member function under test, called on the one options object shared by
        // all cases.
        void (DebugOptions::*action)();
        bool swapsBefore;
        const char* userType;
        int width;
        bool twoByTwo;
        bool swaps;
        bool specialColours;
    };
    // The first two cases show that type A leaves the empty-space swap as it was, on or off, while
    // type B turns it on. The last runs A after B, so the width, the two-by-two option and the
    // special colours must all switch back.
    const Case cases[] = {
        {&DebugOptions::SetUserTypeA, true, "a", MapData::TYPE_A_MAX_WIDTH, false, true, false},
        {&DebugOptions::SetUserTypeA, false, "a", MapData::TYPE_A_MAX_WIDTH, false, false, false},
        {&DebugOptions::SetUserTypeB, false, "b", MapData::TYPE_B_MAX_WIDTH, true, true, true},
        {&DebugOptions::SetUserTypeA, true, "a", MapData::TYPE_A_MAX_WIDTH, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userType);
        table.IsEmptySpaceSwapAbled = c.swapsBefore;
        ((*options).*c.action)();
        EXPECT_EQ(PlayerDataManager::Instance()->UserType, c.userType);
        EXPECT_EQ(MapData::MaxWidth, c.width);
        EXPECT_EQ(table.Is2x2UsedAbled, c.twoByTwo);
        EXPECT_EQ(table.IsEmptySpaceSwapAbled, c.swaps);
        EXPECT_EQ(table.IsSpecialIlexColorAbled, c.specialColours);
    }
}

class DebugLinesTest : public EngineTest {};

// A line lasts one render or its seconds, and one that no camera draws does not stay.
TEST_F(DebugLinesTest, ALineLastsItsRenderOrItsSecondsAndThenGoes)
{
    // The lines are kept in a static list, so leftovers from elsewhere would spoil the counts
    // below.
    DebugLines::Clear();
    // A release build drops lines as they are added, so the checks on drawing and lifetime apply
    // to debug builds only.
    if constexpr (!Debug::isDebugBuild) {
        Debug::DrawLine({0.f, 0.f}, {10.f, 0.f});
        Debug::DrawRay({0.f, 0.f}, {0.f, 5.f}, Color::White(), 1.f);
        EXPECT_TRUE(DebugLines::Lines().empty()) << "a release build keeps no line";
        return;
    }
    Debug::DrawLine({0.f, 0.f}, {10.f, 0.f}, Color{1.f, 0.f, 0.f});
    Debug::DrawRay({0.f, 0.f}, {0.f, 5.f}, Color::White(), 1.f);
    ASSERT_EQ(DebugLines::Lines().size(), 2u);
    DebugLines* drawer = nullptr;
    // The test never makes the drawer itself; it looks for it among the enabled renderers, where
    // it must be for its lines to be drawn at all.
    for (Renderer* renderer : Renderer::Enabled())
        if (auto* lines = dynamic_cast<DebugLines*>(renderer))
            drawer = lines;
    ASSERT_NE(drawer, nullptr);
    DrawList list;
    // Draws into a list of the test's own, outside a frame, to see that the lines give vertices;
    // the frame that ends the first line comes after.
    list.Begin({200.f, 200.f});
    list.SetView(Affine{});
    drawer->Draw(list);
    EXPECT_FALSE(list.Vertices().empty());

    RunFrames(1);
    ASSERT_EQ(DebugLines::Lines().size(), 1u) << "the line without seconds is gone after its render";
    // The line left over is the ray. DrawRay takes a direction, so its end is the start plus that:
    // 0 + 5 = 5.
    EXPECT_FLOAT_EQ(DebugLines::Lines()[0].end.y, 5.f);
    // Takes the ray past its one second.
    RunSeconds(1.1f);
    EXPECT_TRUE(DebugLines::Lines().empty());

    Debug::DrawLine({0.f, 0.f}, {1.f, 1.f});
    RunFrames(3);
    EXPECT_TRUE(DebugLines::Lines().empty());
}

} // namespace
