/*
 * Checks the player's rules for levels, winning streaks, event episodes, season events, the piggy
 * bank, offers, daily allowances, purchases and rewards. Where a test needs a past, it writes
 * obscured preferences before Start, which loads them; Restart later shows what was stored.
 * Lambdas placed in PlayerDataSeams read local variables by reference, so a test can change their
 * answer halfway. The virtual clock moves only when a test moves it, which lets limits be checked
 * to the second.
 */
#include "playerdata/PlayerDataTest.h"
#include "playerdata/tables/ServerDataTable.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <optional>

namespace {

using Earned = AppEventManager::ItemEarnedBy;

class PlayerDataRulesTest : public PlayerDataTest {
protected:
    // MAX_LEVEL is static and would carry over into other tests, so its value is kept here and put
    // back by the destructor.
    PlayerDataRulesTest() : savedMaxLevel(ServerDataTable::MAX_LEVEL) {}
    ~PlayerDataRulesTest() override { ServerDataTable::MAX_LEVEL = savedMaxLevel; }

    Preferences& obscured = Preferences::Obscured();

private:
    int savedMaxLevel;
};

// One level clear with the state before and after it. Null storedScores means that no list is
// saved beforehand, and null expectedScores that the list is not compared.
struct LevelClear {
    int currentLevel;
    int clearedLevel;
    int expectedLevel;
    bool expectedAllCleared;
    const char* storedScores;
    const char* expectedScores;
};

class PlayerDataLevelClearTest : public PlayerDataRulesTest, public testing::WithParamInterface<LevelClear> {};

TEST_P(PlayerDataLevelClearTest, AdvancesOnlyFromTheCurrentLevelAndKeepsOneScorePerLevelBelowIt)
{
    const LevelClear& clear = GetParam();
    obscured.SetInt("LocalGid", clear.currentLevel);
    if (clear.storedScores)
        obscured.SetString("LvS", clear.storedScores);
    Start();
    ServerDataTable::MAX_LEVEL = 40;

    player->UpdateLevelScore(clear.clearedLevel, 5000, 3);
    EXPECT_EQ(player->CurrentLevelNo, clear.expectedLevel);
    EXPECT_EQ(player->AllLevelCleared, clear.expectedAllCleared);
    if (clear.expectedScores)
        EXPECT_EQ(obscured.GetString("LvS"), clear.expectedScores);
    // The level and the all-cleared flag must also be the same when loaded again.
    Restart();
    EXPECT_EQ(player->CurrentLevelNo, clear.expectedLevel);
    EXPECT_EQ(player->AllLevelCleared, clear.expectedAllCleared);
}

// The list has one entry per level below the current one, so reaching level 4 gives three.
// Clearing a lower or higher level than the current one moves nothing, and clearing level 40 of 40
// only sets the flag. A short list is filled up with zeros, [10,20] becoming [10,20,0,0] at level
// 5, and text that is no list is replaced by zeros.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerDataLevelClearTest,
                         testing::Values(LevelClear{3, 3, 4, false, nullptr, "[0,0,0]"},
                                         LevelClear{40, 40, 40, true, nullptr, nullptr},
                                         LevelClear{7, 5, 7, false, "[1,2,3,4,5,6]", "[1,2,3,4,5,6]"},
                                         LevelClear{7, 9, 7, false, nullptr, "[0,0,0,0,0,0]"},
                                         LevelClear{1, 1, 2, false, "[0]", "[0]"},
                                         LevelClear{5, 3, 5, false, "[10,20]", "[10,20,0,0]"},
                                         LevelClear{5, 5, 6, false, "not a list", "[0,0,0,0,0]"}));

TEST_F(PlayerDataRulesTest, TheLastLevelKeepsItsScoreListWithinTheLevelsBelowIt)
{
    Start();
    ServerDataTable::MAX_LEVEL = 3;
    // The default comes back, so a first start stores no list. Saving at level 1 then writes an
    // empty one, as no level lies below it.
    EXPECT_EQ(obscured.GetString("LvS", "unsaved"), "unsaved");
    player->SaveLocalScoreAndStarPoint();
    EXPECT_EQ(obscured.GetString("LvS"), "[]");
    for (int level = 1; level <= 3; ++level)
        player->UpdateLevelScore(level, 100, 1);
    // Clearing levels 1 and 2 leads to level 3. Clearing level 3 cannot go further, so the level
    // stays and the list keeps its two entries.
    EXPECT_EQ(player->CurrentLevelNo, 3);
    EXPECT_TRUE(player->AllLevelCleared);
    EXPECT_EQ(obscured.GetString("LvP"), "[0,0]");
}

TEST_F(PlayerDataRulesTest, TheWinningStreakCountsToThreeAndAContinueBringsItBack)
{
    obscured.SetInt("LocalGid", 4);
    Start();
    ServerDataTable& table = *ServerDataTable::Instance();
    table.WinningStreakEventEnabled = true;
    table.WinningStreakEventStartLevel = 5;
    // The three values differ, so each result below shows which step of the streak was used.
    table.WinningStreakEventDecreaseMoveCount_1 = 1;
    table.WinningStreakEventDecreaseMoveCount_2 = 2;
    table.WinningStreakEventDecreaseMoveCount_3 = 4;

    player->IncreaseWinningStreakCount();
    EXPECT_EQ(player->WinningStreakCount(), 0) << "before its start level";
    player->CurrentLevelNo = 5;
    std::vector<int> moves;
    // The count goes 1, 2, 3 and stays at 3 on the fourth win, so the moves are 1, 2, 4 and 4
    // again.
    for (int win = 0; win < 4; ++win) {
        player->IncreaseWinningStreakCount();
        moves.push_back(player->GetWinningStreakDecreaseMoveCount());
    }
    EXPECT_THAT(moves, testing::ElementsAre(1, 2, 4, 4));
    EXPECT_EQ(obscured.GetInt("WinningStreakCount"), 3);

    // A reset remembers the count it cleared, and a restore brings that back. A second reset in a
    // row remembers 0, so the restore after it finds nothing.
    player->ResetWinningStreakCount();
    EXPECT_EQ(player->GetWinningStreakDecreaseMoveCount(), 0);
    player->RestoreWinningStreakCount();
    EXPECT_EQ(player->WinningStreakCount(), 3);
    player->ResetWinningStreakCount();
    player->ResetWinningStreakCount();
    player->RestoreWinningStreakCount();
    EXPECT_EQ(player->WinningStreakCount(), 0);

    player->IncreaseWinningStreakCount();
    Restart();
    EXPECT_EQ(player->WinningStreakCount(), 1);
    // The count is still 1, but a disabled event takes no moves off.
    table.WinningStreakEventEnabled = false;
    EXPECT_EQ(player->GetWinningStreakDecreaseMoveCount(), 0);
}

TEST_F(PlayerDataRulesTest, AnEventEpisodeRunsFourDaysAndThenRestsThree)
{
    bool nextExists = true;
    PlayerDataSeams::Instance().existNextEventEpisode = [&nextExists] { return nextExists; };
    Start();
    // With no event episode ever started, the last one counts as expired and the next may be
    // played.
    EXPECT_TRUE(player->IsExpiredEventEpisode());
    EXPECT_TRUE(player->CanPlayNextEpisode());

    player->CurrentEventEpisodeNo = 10001;
    player->StartEventEpisode();
    Restart();
    EXPECT_TRUE(player->IsPlayingEventEpisode);
    EXPECT_EQ(player->PlayingEpisodeNo, 10001);
    EXPECT_FALSE(player->CanPlayNextEpisode());
    // Exactly 96 hours after the start the episode still runs; it has expired one second later.
    AwaySeconds(96 * 3600);
    EXPECT_FALSE(player->IsExpiredEventEpisode());
    AwaySeconds(1);
    EXPECT_TRUE(player->IsExpiredEventEpisode());

    player->EndEventEpisode(false);
    Restart();
    // With the event over, the player is back at the ordinary episode 1, also after a restart.
    EXPECT_EQ(player->PlayingEpisodeNo, 1);
    // The rest counts from the end of the episode. Unlike the expiry, this limit is inclusive: one
    // second short of 72 hours is too early, and 72 hours exactly is enough.
    AwaySeconds(72 * 3600 - 1);
    EXPECT_FALSE(player->CanPlayNextEpisode());
    AwaySeconds(1);
    EXPECT_TRUE(player->CanPlayNextEpisode());
    // The rest being over is not enough; a next episode must exist as well.
    nextExists = false;
    EXPECT_FALSE(player->CanPlayNextEpisode());
}

TEST_F(PlayerDataRulesTest, ANewSeasonEventIsNewOnlyOnce)
{
    int running = 0;
    PlayerDataSeams::Instance().currentSeasonEvent = [&running] { return running; };
    Start();
    std::vector<bool> answers;
    // Having no season, 0, is never new, but it replaces the remembered one. That is why 3 is new
    // again after the 0, while the second 3 in a row is not.
    for (const int season : {0, 3, 3, 0, 3, 4}) {
        running = season;
        answers.push_back(player->IsNewSeasonEvent());
    }
    EXPECT_THAT(answers, testing::ElementsAre(false, true, false, false, true, true));
    EXPECT_EQ(obscured.GetInt("KEY_PREV_SEASON_EVENT"), 4);
}

// A stored state and whether the piggy bank is open in it. Step -1 means that the last step is
// over.
struct PiggyBankCase {
    int step;
    int clearedLevels;
    int currentLevel;
    bool enabled;
};

class PlayerDataPiggyBankTest : public PlayerDataRulesTest, public testing::WithParamInterface<PiggyBankCase> {};

TEST_P(PlayerDataPiggyBankTest, OpensByStep)
{
    obscured.SetInt("PiggyBankStep", GetParam().step);
    obscured.SetInt("PiggyBankClearedStage", GetParam().clearedLevels);
    obscured.SetInt("LocalGid", GetParam().currentLevel);
    Start();
    EXPECT_EQ(player->IsEnablePiggyBank(), GetParam().enabled);
}

// Step 0 opens at level 27, step 1 after 10 cleared levels and step 2 after 20. The cases come in
// pairs on both sides of each limit, and the number that a step ignores is set high in the closed
// case and low in the open one. Step -1 stays closed whatever the numbers.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerDataPiggyBankTest,
                         testing::Values(PiggyBankCase{0, 50, 26, false}, PiggyBankCase{0, 0, 27, true},
                                         PiggyBankCase{1, 9, 80, false}, PiggyBankCase{1, 10, 1, true},
                                         PiggyBankCase{2, 19, 80, false}, PiggyBankCase{2, 20, 1, true},
                                         PiggyBankCase{-1, 99, 99, false}));

TEST_F(PlayerDataRulesTest, ThePiggyBankFillsToItsStepAndEndsAfterTheThird)
{
    Start();
    // 100 + 500 would make 600, but the first step holds 400, and the excess is dropped.
    player->IncreasePiggyBankJewel(100);
    player->IncreasePiggyBankJewel(500);
    EXPECT_EQ(player->PiggyBankJewel, 400);
    EXPECT_TRUE(player->IsPiggyBankFull());
    player->PiggyBankClearedStage();

    std::vector<int> capacities;
    // The capacity goes from 400 to 700 and then 1000. One more step has nothing to move on to and
    // gives -1.
    for (int bought = 0; bought < 2; ++bought) {
        player->IncreasePiggyBankStep();
        capacities.push_back(player->GetCurrentPiggyBankMaxJewel());
    }
    EXPECT_THAT(capacities, testing::ElementsAre(700, 1000));
    player->IncreasePiggyBankStep();
    EXPECT_EQ(player->PiggyBankStep, -1);
    // Jewels of a level cleared after the last step go nowhere harmful.
    player->IncreasePiggyBankJewel(30);
    Restart();
    EXPECT_EQ(player->PiggyBankStep, -1);
    // The level counted above is no longer in the count once the steps are over.
    EXPECT_EQ(player->PiggyBankClearedStageCount, 0);
    EXPECT_FALSE(player->IsEnablePiggyBank());
}

TEST_F(PlayerDataRulesTest, SpecialOffersWaitForTheStarterPackAndOpenInSlotOrder)
{
    Start();
    ASSERT_EQ(player->specialOfferSaveDatas.size(), 4u);
    EXPECT_EQ(player->GetAvailableSpecialOfferIndex(), -1);
    EXPECT_FALSE(player->IsStarterPackAvailable());

    player->StartStarterPack();
    player->specialOfferSaveDatas[1].Start();
    EXPECT_EQ(player->SpecialOfferRestartPlayableLevel, 31);
    EXPECT_TRUE(player->IsStarterPackAvailable());
    // Slot 1 has started, but no special offer is available while the starter pack still runs.
    EXPECT_EQ(player->GetAvailableSpecialOfferIndex(), -1);
    player->PurchasedStarterPack();
    EXPECT_EQ(player->GetAvailableSpecialOfferIndex(), 1);

    player->specialOfferSaveDatas[2].Start();
    player->specialOfferSaveDatas[1].Purchased();
    // The level was 31 after the starts above, and the purchase brings it down to 21.
    EXPECT_EQ(player->SpecialOfferRestartPlayableLevel, 21);
    Restart();
    EXPECT_FALSE(player->IsStarterPackAvailable());
    // Slot 1 was bought, so the lowest slot still running is 2, and this has to survive the
    // restart.
    EXPECT_EQ(player->GetAvailableSpecialOfferIndex(), 2);
    // Twelve hours after its start slot 2 is over as well, which leaves no offer.
    AwaySeconds(12 * 3600);
    EXPECT_EQ(player->GetAvailableSpecialOfferIndex(), -1);
}

TEST_F(PlayerDataRulesTest, StoredSpecialOffersAreReadAsTheyAreOrMadeAfresh)
{
    // Offers store their end as a timestamp, so the test converts its date in the same way before
    // writing the JSON.
    const int end = Utils::ConvertToTimestamp(kFirstLaunch.AddHours(1));
    obscured.SetString("SpecialOfferSaveData",
                       fmt::format(R"([{{"EndTimeStamp":{}}},{{"AlreadyPurchased":true}}])", end));
    Start();
    // The two stored offers are kept as two and not filled up to four. A field absent from an
    // entry leaves that entry valid.
    ASSERT_EQ(player->specialOfferSaveDatas.size(), 2u);
    EXPECT_EQ(player->specialOfferSaveDatas[0].EndDateTime, kFirstLaunch.AddHours(1));
    EXPECT_TRUE(player->specialOfferSaveDatas[1].AlreadyPurchased);
    EXPECT_EQ(player->GetAvailableSpecialOfferIndex(), 0);

    obscured.SetString("SpecialOfferSaveData", "{broken");
    Restart();
    // Unreadable text is replaced by four blank offers, which are also written back, so the broken
    // text does not stay in the store.
    EXPECT_EQ(player->specialOfferSaveDatas.size(), 4u);
    EXPECT_EQ(player->GetAvailableSpecialOfferIndex(), -1);
    EXPECT_EQ(obscured.GetString("SpecialOfferSaveData"),
              R"([{"AlreadyPurchased":false,"EndTimeStamp":0},{"AlreadyPurchased":false,"EndTimeStamp":0},)"
              R"({"AlreadyPurchased":false,"EndTimeStamp":0},{"AlreadyPurchased":false,"EndTimeStamp":0}])");
}

TEST_F(PlayerDataRulesTest, DailyAllowancesComeBackOnANewDay)
{
    Start();
    EXPECT_EQ(player->RemainAdViewByCoinShop, 5);
    EXPECT_TRUE(player->CanBuyHeartCharge2HourProduct());
    player->RemainAdViewByCoinShop = 2;
    // Assigning the field does not store it; this call does, and the restart below depends on it.
    player->SaveADViewByCoinShop();
    player->SetBuyHeartCharge2HourProduct();
    EXPECT_FALSE(player->CanBuyHeartCharge2HourProduct());

    // One hour after the first launch is still the same day, and the reduced allowance stays.
    // Twelve more hours pass midnight and bring a new day. This needs a first launch between 11:00
    // and 23:00, so changing kFirstLaunch can break the test.
    AwaySeconds(3600);
    Restart();
    EXPECT_EQ(player->RemainAdViewByCoinShop, 2);
    AwaySeconds(12 * 3600);
    Restart();
    EXPECT_EQ(player->RemainAdViewByCoinShop, 5);
    EXPECT_TRUE(player->CanBuyHeartCharge2HourProduct());
}

TEST_F(PlayerDataRulesTest, PurchasesAreCountedAndTheStepPackageStopsAtFour)
{
    Start();
    EXPECT_FALSE(player->IsPayUser());
    player->PayCount = 2;
    player->PayTotalDollar = 5.98f;
    player->LastPayUnixTimeStamp = 1'770'000'000;
    player->SavePayInfo();
    // Six increases end at 4, the highest index, which the restart must keep.
    for (int i = 0; i < 6; ++i)
        player->IncStepPackageIndex();
    player->listIsBuyedSeasonEventPackage[0] = true;
    player->SaveSeasonEventPackageBuyInfo(false);
    // The list counts from 0 but the stored keys from 1, so entry 0 is saved under the key ending
    // in 1.
    EXPECT_TRUE(obscured.GetBool("SeasonEventPackageBuyChecker_1"));

    Restart();
    EXPECT_TRUE(player->IsPayUser());
    EXPECT_FLOAT_EQ(player->PayTotalDollar, 5.98f);
    EXPECT_EQ(player->LastPayUnixTimeStamp, 1'770'000'000);
    EXPECT_EQ(player->StepPackageIndex, 4);
}

// An item to grant and the totals expected afterwards, not the amounts added. The player begins
// with 100 coins, 1000 soft coins, one hammer and, as the test sets it, 4 hearts. A null event
// means that no event count is checked.
struct Reward {
    ServerItemIndex item;
    int count;
    int coins;
    int softCoins;
    int hammers;
    int hearts;
    const char* event;
    int eventsSent;
};

class PlayerDataRewardTest : public PlayerDataRulesTest, public testing::WithParamInterface<Reward> {};

TEST_P(PlayerDataRewardTest, GrantsWhatTheItemNames)
{
    const Reward& reward = GetParam();
    obscured.SetInt("HeartCount", 4);
    Start();
    // Drops the events of the start-up, so the counts below belong to the reward alone.
    events.Clear();
    player->RewardServerItem(reward.item, reward.count, Earned::CS_Reward, 0, false);
    EXPECT_EQ(player->Coin(), reward.coins);
    EXPECT_EQ(player->SoftCoin(), reward.softCoins);
    EXPECT_EQ(player->BoosterCount[0], reward.hammers);
    EXPECT_EQ(player->HeartCount(), reward.hearts);
    // Eight boosters begin at 1. A hammer reward changes one of them and leaves seven; any other
    // item in the cases must leave all eight alone.
    EXPECT_THAT(player->BoosterCount,
                testing::Contains(1).Times(reward.item == ServerItemIndex::BoosterHammer ? 7 : 8));
    if (reward.event)
        EXPECT_EQ(CountEvents(reward.event), reward.eventsSent);
}

// A reward of 0 coins sends no event, whereas one of 0 soft coins does. BoosterShuffle,
// SeasonEventCoin and the number 5 change none of the totals. Three hearts on top of 4 stop at 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerDataRewardTest,
    testing::Values(Reward{ServerItemIndex::Coin, 500, 600, 1000, 1, 4, "COIN_EARNED_M", 1},
                    Reward{ServerItemIndex::Coin, 0, 100, 1000, 1, 4, "COIN_EARNED_M", 0},
                    Reward{ServerItemIndex::SoftCoin, 0, 100, 1000, 1, 4, "SOFT_COIN_EARNED_M", 1},
                    Reward{ServerItemIndex::BoosterHammer, 2, 100, 1000, 3, 4, "INGAME_ITEM_EARNED_M", 1},
                    Reward{ServerItemIndex::BoosterShuffle, 3, 100, 1000, 1, 4, "INGAME_ITEM_EARNED_M", 0},
                    Reward{ServerItemIndex::Heart, 3, 100, 1000, 1, 5, "HEART_EARNED", 1},
                    Reward{ServerItemIndex::SeasonEventCoin, 9, 100, 1000, 1, 4, nullptr, 0},
                    Reward{static_cast<ServerItemIndex>(5), 9, 100, 1000, 1, 4, nullptr, 0}));

TEST_F(PlayerDataRulesTest, AHeartRewardReportsOnlyWhatFitsAndUnlimitedTimeIsAddedOn)
{
    obscured.SetInt("HeartCount", 4);
    Start();
    player->RewardServerItem(ServerItemIndex::Heart, 3, Earned::CS_Reward, 0, false);
    // Only one of the three hearts fits below the limit of five, and the event reports that one.
    EXPECT_EQ(LastEventInt("HEART_EARNED", "HOW_MANY_HEARTS"), 1);

    player->RewardServerItem(ServerItemIndex::UnlimitHeartMinute, 30, Earned::CS_Reward, 0, false);
    // Lowers the count so that the next grant can be seen to fill it to five again.
    player->HeartCount(2);
    player->RewardServerItem(ServerItemIndex::UnlimitHeartHour, 2, Earned::CS_Reward, 0, false);
    // Two hours are added to the end of the first 30 minutes: 30 + 120 = 150 minutes from the
    // launch.
    EXPECT_EQ(player->UnlimitHeartEndDateTime, kFirstLaunch + TimeSpan::FromMinutes(150));
    EXPECT_EQ(player->HeartCount(), 5);

    EXPECT_EQ(PlayerDataManager::GetRewardCountValue(ServerItemIndex::UnlimitHeartMinute, 30), "30m");
    EXPECT_EQ(PlayerDataManager::GetRewardCountValue(ServerItemIndex::UnlimitHeartHour, 2), "2h");
    EXPECT_EQ(PlayerDataManager::GetRewardCountValue(ServerItemIndex::Coin, 500), "x 500");
}

} // namespace
