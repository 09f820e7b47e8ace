/*
 * Runs the lobby scene against prepared player data, tables and server replies, and checks which
 * windows open and what the player is paid. Enter() loads the scene and plays its entry routine;
 * the tests then press buttons or hand in packets, let time pass and look at the popup manager and
 * the player. Player, tables, settings and the lobby's flags are shared by the whole process, so
 * the fixture resets many of them first, and tests that edit a table or the settings put them
 * back. Two smaller suites check bundle names and character animations without a lobby.
 */
#include "engine/animation/Figure.h"
#include "engine/core/Clock.h"
#include "engine/resources/Templates.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Text.h"
#include "leveldata/MapData.h"
#include "match/GameMain.h"
#include "meta/lobby/BuildUpManager.h"
#include "meta/lobby/SceneLobby.h"
#include "platform/Http.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/PlayerDataSeams.h"
#include "playerdata/packets/UserPackets.h"
#include "playerdata/tables/ServerDataTable.h"
#include "popups/PopupManager.h"
#include "popups/shops/PopupRewardItems.h"
#include "support/EngineTest.h"
#include "support/LoopbackServer.h"

#include <mutex>

namespace {

using KXBuildUp::BuildUpManager;

// A fresh player entering the lobby as the game ships it, with the window manager of the first scene.
class LobbyTest : public EngineTest {
protected:
    LobbyTest()
    {
        // A fixed noon keeps anything that depends on the date the same on each run; the
        // destructor returns to the real clock.
        Clock::UseVirtual({2026, 3, 10, 12, 0, 0});
        Preferences::Plain().DeleteAll();
        Preferences::Obscured().DeleteAll();
        // A player who has seen the first room's opening story.
        Preferences::Obscured().SetBool(BuildUpManager::StartedKey(1), false);
        PlayerDataSeams::Instance() = {};
        // These are static and survive the scene, so a lobby entered by an earlier test could have
        // changed them.
        SceneLobby::firstLobby = true;
        SceneLobby::showedStarterPack = false;
        GameMain::lastGamePlayStatus = LastGamePlayStatus::NonPlay;
        BuildUpManager::cachedAssetbundle.reset();
        Templates::Instantiate("PopupManager");
        PlayerDataManager::Instance();
        RunFrames(2);
    }

    ~LobbyTest() override
    {
        PlayerDataSeams::Instance() = {};
        Clock::UseReal();
    }

    static PlayerDataManager& Player() { return *PlayerDataManager::Instance(); }
    static PopupType Current() { return PopupManager::Instance()->CurrentPopupType; }

    // Loads the lobby and runs its entry sequence to its end.
    SceneLobby& Enter()
    {
        // A test may enter more than once. The old scene goes first, so that two lobbies do not
        // exist side by side.
        if (lobbyRoot)
            DestroyNow(lobbyRoot);
        lobbyRoot = Scenes::LoadNow("Lobby");
        lobby = lobbyRoot->GetComponent<SceneLobby>();
        // The entry routine is started by hand here, and the second of frames lets it finish
        // before the caller checks anything.
        lobby->StartRoutine(lobby->OnSceneShow());
        RunSeconds(1.f);
        return *lobby;
    }

    Ref<GameObject> lobbyRoot;
    Ref<SceneLobby> lobby;
};

TEST_F(LobbyTest, StartButtonOpensTheStartWindowForThePlayersLevel)
{
    Player().CurrentLevelNo = 2;
    Enter();
    EXPECT_EQ(lobby->TextCurrentLevel->GetText(), "Level 2");
    EXPECT_EQ(Current(), PopupType::PopupNone);

    lobby->OnPressStartLevel();
    RunSeconds(1.f);
    EXPECT_EQ(Current(), PopupType::PopupGameStart);
    // An assertion that stops the test, since the next line dereferences the map.
    ASSERT_TRUE(MapData::main);
    EXPECT_EQ(MapData::main->gid, 2);
}

TEST_F(LobbyTest, ALossBringsTheStartWindowBackOnce)
{
    Enter();
    // Set between two entries, as if a lost match lay between them. The entry uses the status up
    // by setting it to NonPlay, which is why the third entry opens nothing.
    GameMain::lastGamePlayStatus = LastGamePlayStatus::Failed;
    Enter();
    EXPECT_EQ(Current(), PopupType::PopupGameStart);
    EXPECT_EQ(GameMain::lastGamePlayStatus, LastGamePlayStatus::NonPlay);

    // The window has to be gone before the third entry, or it could not be told from one opened
    // again.
    PopupManager::Instance()->CloseAllPopup(false);
    RunSeconds(1.f);
    Enter();
    EXPECT_EQ(Current(), PopupType::PopupNone);
}

// An expected episode of 0 means that no event episode starts; the test derives the expected
// playing flag from it too.
struct EventEpisodeCase {
    int currentEpisode;
    bool tableHasIt;
    int expectedEventEpisode;
};

class LobbyEventEpisode : public LobbyTest, public testing::WithParamInterface<EventEpisodeCase> {};

TEST_P(LobbyEventEpisode, StartsOnlyAnEpisodeThatTheTableHas)
{
    const EventEpisodeCase& row = GetParam();
    auto& episodes = ServerDataTable::Instance()->m_dicTableEpisode;
    // A copy of the whole table, put back at the end, because the row's edit would otherwise stay
    // for later tests.
    const auto shipped = episodes;
    // The number of the first event episode, which the second row spells out as 10001.
    constexpr int kFirst = SceneLobby::EVENT_EPISODE_STARTING_NO + 1;
    if (row.tableHasIt)
        episodes[kFirst].episode = kFirst;
    else
        episodes.erase(kFirst);
    Player().CurrentEpisodeNo = row.currentEpisode;

    Enter();
    EXPECT_EQ(Player().CurrentEventEpisodeNo, row.expectedEventEpisode);
    EXPECT_EQ(Player().IsPlayingEventEpisode, row.expectedEventEpisode != 0);
    episodes = shipped;
}

// In order: episode 1 is too early even though the table has the event, episode 2 starts it, and
// episode 2 without a table entry starts nothing.
INSTANTIATE_TEST_SUITE_P(Rows, LobbyEventEpisode,
                         testing::Values(EventEpisodeCase{1, true, 0}, EventEpisodeCase{2, true, 10001},
                                         EventEpisodeCase{2, false, 0}));

// Builds a reply with one coin notice for each pair of id and amount. The data is created even for
// an empty list, so Notices({}) is a reply that lists nothing, not a reply without data.
ResPacketUserCSReward Notices(std::vector<std::pair<int, int>> nidAndCoins)
{
    ResPacketUserCSReward reply;
    reply.data.emplace();
    for (const auto& [nid, coins] : nidAndCoins) {
        PackageDataUserCSRewardData notice;
        notice.nid = nid;
        notice.item_idx = static_cast<int>(ServerItemIndex::Coin);
        notice.item_count = coins;
        notice.message = "Sorry for the wait: " + std::to_string(nid);
        reply.data->user_notice.push_back(notice);
    }
    return reply;
}

TEST_F(LobbyTest, SupportRewardsWaitUntilNoWindowIsOpen)
{
    Enter();
    const int before = Player().Coin();

    // The failed reply carries 100 coins as well, so the unchanged balance shows that the error
    // code is looked at before the notices. A null reply must pay nothing either.
    ResPacketUserCSReward failed = Notices({{1, 100}});
    failed.error_code = 3;
    lobby->WaitNetworkUserCSReward(nullptr);
    lobby->WaitNetworkUserCSReward(&failed);
    RunSeconds(0.5f);
    EXPECT_EQ(Player().Coin(), before);

    lobby->OnPressStartLevel();
    RunSeconds(0.5f);
    const ResPacketUserCSReward two = Notices({{7, 100}, {8, 25}});
    lobby->WaitNetworkUserCSReward(&two);
    RunSeconds(2.f);
    EXPECT_EQ(Player().Coin(), before) << "held back while the start window is open";

    PopupManager::Instance()->CloseAllPopup(false);
    RunSeconds(1.f);
    // Each reward shows in a reward window of its own, with its message and count, the next once it is closed.
    EXPECT_EQ(Player().Coin(), before + 100);
    // The cast gives null if another kind of window is open, and the assertion stops the test
    // before the pointer is used.
    const auto* const window = dynamic_cast<const PopupRewardItems*>(PopupManager::Instance()->Current());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->TextUserCSRewardMessage->GetText(), "Sorry for the wait: 7");
    EXPECT_TRUE(window->ObjUserCSRewardPanel->IsActiveSelf());
    EXPECT_EQ(window->TextRewardValue.at(0)->GetText(),
              PlayerDataManager::GetRewardCountValue(ServerItemIndex::Coin, 100));
    // Closing the window of notice 7 lets notice 8 through, which brings the total to 100 + 25 =
    // 125.
    PopupManager::Instance()->CloseAllPopup(false);
    RunSeconds(1.f);
    EXPECT_EQ(Player().Coin(), before + 125);
}

TEST_F(LobbyTest, ASupportRewardWhoseReportIsLostIsReportedAgainAndNotPaidAgain)
{
    // The handler runs on a thread of the server, so the list needs a lock. Both are declared
    // before the server and thus outlive it.
    std::mutex lock;
    std::vector<std::string> reports;
    LoopbackServer server;
    server.Post(R"(/plum_vista/(.+))", [&](const httplib::Request& in, httplib::Response& out) {
        // Other requests get an empty object, so that just the reports of paid notices fail and
        // are counted.
        if (in.matches[1] != "user/read_user_notice") {
            out.set_content("{}", "application/json");
            return;
        }
        const std::scoped_lock guard{lock};
        reports.push_back(in.get_param_value("nid"));
        out.status = 500;
    });
    Settings::Current().gameServerHost = server.Start();
    Enter();
    const int before = Player().Coin();

    // Each start lists the notice again, since the server never heard that it was paid.
    const ResPacketUserCSReward listed = Notices({{42, 300}});
    for (int start = 1; start <= 3; ++start) {
        lobby->WaitNetworkUserCSReward(&listed);
        RunSeconds(1.f);
        // An open window would hold back the notice of the next round.
        PopupManager::Instance()->CloseAllPopup(false);
        RunSeconds(0.5f);
        // The order matters: first the transfers end, then the new frame hands their replies over,
        // then the game's own code runs on them.
        Http::AwaitAll();
        Platform::BeginFrame();
        RunFrames();
        // The balance is compared with the same starting value in each round: 300 coins after the
        // first start and still 300 after the third, although the notice was listed three times.
        EXPECT_EQ(Player().Coin(), before + 300) << "start " << start;
    }
    {
        const std::scoped_lock guard{lock};
        // One report for each start: the status 500 leaves the notice unconfirmed, so it is sent
        // again.
        EXPECT_EQ(reports, (std::vector<std::string>{"42", "42", "42"}));
    }

    // Once the server has it, the device forgets it.
    const ResPacketUserCSReward none = Notices({});
    // A list without notice 42 is the sign that the server has recorded it, so the stored record
    // of paid notices can go.
    lobby->WaitNetworkUserCSReward(&none);
    EXPECT_FALSE(Preferences::Obscured().HasKey("PaidUserNotices"));
    Settings::Current() = {};
}

class LobbyBundles : public EngineTest {};

TEST_F(LobbyBundles, AreNamedAfterTheTablesBundleId)
{
    auto& episodes = ServerDataTable::Instance()->m_dicTableEpisode;
    PacketDataSpecEpisode renamed;
    renamed.episode = 42;
    renamed.episode_bundle_id = 7;
    episodes[42] = renamed;
    // Bundle id 7 wins over episode number 42 and is padded to three digits. Episode 43, left
    // alone here, gives its own number, and 10002 shows that longer numbers are not cut.
    EXPECT_EQ(BuildUpManager::GetEpisodeBundleName(42), "ep-007");
    EXPECT_EQ(BuildUpManager::GetEpisodeBundleName(43), "ep-043");
    EXPECT_EQ(BuildUpManager::GetEpisodeBundleName(10002), "ep-10002");
    episodes.erase(42);
}

class MainCharacters : public EngineTest {};

// Each clip is checked after half a second of frames, so it must still be the current one by then
// and not just have been accepted. The name in the message tells which character failed.
TEST_F(MainCharacters, PlayEveryExpressionOfTheInterface)
{
    for (const std::string_view name : {"MainChar_1", "MainChar_2"}) {
        const Ref<GameObject> character = Templates::Instantiate(name);
        const Ref<Figure> figure = character->GetComponent<Figure>();
        ASSERT_TRUE(figure) << name;
        for (const std::string_view clip :
             {"Normal", "Idle01", "Idle02", "Idle03", "Smile01", "Smile02", "Smile03", "Surprised01", "Surprised02"}) {
            figure->SetAnimation(clip, true);
            RunSeconds(0.5f);
            EXPECT_EQ(figure->CurrentAnimation(), clip) << name;
        }
        DestroyNow(character);
    }
}

} // namespace
