/*
 * Checks when the game's reminders are set, taken back, shown and restored, on a virtual clock
 * that moves only when told to. Reminders are set through LocalNotificationManager, through hooks
 * in PlayerDataSeams or by the player's own actions, and are read back by id and due time. Losing
 * focus sets the retention reminders and regaining it removes them. A due reminder is shown by a
 * frame out of focus, or by paused time passing.
 */
#include "app/Application.h"
#include "engine/core/Clock.h"
#include "engine/scene/Frame.h"
#include "platform/Notifications.h"
#include "platform/Preferences.h"
#include "platform/Push.h"
#include "platform/Settings.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/PlayerDataSeams.h"
#include "services/notifications/LocalNotificationManager.h"
#include "shell/localization/LocalizingStringManager.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <map>

namespace {

const DateTime kStart{2026, 5, 4, 9, 0, 0};

// Ids the tests rely on: 100 for full hearts, 101 to 103 for the retention set, 104 for the next
// event episode and 105 for the warning before an episode ends.
class LocalNotifications : public EngineTest {
protected:
    LocalNotifications()
    {
        Clock::UseVirtual(kStart);
        Preferences::Plain().DeleteAll();
        Preferences::Obscured().DeleteAll();
        Notifications::Reset();
        // Cleared before the manager is made and the channel set up, so that a hook installed by
        // either of them is kept.
        PlayerDataSeams::Instance() = {};
        Make<LocalNotificationManager>();
        Notifications::Initialize("GameChannel", "Plum Vista Channel", "Plum Vista");
    }

    ~LocalNotifications() override
    {
        Notifications::Reset();
        PlayerDataSeams::Instance() = {};
        Clock::UseReal();
    }

    // The due time of each pending reminder, by id.
    static std::map<int, DateTime> Pending()
    {
        std::map<int, DateTime> due;
        for (const LocalNotification& notification : Notifications::Pending())
            due[notification.id] = notification.due;
        return due;
    }

    // Moves the clock alone, by fractions of an hour if needed: 0.25 is 900 seconds. No frame
    // runs, so a reminder that falls due is not shown by this call.
    static void Later(double hours) { Clock::Advance(hours * 3600); }
};

// The player leaves at 9:00, returns at 9:30 and leaves again at 9:45. The retention set must
// count from 9:45, so 101 is due on 5 May at 9:45. Comparing the whole map also shows that nothing
// from the first departure is left over.
TEST_F(LocalNotifications, RetentionRemindersExistOnlyWhileThePlayerIsAway)
{
    LocalNotificationManager::SetEventEpisodeExpiredAlarmLocalNotification();
    Frame::Focus(false);
    Later(0.5);
    Frame::Focus(true);
    Later(0.25);
    const DateTime secondDeparture = Clock::Now();
    Frame::Focus(false);
    EXPECT_EQ(Pending(), (std::map<int, DateTime>{{101, secondDeparture.AddDays(1)},
                                                  {102, secondDeparture.AddDays(3)},
                                                  {103, secondDeparture.AddDays(7)},
                                                  {105, kStart.AddHours(90)}}));

    // Reminder 105 was set by the episode and not by the departure, so it outlives the return.
    Frame::Focus(true);
    EXPECT_EQ(Pending(), (std::map<int, DateTime>{{105, kStart.AddHours(90)}}));
}

// The announcement is due 72 hours after the start, on 7 May at 9:00. The episode begins at that
// moment, and its warning follows 90 hours later, on 11 May at 3:00.
TEST_F(LocalNotifications, EventEpisodesScheduleTheirTwoReminders)
{
    LocalNotificationManager::SetNewEventEpisodeLocalNotification();
    EXPECT_EQ(Pending(), (std::map<int, DateTime>{{104, kStart.AddHours(72)}}));

    // Starting the episode takes back its announcement and sets the warning six hours before its end.
    Later(72);
    PlayerDataSeams::Instance().cancelNewEventEpisodeLocalNotification();
    PlayerDataSeams::Instance().setEventEpisodeExpiredAlarmLocalNotification();
    EXPECT_EQ(Pending(), (std::map<int, DateTime>{{105, kStart.AddHours(72 + 90)}}));

    PlayerDataSeams::Instance().cancelEventEpisodeExpiredAlarmLocalNotification();
    EXPECT_TRUE(Pending().empty());
}

TEST_F(LocalNotifications, HeartsRemindWhenFullAndUnlimitedHeartsTakeItBack)
{
    PlayerDataManager& player = *Make<PlayerDataManager>();
    RunFrames(1);
    Frame::Focus(true);
    player.DecreaseHeart(AppEventManager::PlayerAction::Game_Over, 3);
    // Asserted, not merely expected, because the lookups below need the reminder to exist.
    ASSERT_EQ(Pending().count(100), 1U);
    EXPECT_GT(Pending().at(100), Clock::Now());
    const std::vector<LocalNotification> pending = Notifications::Pending();
    // The title is compared with the localised string, so the test does not depend on a language.
    EXPECT_EQ(pending.front().title, LocalizingStringManager::Instance()->GetLangValue("LOCAL_PUSH_HEART_FULL_TITLE"));

    player.SetUnlimitHeart(3600, AppEventManager::ItemEarnedBy::Purchased_with_Coins);
    EXPECT_EQ(Pending().count(100), 0U);
}

// The reminder is due at 11:00 and the clock stands at 12:00 when the first frame runs. Focus
// holds it back without dropping it, and the first frame after focus is lost shows it.
TEST_F(LocalNotifications, AReminderShowsWhenItFallsDueWhileTheGameIsOutOfFocus)
{
    const Notifications::Recording desktop;
    LocalNotificationManager::SetLocalNotification(LocalNotificationID::HeartFull, "Full", "<b>Come</b> & play",
                                                   kStart.AddHours(2), false);
    Later(3);
    RunFrames(1);
    EXPECT_TRUE(desktop.Shown().empty()) << "the player is looking at the game";

    Frame::Focus(false);
    RunFrames(1);
    ASSERT_EQ(desktop.Shown().size(), 1U);
    // Tags and the ampersand must reach the desktop exactly as given.
    EXPECT_EQ(desktop.Shown()[0].body, "<b>Come</b> & play");
    EXPECT_EQ(Pending().count(100), 0U) << "shown once";
    EXPECT_EQ(Pending().size(), 3U) << "the retention set waits";

    // Focus was lost at 12:00, so the one-day reminder is due at exactly 12:00 the next day. A
    // reminder whose time has just been reached already counts as due.
    Later(24);
    RunFrames(1);
    EXPECT_EQ(desktop.Shown().size(), 2U);
    EXPECT_EQ(desktop.Shown()[1].id, 101);

    Frame::Focus(true);
    EXPECT_EQ(desktop.Delivered(), 0) << "coming back takes the shown ones off the desktop";
}

// The game's own moments: an event episode's start and end, and the hearts spent one after another.
TEST_F(LocalNotifications, TheGameSetsItsRemindersAtItsOwnMoments)
{
    PlayerDataManager& player = *Make<PlayerDataManager>();
    RunFrames(1);
    Frame::Focus(true);
    // Tells the game that another episode follows, so that ending this one has something to
    // announce.
    PlayerDataSeams::Instance().existNextEventEpisode = [] { return true; };
    LocalNotificationManager::SetNewEventEpisodeLocalNotification();
    player.StartEventEpisode();
    // Starting the episode replaced the pending announcement 104 with the warning 105.
    EXPECT_EQ(Pending(), (std::map<int, DateTime>{{105, kStart.AddHours(90)}}));
    // The clock passes the warning's due time without a frame, and ending the episode leaves only
    // the new announcement, 168 hours after the start.
    Later(96);
    player.EndEventEpisode(true);
    EXPECT_EQ(Pending(), (std::map<int, DateTime>{{104, kStart.AddHours(96 + 72)}}));

    const DateTime firstHeart = Clock::Now();
    player.DecreaseHeart(AppEventManager::PlayerAction::Game_Over, 3);
    const DateTime fullAfterOne = Pending().at(100);
    Later(0.25);
    player.DecreaseHeart(AppEventManager::PlayerAction::Game_Over, 3);
    // The difference is the refill time of one heart. The second loss adds one whole refill to the
    // earlier due time, not to the present: if a refill took 30 minutes, the due time would move
    // from 30 to 60 minutes after the first loss, although 15 have passed.
    EXPECT_EQ(Pending().at(100), fullAfterOne.AddSeconds((fullAfterOne - firstHeart).TotalSeconds()))
        << "one more heart to refill";
}

// Minimising pauses the game, so no frame runs to show a reminder that falls due meanwhile.
TEST_F(LocalNotifications, AReminderThatFallsDueWhileTheGameIsMinimisedIsShownThen)
{
    const Notifications::Recording desktop;
    Frame::Focus(false);
    Frame::Pause(true);
    LocalNotificationManager::SetLocalNotification(LocalNotificationID::HeartFull, "Full", "Come and play",
                                                   kStart.AddHours(2), false);
    Application::PassPausedTime(3600);
    EXPECT_TRUE(desktop.Shown().empty()) << "not due yet";
    // Two steps of an hour bring the clock from 9:00 to exactly 11:00, when the reminder is due.
    // The retention set from the loss of focus is still at least 22 hours away, so one is shown.
    Application::PassPausedTime(3600);
    ASSERT_EQ(desktop.Shown().size(), 1U);
    EXPECT_EQ(desktop.Shown()[0].id, 100);
    EXPECT_EQ(Clock::Now(), kStart.AddHours(2)) << "the paused time moved the clock on";
    Frame::Pause(false);
    Frame::Focus(true);
}

// Reset forgets the reminders in memory, and Initialize reads them back from the stored
// preference. The warning set between the two is ignored, so 105 is still missing after the
// restart.
TEST_F(LocalNotifications, PendingRemindersOutliveARestart)
{
    LocalNotificationManager::SetNewEventEpisodeLocalNotification();
    Notifications::Reset();
    LocalNotificationManager::SetEventEpisodeExpiredAlarmLocalNotification();
    EXPECT_TRUE(Notifications::Pending().empty()) << "nothing happens before the channel is set up";

    Notifications::Initialize("GameChannel", "Plum Vista Channel", "Plum Vista");
    EXPECT_EQ(Pending(), (std::map<int, DateTime>{{104, kStart.AddHours(72)}}));

    // The three entries fail in different ways: an id that is text, a bare number in place of an
    // object, and a due time that cannot be read. The reset after this makes Initialize read the
    // stored text afresh.
    Preferences::Plain().SetString("LocalNotifications", R"([{"id": "x"}, 7, {"id": 3, "due": "soon"}])");
    Notifications::Reset();
    Notifications::Initialize("GameChannel", "Plum Vista Channel", "Plum Vista");
    EXPECT_TRUE(Notifications::Pending().empty()) << "a list that cannot be read counts as empty";
}

TEST_F(LocalNotifications, PushTagsAreKeptOnlyByTheSimulatedService)
{
    for (const ServiceMode mode : {ServiceMode::Simulated, ServiceMode::Absent}) {
        // Tags from the simulated round would otherwise still be counted in the absent one.
        Push::Reset();
        Settings::Current().push = mode;
        PlayerDataSeams::Instance().sendPushTag("level", "12");
        EXPECT_EQ(Push::Tags().size(), mode == ServiceMode::Simulated ? 1U : 0U);
    }
    // The fixture's destructor does not restore the settings, so the push mode is put back here.
    Settings::Current() = {};
    Push::Reset();
}

} // namespace
