/*
 * Checks how hearts are spent, refilled over time and made unlimited, using a virtual clock. Tests
 * spend hearts, move the clock with AwaySeconds and then use Restart or RunFrames to let the
 * refill happen. One heart returns per 30 minutes, up to five.
 */
#include "playerdata/PlayerDataTest.h"

#include <gmock/gmock.h>

namespace {

using Earned = AppEventManager::ItemEarnedBy;
using Action = AppEventManager::PlayerAction;

constexpr int kPeriod = 30 * 60;

class PlayerDataHeartsTest : public PlayerDataTest {
protected:
    void Spend(int hearts)
    {
        for (int i = 0; i < hearts; ++i)
            player->DecreaseHeart(Action::Game_Over, 3);
    }
};

TEST_F(PlayerDataHeartsTest, RefillAcrossRestartsDiscardsThePartPeriodAndCapsAtFive)
{
    Start();
    ASSERT_EQ(player->HeartCount(), 5);
    Spend(1);
    AwaySeconds(15 * 60);
    // Spending from 4 does not restart the timer that the first heart started.
    Spend(1);
    AwaySeconds(30 * 60);

    // The timer has run for 15 + 30 = 45 minutes since the first heart was spent. That is one
    // whole period, so 3 hearts become 4, and the other 15 minutes are dropped: the next heart
    // takes a full period again.
    Restart();
    EXPECT_EQ(player->HeartCount(), 4);
    EXPECT_EQ(player->GetHeartRemainTimeSec(), kPeriod);

    Spend(4);
    EXPECT_EQ(player->HeartCount(), 0);
    EXPECT_EQ(CountEvents("LIFE_NO_MORE_HEARTS"), 1);
    // Three hours hold six periods, but only five hearts are missing, so the event must report 5.
    AwaySeconds(3 * 3600);
    events.Clear();

    Restart();
    EXPECT_EQ(player->HeartCount(), 5);
    EXPECT_EQ(LastEventInt("HEART_EARNED", "HOW_MANY_HEARTS"), 5);
    Restart();
    EXPECT_EQ(player->HeartCount(), 5);

    Spend(5);
    // 400 days are 19,200 periods, which must still end at five hearts.
    AwaySeconds(400 * 86400.);
    Restart();
    EXPECT_EQ(player->HeartCount(), 5);
    Spend(1);
    EXPECT_EQ(player->GetHeartRemainTimeSec(), kPeriod);
}

TEST_F(PlayerDataHeartsTest, WhilePlayingAHeartArrivesAtItsThirtyMinuteMark)
{
    Start();
    Spend(1);
    // One second short of the mark gives nothing, however many frames run; the heart comes exactly
    // at 30 minutes.
    AwaySeconds(kPeriod - 1);
    RunFrames(2);
    EXPECT_EQ(player->HeartCount(), 4);
    EXPECT_EQ(player->GetHeartRemainTimeSec(), 1);
    AwaySeconds(1);
    RunFrames(1);
    EXPECT_EQ(player->HeartCount(), 5);
}

TEST_F(PlayerDataHeartsTest, AClockSetBackGivesNoHeartAndRestartsTheTimer)
{
    Start();
    Spend(3);
    // The stored start of the timer now lies five hours ahead. The restart must begin a new period
    // from the earlier time, or the player would wait more than five hours for a heart.
    Clock::UseVirtual(kFirstLaunch - TimeSpan::FromHours(5));
    Restart();
    EXPECT_EQ(player->HeartCount(), 2);
    EXPECT_EQ(player->GetHeartRemainTimeSec(), kPeriod);
    AwaySeconds(kPeriod);
    Restart();
    EXPECT_EQ(player->HeartCount(), 3);
}

TEST_F(PlayerDataHeartsTest, UnlimitedHeartsSurviveTheRefillAtStartUp)
{
    Start();
    Spend(2);
    AwaySeconds(45 * 60);
    player->SetUnlimitHeart(3600, Earned::Purchased_with_Coins);
    EXPECT_EQ(player->HeartCount(), 5);
    // Being granted unlimited hearts filled the count to five. Lowering it to 3 gives the refill
    // at start-up something to add, so that it has to save.
    player->HeartCount(3);
    player->SaveHeartData();

    // The refill at start-up stores the hearts; it must store the unlimited end that it read, not a blank one.
    Restart();
    EXPECT_TRUE(player->IsUnlimitHeart());
    AwaySeconds(30 * 60);
    Restart();
    EXPECT_TRUE(player->IsUnlimitHeart());
    // 30 + 31 minutes pass the granted hour by one minute.
    AwaySeconds(31 * 60);
    Restart();
    EXPECT_FALSE(player->IsUnlimitHeart());
}

TEST_F(PlayerDataHeartsTest, UnlimitedTimeAddsUpAndSpendsNothing)
{
    Start();
    Spend(1);
    player->SetUnlimitHeart(3600, Earned::Purchased_with_Coins);
    AwaySeconds(600);
    // Ten minutes in, the second hour is added to the end of the first, giving two hours from the
    // launch and not one hour from now.
    player->SetUnlimitHeart(3600, Earned::Purchased_with_Coins);
    EXPECT_EQ(player->UnlimitHeartEndDateTime, kFirstLaunch + TimeSpan::FromHours(2));

    events.Clear();
    Spend(1);
    EXPECT_EQ(player->HeartCount(), 5);
    EXPECT_EQ(CountEvents("HEART_CONSUMED"), 0);
}

TEST_F(PlayerDataHeartsTest, HeartsFullNotificationIsDueWhenTheLastHeartComesBack)
{
    std::vector<DateTime> dues;
    PlayerDataSeams::Instance().setLocalNotification = [&dues](int id, auto&, auto&, DateTime due) {
        EXPECT_EQ(id, 100);
        dues.push_back(due);
    };
    Start();
    Spend(1);
    ASSERT_EQ(dues.size(), 1u);
    EXPECT_EQ(dues.back(), Clock::Now() + TimeSpan::FromMinutes(30));

    Spend(2);
    AwaySeconds(20 * 60);
    Spend(1);
    EXPECT_EQ(player->HeartCount(), 1);
    // Four hearts are missing. The timer started with the first one spent, 20 minutes ago, so the
    // next comes in 10 minutes and the other three take 30 each: 100 minutes in all.
    EXPECT_EQ(dues.back(), Clock::Now() + TimeSpan::FromMinutes(10 + 3 * 30));
}

} // namespace
