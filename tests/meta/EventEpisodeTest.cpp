/*
 * Plays event episodes through the real lobby scene and the episode list while the clock is moved
 * by hand. The fixture resets the stored and static state, Enter loads the lobby and runs its
 * opening routine, and Wait jumps the clock and gives the game two frames to notice. Story
 * progress is set directly on the player before Enter, and the tests then read the player, the
 * room and the popup on top. Calling Enter again stands for coming back to the lobby, which is
 * where a following event episode starts.
 */
#include "engine/core/Clock.h"
#include "engine/resources/Templates.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/ScrollSnap.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/ToggleGroup.h"
#include "match/GameMain.h"
#include "meta/SeasonEventData.h"
#include "meta/lobby/BuildUpManager.h"
#include "meta/lobby/SceneLobby.h"
#include "platform/Preferences.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/PlayerDataSeams.h"
#include "playerdata/tables/ServerDataTable.h"
#include "popups/PopupManager.h"
#include "popups/episode/PopupSelectEpisode.h"
#include "shell/bundles/AssetBundleManager.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

using KXBuildUp::BuildUpManager;
using KXBuildUp::ItemsSelectEpisode;
using KXBuildUp::ItemsSelectEventEpisode;
using KXBuildUp::PopupSelectEpisode;
using KXBuildUp::SelectEpisodeType;

// In seconds, the unit Wait hands to Clock::Advance.
constexpr double kHour = 60 * 60;

// A player in the lobby as the game ships it, with no server, on the virtual clock.
class EventEpisodeTest : public EngineTest {
protected:
    EventEpisodeTest()
    {
        // The clock comes first because the season is worked out from the date on the next line.
        // Preferences and static fields are cleared before the popup manager and the player data
        // are created, so that these start without anything from an earlier test.
        Clock::UseVirtual({2026, 3, 10, 12, 0, 0});
        SeasonEventData::RefreshCurrentSeasonEventType();
        Preferences::Plain().DeleteAll();
        Preferences::Obscured().DeleteAll();
        PlayerDataSeams::Instance() = {};
        SceneLobby::firstLobby = false;
        SceneLobby::showedStarterPack = true;
        GameMain::lastGamePlayStatus = LastGamePlayStatus::NonPlay;
        BuildUpManager::cachedAssetbundle.reset();
        BuildUpManager::Abm.reset();
        PopupSelectEpisode::CurrentEpisodeType = SelectEpisodeType::Normal;
        Templates::Instantiate("PopupManager");
        PlayerDataManager::Instance();
        RunFrames(2);
    }

    ~EventEpisodeTest() override
    {
        BuildUpManager::Abm.reset();
        PlayerDataSeams::Instance() = {};
        Clock::UseReal();
        // The season was worked out on the virtual date, so it is marked as not checked now that
        // the real clock is back.
        SeasonEventData::currentSeasonEvent = SeasonEventType::NotChecked;
    }

    static PlayerDataManager& Player() { return *PlayerDataManager::Instance(); }
    static PopupManager& Popups() { return *PopupManager::Instance(); }
    static BuildUpManager& Room() { return *BuildUpManager::Instance(); }

    void Enter()
    {
        // The old lobby is destroyed at once, so a second Enter never leaves two lobbies standing.
        if (lobbyRoot)
            DestroyNow(lobbyRoot);
        lobbyRoot = Scenes::LoadNow("Lobby");
        lobby = lobbyRoot->GetComponent<SceneLobby>();
        lobby->StartRoutine(lobby->OnSceneShow());
        RunSeconds(1.5f);
    }

    // Closes whatever windows are open.
    void CloseAll()
    {
        // Closing one window may bring up the next, hence the loop. The limit of eight keeps a
        // window that refuses to close from hanging the test.
        for (int i = 0; i < 8 && Popups().CurrentPopupType != PopupType::PopupNone; ++i) {
            Popups().Current()->OnEventClose();
            RunSeconds(1.f);
        }
    }

    void Wait(double hours)
    {
        // The clock moves in one jump, and nothing runs for the hours between. The frames after it
        // are where the game sees the new time.
        Clock::Advance(hours * kHour);
        RunFrames(2);
    }

    PopupSelectEpisode& OpenList()
    {
        lobby->OnPressSelectEpisode();
        RunSeconds(1.f);
        // The type is checked ahead of the cast. The returned list belongs to the popup manager,
        // so the reference is good only while the window is open.
        EXPECT_EQ(Popups().CurrentPopupType, PopupType::PopupSelectEpisode);
        return *static_cast<PopupSelectEpisode*>(Popups().Current());
    }

    Ref<GameObject> lobbyRoot;
    Ref<SceneLobby> lobby;
};

// Counted from the first Enter, the episode runs 96 hours and the next follows 72 hours after its
// end, at hour 168. The waits stop on both sides of these edges: hour 94, 96.01, 167.01 and
// 169.01.
TEST_F(EventEpisodeTest, OneStartsCountsDownExpiresAndIsFollowedByTheNext)
{
    Player().CurrentEpisodeNo = 2;
    Enter();
    EXPECT_EQ(Player().CurrentEventEpisodeNo, 10001);
    EXPECT_TRUE(Player().IsPlayingEventEpisode);
    EXPECT_EQ(Popups().CurrentPopupType, PopupType::PopupEventEpisodeInfoEnter);
    CloseAll();

    ASSERT_TRUE(Room().ButtonEnterEventEpisode);
    EXPECT_TRUE(Room().ButtonEnterEventEpisode->IsActiveSelf());
    EXPECT_EQ(Room().TextEnterButtonEventEpisodeRemainTime->GetText(), "Event");
    // With less than a day left the button counts the seconds.
    Wait(96 - 2);
    EXPECT_EQ(Room().TextEnterButtonEventEpisodeRemainTime->GetText(), "02:00:00");

    // The story room is shown, so the end only takes the buttons away.
    Wait(2.01);
    EXPECT_FALSE(Player().IsPlayingEventEpisode);
    EXPECT_FALSE(Room().ButtonEnterEventEpisode->IsActiveSelf());
    EXPECT_EQ(Popups().CurrentPopupType, PopupType::PopupNone);

    // Nothing new for three days, then the next one.
    Wait(71);
    Enter();
    // At hour 167.01 the pause is not over, so entering the lobby starts nothing and the old
    // number stays.
    EXPECT_EQ(Player().CurrentEventEpisodeNo, 10001);
    CloseAll();
    Wait(2);
    Enter();
    EXPECT_EQ(Player().CurrentEventEpisodeNo, 10002);
    EXPECT_TRUE(Player().IsPlayingEventEpisode);
    EXPECT_EQ(Popups().CurrentPopupType, PopupType::PopupEventEpisodeInfoEnter);
}

TEST_F(EventEpisodeTest, ExpiryInTheEventRoomShowsItsNoticeAndBringsTheStoryBack)
{
    Player().CurrentEpisodeNo = 2;
    Enter();
    CloseAll();
    // The event room stands in the lobby (its bundle needs a server, so only its number is set here).
    Player().PlayingEpisodeNo = Player().CurrentEventEpisodeNo;
    Room().EpisodeNo = Player().CurrentEventEpisodeNo;

    // One hour past the 96 the episode lasts.
    Wait(97);
    EXPECT_FALSE(Player().IsPlayingEventEpisode);
    ASSERT_EQ(Popups().CurrentPopupType, PopupType::PopupEventEpisodeInfoExpired);
    // The notice alone changes nothing here; the room is read after it has been confirmed and
    // given time to switch.
    Popups().Current()->OnEventOK();
    RunSeconds(2.f);
    // Back to the story number set in CurrentEpisodeNo at the start.
    EXPECT_EQ(Player().PlayingEpisodeNo, 2);
    EXPECT_EQ(Room().EpisodeNo, 2);
}

TEST_F(EventEpisodeTest, TheListShowsWhatIsDoneOpenAndLocked)
{
    Player().CurrentEpisodeNo = 2;
    Player().PlayingEpisodeNo = 2;
    Enter();
    CloseAll();
    // Before the first event episode the Event tab cannot be chosen, even when it is asked for.
    Player().CurrentEventEpisodeNo = 0;
    PopupSelectEpisode::CurrentEpisodeType = SelectEpisodeType::Event;
    Room().EpisodeNo = 2;

    auto* const list = Popups().Create<PopupSelectEpisode>(PopupType::PopupSelectEpisode);
    ASSERT_NE(list, nullptr);
    list->BaseOpen();
    RunSeconds(1.f);
    EXPECT_FALSE(list->EpisodeToggleGroup->GetObject().IsActiveSelf());
    // The list itself put the type back from Event to Normal.
    EXPECT_EQ(PopupSelectEpisode::CurrentEpisodeType, SelectEpisodeType::Normal);

    // Three story episodes under their own numbers, and the coming soon card under key 0.
    ASSERT_EQ(list->dicItems.size(), 4U);
    EXPECT_TRUE(list->dicItems[1]->ObjCleared->IsActiveSelf());
    EXPECT_FALSE(list->dicItems[2]->ObjCleared->IsActiveSelf());
    EXPECT_FALSE(list->dicItems[2]->ObjLocked->IsActiveSelf());
    EXPECT_TRUE(list->dicItems[3]->ObjLocked->IsActiveSelf());
    EXPECT_TRUE(list->dicItems[0]->IsComingSoonPanel);
    EXPECT_FALSE(list->dicItems[0]->ButtonEnter->GetObject().IsActiveSelf());
    // Panels count from zero, so panel 1 is episode 2, the one being played.
    EXPECT_EQ(list->scrollSnap->StartingPanel(), 1);
}

TEST_F(EventEpisodeTest, TheListRestsWithWholeCardsOnEveryPanel)
{
    Player().CurrentEpisodeNo = 2;
    Player().PlayingEpisodeNo = 2;
    Enter();
    CloseAll();
    Room().EpisodeNo = 2;
    auto* const list = Popups().Create<PopupSelectEpisode>(PopupType::PopupSelectEpisode);
    ASSERT_NE(list, nullptr);
    list->BaseOpen();
    RunSeconds(1.f);
    ASSERT_TRUE(list->scrollSnap);
    // The parent of the scrolled content is the window the cards are seen through.
    const Rect seen = RectTransform::Of(list->scrollSnap->Content()->GetTransform().Parent()->GetObject()).WorldRect();
    // Lets a card miss the edge by half a unit, so that rounding in the layout does not count as a
    // cut.
    constexpr float kSlack = 0.5f;
    for (int panel = 0; panel < static_cast<int>(list->dicItems.size()); ++panel) {
        list->scrollSnap->SetStartingPanel(panel);
        RunSeconds(0.2f);
        int whole = 0;
        for (const auto& [episode, card] : list->dicItems) {
            const Rect at = RectTransform::Of(card->GetObject()).WorldRect();
            // A card has to be wholly in view or wholly out of it. With a view from 0 to 100, a
            // card from 60 to 100.3 is inside, one from 99.8 to 140 is outside, and one from 80 to
            // 120 is neither and fails.
            const bool inside = at.x >= seen.x - kSlack && at.Max().x <= seen.Max().x + kSlack;
            const bool outside = at.Max().x <= seen.x + kSlack || at.x >= seen.Max().x - kSlack;
            EXPECT_TRUE(inside || outside) << "panel " << panel << ", episode " << episode << " is cut by the edge";
            whole += inside ? 1 : 0;
        }
        // Without this, a panel that shows no card at all would pass the check above.
        EXPECT_GE(whole, 2) << "panel " << panel;
    }
}

TEST_F(EventEpisodeTest, ALockedStoryEpisodeCannotBeEntered)
{
    Player().CurrentEpisodeNo = 1;
    Player().PlayingEpisodeNo = 1;
    Enter();
    CloseAll();
    PopupSelectEpisode& list = OpenList();
    // Calls the handler directly, so the refusal has to come from OnPressEnter and not from a
    // button that is hidden or disabled.
    list.dicItems.at(3)->OnPressEnter();
    RunSeconds(2.f);
    EXPECT_EQ(Player().PlayingEpisodeNo, 1);
    EXPECT_EQ(Room().EpisodeNo, 1);
    // The list stays open after the refusal.
    EXPECT_EQ(Popups().CurrentPopupType, PopupType::PopupSelectEpisode);
}

TEST_F(EventEpisodeTest, ALoaderThatCannotStartCountsAsAFailedDownload)
{
    Player().CurrentEpisodeNo = 2;
    Enter();
    CloseAll();
    const int shown = Room().EpisodeNo;
    // Not a usable address, so the loader fails before any transfer begins.
    ServerDataTable::Instance()->EpisodeBundleFilePath = "not-an-address";
    lobby->OnPressSelectEpisode();
    RunSeconds(1.f);
    auto* const list = static_cast<PopupSelectEpisode*>(Popups().Current());
    ASSERT_EQ(Popups().CurrentPopupType, PopupType::PopupSelectEpisode);
    const Ref<ItemsSelectEventEpisode> card = list->dicEventItems.at(10001);
    EXPECT_TRUE(card->TextRemainEventTime->GetObject().IsActiveSelf());

    card->OnPressEnter();
    RunSeconds(2.f);
    EXPECT_EQ(Popups().CurrentPopupType, PopupType::PopupConnectionLost);
    // The card offers the download again, so the player can retry after closing the notice.
    EXPECT_EQ(card->ButtonText->GetText(), "Download");
    EXPECT_EQ(Room().EpisodeNo, shown);
    // The table outlives this test and the fixture does not reset this path.
    ServerDataTable::Instance()->EpisodeBundleFilePath.clear();
}

TEST_F(EventEpisodeTest, AnEventRoomAmongTheGamesFilesIsEnteredWithOnePress)
{
    Player().CurrentEpisodeNo = 2;
    Enter();
    CloseAll();
    ServerDataTable::Instance()->EpisodeBundleFilePath.clear();
    PopupSelectEpisode& list = OpenList();
    list.dicEventItems.at(10001)->OnPressEnter();
    RunSeconds(3.f);
    EXPECT_EQ(Player().PlayingEpisodeNo, 10001);
    EXPECT_EQ(Room().EpisodeNo, 10001);
    // Only the list has to be gone; another window may have opened in the new room.
    EXPECT_NE(Popups().CurrentPopupType, PopupType::PopupSelectEpisode);
    // In the event room the lobby offers the way out and the time left.
    EXPECT_TRUE(Room().ButtonExitEventEpisode->IsActiveSelf());
    EXPECT_TRUE(Room().SliderEventEpisodeRemainTime->GetObject().IsActiveSelf());
}

TEST_F(EventEpisodeTest, AnExpiredEventEpisodeCannotBeEnteredAndAFinishedOneCan)
{
    Player().CurrentEpisodeNo = 2;
    Enter();
    CloseAll();
    // Two waits, so that the first episode is seen to expire before the pause runs out. Together
    // they reach hour 170, past hour 168, when the next may start.
    Wait(97);
    Wait(73);
    Enter();
    CloseAll();
    ASSERT_EQ(Player().CurrentEventEpisodeNo, 10002);
    // A finished episode is recorded in two places, the stored end flag for its number and the
    // player's own event state, and the test sets both.
    Preferences::Obscured().SetBool(BuildUpManager::EndKey(10002), true);
    Player().EndEventEpisode(true);

    PopupSelectEpisode::CurrentEpisodeType = SelectEpisodeType::Event;
    auto* const list = Popups().Create<PopupSelectEpisode>(PopupType::PopupSelectEpisode);
    list->BaseOpen();
    RunSeconds(1.f);
    EXPECT_TRUE(list->EpisodeToggleGroup->GetObject().IsActiveSelf());
    const Ref<ItemsSelectEventEpisode> expired = list->dicEventItems.at(10001);
    const Ref<ItemsSelectEventEpisode> finished = list->dicEventItems.at(10002);
    EXPECT_TRUE(expired->ObjExpired->IsActiveSelf());
    // Both cards are over, but only the expired one loses its enter button; a finished room can
    // still be visited.
    EXPECT_FALSE(expired->ButtonEnter->GetObject().IsActiveSelf());
    EXPECT_TRUE(finished->ObjCleared->IsActiveSelf());
    EXPECT_TRUE(finished->ButtonEnter->GetObject().IsActiveSelf());
    // The second panel, counted from zero: episode 10002, the latest one.
    EXPECT_EQ(list->scrollSnapEvent->StartingPanel(), 1);
}

} // namespace
