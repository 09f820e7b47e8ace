/*
 * Runs the game's start from the first scene to the lobby, with scenes built from inline JSON. The
 * first tests hand made-up replies to the first scene, or fire the event that ends its loading,
 * and read the outcome from the player singleton. The bundle tests build a title and run frames
 * while pressing OK on whatever popup is current, so that a failed load is retried. The last ones
 * press start and look at the analytics events recorded. Player, settings, scene type, server
 * table and preferences are shared by the whole process, so each test sets what it relies on
 * before it builds a scene.
 */
#include "engine/core/Clock.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "leveldata/MapData.h"
#include "meta/lobby/BuildUpManager.h"
#include "platform/Folders.h"
#include "platform/Http.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/Social.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/packets/UserPackets.h"
#include "playerdata/tables/GameDataLoadManager.h"
#include "playerdata/tables/ServerDataTable.h"
#include "popups/Popup.h"
#include "popups/PopupManager.h"
#include "services/analytics/AppEventManager.h"
#include "shell/GlobalSetting.h"
#include "shell/Utils.h"
#include "shell/bundles/AssetBundleManager.h"
#include "shell/scenes/SceneControlManager.h"
#include "shell/scenes/SceneFirstLoad.h"
#include "shell/scenes/SceneTitle.h"
#include "support/EngineTest.h"
#include "support/LoopbackServer.h"
#include "support/ZipInMemory.h"

#include <gtest/gtest.h>

namespace {

// A bundle of one file, as the server would hand it out.
std::string AssetBundleManagerZip()
{
    // The episode number agrees with ep-004, the path under which the retry test serves this
    // archive.
    return ZipInMemory({{"room.json", R"({"episode": 4})"}});
}

// A fresh player on the virtual clock, with the first scene's root built alone: no server, and the title is not
// loaded until a test runs frames.
class StartUpTest : public EngineTest {
protected:
    // The stores and settings are emptied before the player is asked for, so that a player created
    // by that call reads nothing left by an earlier test.
    StartUpTest()
    {
        // Noon leaves room on both sides: the session rows reach from 150 minutes back to 30
        // minutes ahead and stay within the same day.
        Clock::UseVirtual({2026, 3, 10, 12, 0, 0});
        Preferences::Plain().DeleteAll();
        Preferences::Obscured().DeleteAll();
        Settings::Current() = {};
        player = PlayerDataManager::Instance();
        RunFrames();
        scenes = SceneControlManager::Instance();
    }

    ~StartUpTest() override
    {
        // A title asked for loads on the next frame; let it, so that it goes with this test's world.
        RunFrames();
        // Comes after the frame above, so that a request begun in that very frame is cancelled
        // too.
        Http::CancelAll();
        Settings::Current() = {};
        // A static that the bundle tests raise to 20; without this the raised value would reach
        // later tests.
        ServerDataTable::MAX_EPISODE = ServerDataTable::MAX_LOCAL_EPISODE;
        Clock::UseReal();
    }

    // Every call builds another entity, so a test calling it once per row gets a new component for
    // each row. The entity itself is reached through GetObject().
    Ref<SceneFirstLoad> FirstScene()
    {
        return Build(R"({"name": "FirstLoad", "components": {"SceneFirstLoad": {}}})")->GetComponent<SceneFirstLoad>();
    }

    // Both point at singletons, which the fixture does not own.
    PlayerDataManager* player = nullptr;
    SceneControlManager* scenes = nullptr;
};

// Fires the end of loading by hand and expects the title at once. An empty user type becomes "a",
// just as after a failed registration, while a "b" from before is kept.
TEST_F(StartUpTest, OfflineTheFirstSceneGoesOnOnceAsForAFailedReply)
{
    Settings::Current().offline = true;
    for (const std::string type : {"", "b"}) {
        player->UserType = type;
        // The round before ended at the title, so the scene type has to be put back before the
        // next first scene is built.
        scenes->CurrentSceneType = SceneType::FirstLoad;
        const Ref<SceneFirstLoad> first = FirstScene();
        // Frames alone do not move the scene on; only the event below does.
        RunFrames();
        ASSERT_EQ(scenes->CurrentSceneType, SceneType::FirstLoad);
        player->OnStartLoadComplete.Invoke();
        EXPECT_EQ(scenes->CurrentSceneType, SceneType::Title) << "user type '" << type << "'";
        EXPECT_EQ(player->UserType, type.empty() ? "a" : type);
        EXPECT_FALSE(player->IsForceUpdate);
        // Destroyed at once, so that a single first scene exists when the next round fires the
        // event.
        DestroyNow(Ref<Entity>{first->GetObject()});
    }
}

TEST_F(StartUpTest, TheRegistrationKeepsTheServersTypeOnlyFromAGoodReply)
{
    struct Case {
        int errorCode;
        bool withUserInfo;
        const char* type;
    };
    // The reply carries "b" in both rows with user info, yet only error code 0 lets it through.
    // Code 1 with the same info, and code 0 without any, both end at "a".
    for (const Case& row : {Case{0, true, "b"}, Case{1, true, "a"}, Case{0, false, "a"}}) {
        ResPacketUserRegister reply;
        reply.error_code = row.errorCode;
        // The data is present in every row, so what the third row lacks is the user info alone.
        reply.data.emplace();
        if (row.withUserInfo)
            reply.data->user_info.emplace().abtest_type = "b";
        // A type already set can outlive a missing reply, as "b" does in the offline test, so each
        // row starts without one.
        player->UserType.clear();
        FirstScene()->WaitNetworkRegister(&reply);
        EXPECT_EQ(player->UserType, row.type) << row.errorCode << " " << row.withUserInfo;
    }
    // A null pointer is accepted as a reply as well, and leaves the type at "a".
    FirstScene()->WaitNetworkRegister(nullptr);
    EXPECT_EQ(player->UserType, "a");
    // The player is of type "a" here, and still the map has the type B width and the special
    // colour is on.
    EXPECT_EQ(MapData::MaxWidth, MapData::TYPE_B_MAX_WIDTH);
    EXPECT_TRUE(ServerDataTable::Instance()->IsSpecialIlexColorAbled);
}

TEST_F(StartUpTest, OnlyANewerNumberWithTheFlagForcesAnUpdate)
{
    // The dotted version and the number are separate fields; the rows below are weighed against
    // the number, 100203.
    GlobalSetting::ConfigData.AppVersion = "1.2.3";
    GlobalSetting::ConfigData.AppVersionNumber = 100203;
    struct Case {
        int errorCode;
        int forceUpdate;
        const char* maxVersion;
        bool forced;
    };
    // 100300 is above 100203 and forces an update, but only with error code 0 and the flag at 1;
    // an equal 100203 does not. The last four rows are not plain numbers of int size: dots, a
    // trailing letter, nothing at all, and 99999999999, which is past the 32-bit limit of
    // 2147483647. They must leave the flag off rather than fail.
    for (const Case& row : {Case{0, 1, "100300", true}, Case{0, 0, "100300", false}, Case{0, 1, "100203", false},
                            Case{1, 1, "100300", false}, Case{0, 1, "1.3.0", false}, Case{0, 1, "100300x", false},
                            Case{0, 1, "", false}, Case{0, 1, "99999999999", false}}) {
        ResPacketMobileVersion reply;
        reply.error_code = row.errorCode;
        auto& version = reply.data.emplace().spec_mobile_version.emplace();
        version.force_update = row.forceUpdate;
        version.max_version = row.maxVersion;
        // The first row turns the flag on, and it would stay on for the rows that expect false.
        player->IsForceUpdate = false;
        FirstScene()->WaitMobileVersion(&reply);
        EXPECT_EQ(player->IsForceUpdate, row.forced) << row.maxVersion << " flag " << row.forceUpdate;
    }
    // ConfigData is static and the fixture's destructor does not reset it.
    GlobalSetting::ConfigData = {};
}

// With the flag set, the title has to stop at the update popup: the start button stays hidden, and
// neither the bundle loader nor the table check may begin.
TEST_F(StartUpTest, AForcedUpdateStopsAtTheTitle)
{
    Templates::Instantiate("PopupManager");
    player->IsForceUpdate = true;
    RunFrames(2);
    // Cleared after the two frames above, so that if either is set at the end, it was set after
    // this point.
    KXBuildUp::BuildUpManager::Abm.reset();
    GameDataLoadManager::IsDone = false;
    // Set again right before the title is built, so that the title meets true whatever the two
    // frames did with it.
    player->IsForceUpdate = true;
    const Ref<SceneTitle> title = Build(R"({"name": "Title", "components": {"SceneTitle": {"GameStartButton": "Start"}},
        "children": [{"name": "Start", "base": "GreenButton"}]})")
                                      ->GetComponent<SceneTitle>();
    RunSeconds(12.f);
    EXPECT_EQ(PopupManager::Instance()->CurrentPopupType, PopupType::PopupForceUpdate);
    EXPECT_FALSE(title->GameStartButton->GetObject().IsActiveSelf());
    EXPECT_FALSE(KXBuildUp::BuildUpManager::Abm) << "no bundle is loaded";
    EXPECT_FALSE(GameDataLoadManager::IsDone) << "no table is checked";

    // The back key does not close it.
    PopupManager::Instance()->HandleBackKey();
    // Time passes before the second look, so that a close taking some frames would show as well.
    RunSeconds(1.f);
    EXPECT_EQ(PopupManager::Instance()->CurrentPopupType, PopupType::PopupForceUpdate);
}

// One row of the fallback test. The first two numbers go into the player's CurrentEpisodeNo and
// PlayingEpisodeNo, and shown is the PlayingEpisodeNo expected once loading has settled.
struct Ladder {
    int current;
    int playing;
    // The episodes whose loads failed, in order.
    std::vector<int> failed;
    int shown;
    // Empty: the game's own files serve.
    std::string address;
};

class EpisodeLadder : public StartUpTest, public testing::WithParamInterface<Ladder> {};

// The game ships none of these bundles (the event rooms 10001 and 10002 are among its files, 10003 is not), and an
// address that may not be fetched fails the loader's initialisation: either way every download fails, so each rung
// of the ladder is tried in turn.
TEST_P(EpisodeLadder, FallsBackWithoutHandingOutALockedEpisode)
{
    const Ladder& ladder = GetParam();
    // Lies above 6, the highest ordinary episode in the rows, so that none of them is beyond the
    // server's maximum.
    ServerDataTable::MAX_EPISODE = 20;
    ServerDataTable::Instance()->EpisodeBundleFilePath = ladder.address;
    GameDataLoadManager::IsDone = true;
    player->IsForceUpdate = false;
    player->AllClearedEpisode = false;
    player->CurrentEpisodeNo = ladder.current;
    player->PlayingEpisodeNo = ladder.playing;
    // The start is pressed for the player after a retry; here the switch it asks for is the shown scene already.
    scenes->CurrentSceneType = SceneType::Lobby;
    // Recording begins before the title is built, so that the very first failure is in it.
    const Social::Recording recording;

    const Ref<SceneTitle> title =
        Build(R"({"name": "Title", "components": {"SceneTitle": {}}})")->GetComponent<SceneTitle>();
    // Each pass confirms the popup of a lost download, if there is one, and runs on, which is what
    // sets off the next try. The loop does not stop at a success: any further failure within the
    // 200 passes would lengthen the list and break the comparison below.
    for (int frame = 0; frame < 200; ++frame) {
        if (Popup* const lost = PopupManager::Instance()->Current())
            lost->OnEventOK();
        RunFrames();
    }

    std::vector<int> failed;
    for (const SocialEvent& event : recording.Events())
        if (event.name == "FAILED_LOAD_ASSET_BUNDLE")
            failed.push_back(std::get<int>(event.parameters.at("EP_INDEX")));
    EXPECT_EQ(failed, ladder.failed);
    EXPECT_EQ(player->PlayingEpisodeNo, ladder.shown);
    // Falling back must never leave the player in an episode beyond the one reached. With 10003
    // asked for and 2 reached, the result has to be 2.
    EXPECT_LE(player->PlayingEpisodeNo, player->CurrentEpisodeNo);
    // The title counts every failed load, repeats of the same episode included: {6, 6, 5} gives 3.
    EXPECT_EQ(title->retryCount, static_cast<int>(ladder.failed.size()));
    // After a failure the start goes on by itself, which stores the login time.
    EXPECT_EQ(Preferences::Plain().GetInt("LastLoginTime") > 0, !ladder.failed.empty());
}

// The number asked for is tried twice, then the ladder goes down. From 6 it fails at 6, 6 and 5
// and ends at 3, which loads without a failure; from 4 it goes straight to 3. An event room falls
// back to the episode reached: 10003 fails twice, then 2 loads at once, whereas 5 fails once and
// leads to 3 as well.
INSTANTIATE_TEST_SUITE_P(StartUpTest, EpisodeLadder,
                         testing::Values(Ladder{3, 3, {}, 3}, Ladder{4, 4, {4, 4}, 3}, Ladder{6, 6, {6, 6, 5}, 3},
                                         Ladder{2, 10003, {10003, 10003}, 2}, Ladder{5, 10003, {10003, 10003, 5}, 3}));

// A bundle server that answers its first request with an error, as a dropped connection would.
TEST_F(StartUpTest, ADownloadThatSucceedsOnItsRetryGoesOnToTheLobbyByItself)
{
    // The first round has no failure and is the measure for the second, in which one request
    // fails.
    for (const int failures : {0, 1}) {
        LoopbackServer server;
        int asked = 0;
        server.Get("/bundles/ep-004", [&](const httplib::Request&, httplib::Response& response) {
            // With failures at 1, the first request compares 0 < 1 and gets the 503; the second
            // compares 1 < 1 and gets the archive. With failures at 0 the archive is sent from the
            // start.
            if (asked++ < failures) {
                response.status = 503;
                return;
            }
            response.set_content(AssetBundleManagerZip(), "application/zip");
        });
        // Emptied before the round and again after it, so that a bundle stored by an earlier
        // download cannot stand in for the server's answer.
        std::filesystem::remove_all(Folders::Data() / AssetBundleManager::kPlatformFolder);
        ServerDataTable::MAX_EPISODE = 20;
        // The route is registered before the server starts, and Start returns the address that the
        // bundle path is appended to. Episode 4 is then asked for as ep-004 beneath it.
        ServerDataTable::Instance()->EpisodeBundleFilePath = server.Start() + "/bundles";
        GameDataLoadManager::IsDone = true;
        // This static ends the frame loop below; a bundle left from the first round would end it
        // before a single frame had run.
        KXBuildUp::BuildUpManager::cachedAssetbundle.reset();
        // Whether this key is there at the end tells whether the start went on by itself, so it
        // must be missing at the beginning.
        Preferences::Plain().DeleteKey("LastLoginTime");
        player->IsForceUpdate = false;
        player->CurrentEpisodeNo = 4;
        player->PlayingEpisodeNo = 4;
        scenes->CurrentSceneType = SceneType::Lobby;

        // The button is built inactive, so that finding it active later means the title has shown
        // it.
        const Ref<SceneTitle> title =
            Build(R"({"name": "Title", "components": {"SceneTitle": {"GameStartButton": "Start"}},
            "children": [{"name": "Start", "base": "GreenButton", "active": false}]})")
                ->GetComponent<SceneTitle>();
        for (int frame = 0; frame < 100 && !KXBuildUp::BuildUpManager::cachedAssetbundle; ++frame) {
            if (Popup* const lost = PopupManager::Instance()->Current())
                lost->OnEventOK();
            // The server answers in real time while the game's clock is virtual. Without waiting
            // here, all 100 passes could be over before the answer had come.
            Http::AwaitAll();
            Platform::BeginFrame();
            RunFrames();
        }
        ASSERT_TRUE(KXBuildUp::BuildUpManager::cachedAssetbundle) << failures;
        EXPECT_EQ(player->PlayingEpisodeNo, 4);
        EXPECT_EQ(title->retryCount, failures);
        // The first try shows the start button and waits; a retry goes on without a second press.
        EXPECT_EQ(title->GameStartButton->GetObject().IsActiveSelf(), failures == 0);
        // A stored login time is the mark of a start that was made. Nobody presses the button
        // here, so it appears only in the round with a retry.
        EXPECT_EQ(Preferences::Plain().GetInt("LastLoginTime") > 0, failures > 0) << failures;
        // The title goes before the next round builds its own, so that two of them never run side
        // by side.
        DestroyNow(Ref<Entity>{title->GetObject()});
        std::filesystem::remove_all(Folders::Data() / AssetBundleManager::kPlatformFolder);
    }
}

// One row for the start button. Negative minutes put a stored time ahead of now: an endAgo of -30
// is 12:30 on a clock that stands at 12:00. The startedAs text is compared only in rows that have
// hours.
struct Session {
    // Becomes the end of the test's name, so it must be unique and made of letters and digits, as
    // GoogleTest demands.
    const char* name;
    bool firstInstall;
    // Minutes before now of the stored session end and start; none when absent.
    std::optional<double> endAgo;
    std::optional<double> startAgo;
    // The hours sent with a session start; none when only the source goes.
    std::optional<int> hours;
    const char* startedAs;
};

class SessionCount : public StartUpTest, public testing::WithParamInterface<Session> {};

TEST_P(SessionCount, TheStartButtonCountsASessionOnlyAfterAPause)
{
    const Session& row = GetParam();
    const DateTime now = Clock::Now();
    Preferences& store = Preferences::Plain();
    store.DeleteKey("SessionEndDateTime");
    store.DeleteKey("SessionStartDateTime");
    // An absent value leaves the key deleted, which differs from storing an empty text.
    if (row.endAgo)
        store.SetString("SessionEndDateTime", now.AddMinutes(-*row.endAgo).ToString());
    if (row.startAgo)
        store.SetString("SessionStartDateTime", now.AddMinutes(-*row.startAgo).ToString());
    player->IsFirstAppInstall = row.firstInstall;
    scenes->CurrentSceneType = SceneType::Title;
    const Social::Recording recording;
    // The result is dropped: the call only makes sure that the manager exists before start is
    // pressed.
    AppEventManager::Instance();

    // The start is pressed without a frame in between, so the recorded events stem from building
    // the title and from this press.
    Build(R"({"name": "Title", "components": {"SceneTitle": {}}})")->GetComponent<SceneTitle>()->OnPressGameStart();

    std::vector<std::string> names;
    for (const SocialEvent& event : recording.Events())
        names.push_back(event.name);
    // No session was counted, so the source event stands alone and there are no session parameters
    // to look at.
    if (!row.hours) {
        EXPECT_EQ(names, std::vector<std::string>{"SEGMENT_UA_SOURCE_M"});
        return;
    }
    // The order matters too: the session start comes first, and the front() below relies on it. A
    // mismatch ends the test here, before a missing event is read.
    ASSERT_EQ(names, (std::vector<std::string>{"PLAYER_SESSION_START_M", "SEGMENT_UA_SOURCE_M"}));
    const SocialEventParameters& start = recording.Events().front().parameters;
    EXPECT_EQ(start.at("PLAYER_HOURS_SINCE_LAST_SESSION_END"), SocialEventValue{*row.hours});
    EXPECT_EQ(start.at("SESSION_STARTED_AS"), SocialEventValue{std::string{row.startedAs}});
}

// Whole hours are sent with the fraction dropped: an end 150 minutes ago gives 2, and it outweighs
// the start of 20 minutes ago. Without an end the start is used, and 30 minutes give 0. A first
// install sends -1, an end half an hour ahead -101 and empty stores -100 in place of hours. An end
// only 30 seconds ahead counts as no pause at all.
INSTANTIATE_TEST_SUITE_P(StartUpTest, SessionCount,
                         testing::Values(Session{"FirstLaunch", true, {}, {}, -1, "First Launch"},
                                         Session{"SoonAfterAnEnd", false, 5., {}, {}, ""},
                                         Session{"HoursAfterAnEnd", false, 150., 20., 2, "Relaunched"},
                                         Session{"EndInTheFuture", false, -30., {}, -101, "Relaunched"},
                                         Session{"EndSecondsAhead", false, -0.5, {}, {}, ""},
                                         Session{"NothingStored", false, {}, {}, -100, "Relaunched"},
                                         Session{"LongAfterAStart", false, {}, 30., 0, "Relaunched"},
                                         Session{"SoonAfterAStart", false, {}, 5., {}, ""}),
                         [](const testing::TestParamInfo<Session>& info) { return std::string{info.param.name}; });

TEST_F(StartUpTest, TheDailyStatusGoesWithTheFirstStartOfADay)
{
    scenes->CurrentSceneType = SceneType::Lobby;
    const Social::Recording recording;
    AppEventManager::Instance();
    // Counts over the whole recording, so a second event would make the later check see 2.
    const auto daily = [&] {
        return std::ranges::count(recording.Events(), std::string{"DAILY_PLAYER_STATUS_M_2"}, &SocialEvent::name);
    };
    const Ref<SceneTitle> title =
        Build(R"({"name": "Title", "components": {"SceneTitle": {}}})")->GetComponent<SceneTitle>();
    // Puts the last login exactly one day back, on the previous date. The first press then stores
    // a login time of today, which is why the second one sends nothing more.
    Preferences::Plain().SetInt("LastLoginTime", Utils::ConvertToTimestamp(Clock::Now().AddDays(-1)));
    title->OnPressGameStart();
    EXPECT_EQ(daily(), 1);
    title->OnPressGameStart();
    EXPECT_EQ(daily(), 1) << "the same day again";
}

} // namespace
