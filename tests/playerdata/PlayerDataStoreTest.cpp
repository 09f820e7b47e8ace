/*
 * Checks what PlayerDataManager keeps in the two preference stores and how it reads them back. A
 * test seeds raw keys, calls Start to run the start-up load, changes the player through its
 * methods and then looks at the same keys. Restart destroys the player object and loads again from
 * the unchanged stores, which separates what was persisted from what was only in memory. Seeds for
 * the load have to be written before Start.
 */
#include "playerdata/PlayerDataTest.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <limits>

namespace {

using Type = Booster::BoosterType;
using testing::Each;
using testing::ElementsAre;

class PlayerDataStoreTest : public PlayerDataTest {
protected:
    Preferences& obscured = Preferences::Obscured();
    Preferences& plain = Preferences::Plain();
};

TEST_F(PlayerDataStoreTest, AFreshInstallStartsWithTheNewPlayersStock)
{
    int completions = 0;
    // Start would run frames before returning, and the listener would then be added after the load
    // had completed. So the instance is taken directly and the frames are run by hand.
    PlayerDataManager& loading = *PlayerDataManager::Instance();
    loading.OnStartLoadComplete.AddListener(Callback<>::Unowned([&completions] { ++completions; }));
    // Restart destroys the object behind player, so the fixture has to hold this instance.
    player = loading;
    RunFrames(3);

    EXPECT_EQ(completions, 1);
    EXPECT_EQ(player->Coin(), 100);
    EXPECT_EQ(player->SoftCoin(), 1000);
    EXPECT_EQ(player->SeasonEventCoin(), 0);
    EXPECT_EQ(player->HeartCount(), 5);
    EXPECT_THAT(player->BoosterCount, Each(1));
    EXPECT_EQ(player->CurrentLevelNo, 1);
    EXPECT_EQ(player->CurrentEpisodeNo, 1);
    EXPECT_TRUE(player->IsFirstPlayer);
    EXPECT_TRUE(player->IsFirstAppInstall);
    EXPECT_THAT(player->markPreBooster, ElementsAre(false, false, false));
    EXPECT_EQ(obscured.GetInt("InstallDate"), plain.GetInt("D1CheckDay"));
    // The equality above would also hold for two zeros, so a real date is asked for as well.
    EXPECT_NE(obscured.GetInt("InstallDate"), 0);

    AwaySeconds(3600);
    Restart();
    EXPECT_FALSE(player->IsFirstPlayer);
    EXPECT_FALSE(player->IsFirstAppInstall);
    EXPECT_FALSE(player->IsFirstSession);
    // The clock now reads 13:00, so 12:00 can only be the login that the first run stored.
    EXPECT_EQ(player->lastLoginDateTime, kFirstLaunch);
    EXPECT_EQ(PlayerDataManager::firstGameLaunchTick, Utils::ConvertToTimestamp(kFirstLaunch));
}

TEST_F(PlayerDataStoreTest, BalancesNeverGoBelowZeroNorWrap)
{
    Start();
    player->SetCoin(30);
    player->DecreaseCoin(50);
    // 30 - 50 is held at 0. The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(obscured.GetInt("CCC", -1), 0);

    // One below the limit plus 10 would overflow, and the balance stops at the limit instead.
    player->SetSoftCoin(std::numeric_limits<int>::max() - 1);
    player->IncreaseSoftCoin(10);
    EXPECT_EQ(obscured.GetInt("SOFT_CCC"), std::numeric_limits<int>::max());
    player->SetSoftCoin(5);
    // The lowest int has no positive counterpart in an int, and 5 minus it is 2147483653, past the
    // largest int, so the sum has to be made in a wider type or checked beforehand.
    player->DecreaseSoftCoin(std::numeric_limits<int>::min());
    EXPECT_EQ(player->SoftCoin(), std::numeric_limits<int>::max());

    // A negative increase is stored as it is, 0 + -3 = -3. The decrease then applies the floor: -3
    // - 1 = -4 becomes 0.
    player->IncreaseSeasonEventCoin(-3);
    EXPECT_EQ(obscured.GetInt("SEASON_EVENT_CCC"), -3);
    player->DecreaseSeasonEventCoin(1);
    EXPECT_EQ(player->SeasonEventCoin(), 0);
}

TEST_F(PlayerDataStoreTest, StartingWithoutASeasonEventEmptiesItsPurse)
{
    obscured.SetInt("SEASON_EVENT_CCC", 250);
    obscured.SetBool("SeasonEventPackageBuyChecker_2", true);
    obscured.SetBool("IsReceivedSeasonEventSpecialBonus", true);
    Start();
    EXPECT_EQ(player->SeasonEventCoin(), 0);
    // Defaults opposite to the expected values, here and for the package key, show that the load
    // wrote the keys rather than removed them.
    EXPECT_EQ(obscured.GetInt("SEASON_EVENT_CCC", -1), 0);
    EXPECT_TRUE(obscured.GetBool("FirstSeasonEvent"));
    EXPECT_FALSE(obscured.GetBool("SeasonEventPackageBuyChecker_2", true));
    EXPECT_FALSE(player->IsReceivedSeasonEventSpecialBonus);

    // With an event running at the next load, the purse survives it.
    PlayerDataSeams::Instance().currentSeasonEvent = [] { return 2; };
    player->IncreaseSeasonEventCoin(40);
    Restart();
    EXPECT_EQ(player->SeasonEventCoin(), 40);
}

TEST_F(PlayerDataStoreTest, BoostersAreCountedByKindAndShownInTheirSlots)
{
    Start();
    int redraws = 0;
    PlayerDataSeams::Instance().updateTextBoosterCount = [&redraws] { ++redraws; };
    // Each kind starts at 1, so this makes 1 + 4 = 5, and the hammers go from 1 - 2 = -1 to 0.
    player->IncreaseBoosterData(ServerItemIndex::BoosterVBomb, 4, AppEventManager::ItemEarnedBy::CS_Reward);
    player->UpdateBoosterData(Type::Hammer, -2);
    // A kind without a stock is refused, not written past the counts.
    player->IncreaseBoosterData(ServerItemIndex::BoosterShuffle, 3, AppEventManager::ItemEarnedBy::CS_Reward);
    player->UpdateBoosterData(Type::NONE, 9);

    EXPECT_EQ(obscured.GetInt("Booster_4"), 5);
    EXPECT_EQ(obscured.GetInt("Booster_0", -1), 0);
    EXPECT_EQ(obscured.GetInt("Booster_2"), 1);
    // Only the two accepted changes redraw the counts, and only the accepted IncreaseBoosterData
    // is reported as earned.
    EXPECT_EQ(redraws, 2);
    EXPECT_EQ(CountEvents("INGAME_ITEM_EARNED_M"), 1);

    struct Slot {
        Type type;
        bool needException;
        int expected;
    };
    // A slot is not the stock number: VBomb is kept under Booster_4 but shown in slot 2. Shuffle
    // has no slot and gives -1, or 0 when needException is set.
    for (const Slot slot : {Slot{Type::Hammer, false, 0}, Slot{Type::HBomb, false, 1}, Slot{Type::VBomb, true, 2},
                            Slot{Type::Shuffle, false, -1}, Slot{Type::Shuffle, true, 0}}) {
        EXPECT_EQ(player->GetBoosterUiIndexesFromBoosterType(slot.type, slot.needException), slot.expected)
            << static_cast<int>(slot.type);
    }
    EXPECT_EQ(PlayerDataManager::GetPreBoosterIndex(Type::PreSimpleBomb), 2);
    EXPECT_EQ(PlayerDataManager::GetPreBoosterIndex(Type::Hammer), 0);

    const nlohmann::json backup = nlohmann::json::parse(player->GetJsonSaveDataForBackup());
    EXPECT_EQ(backup["LocalGid"], 1);
    EXPECT_EQ(backup["Booster_4"], 5);
    EXPECT_EQ(backup.size(), 10u);
}

TEST_F(PlayerDataStoreTest, TheDeviceIdIsMadeOnceAndAnEarlierOneIsKept)
{
    const std::string made = PlayerDataManager::GetDeviceID();
    EXPECT_FALSE(made.empty());
    // Clearing the cached id forces the next call to go back to the stores.
    PlayerDataManager::deviceID.clear();
    EXPECT_EQ(PlayerDataManager::GetDeviceID(), made);

    plain.SetString("Device", "from-an-earlier-version");
    PlayerDataManager::deviceID.clear();
    EXPECT_EQ(PlayerDataManager::GetDeviceID(), "from-an-earlier-version");
}

TEST_F(PlayerDataStoreTest, StoredDatesThatCannotBeReadCountAsMissing)
{
    plain.SetString("LastLoginDateTime", "Tuesday, sometime");
    obscured.SetString("LastDailyBonus", "13/45/2026");
    Start();
    EXPECT_TRUE(player->IsFirstAppInstall);
    EXPECT_EQ(player->lastLoginDateTime, kFirstLaunch);
    EXPECT_EQ(DateTime::Parse(plain.GetString("LastLoginDateTime")), kFirstLaunch);
    // A missing bonus date reads as one day before now, here 9 March at 12:00.
    player->LoadLastDailyBonusDate();
    EXPECT_EQ(player->lastRecvDailyBonusDateTime, kFirstLaunch.AddDays(-1));

    AwaySeconds(90);
    player->SetDailyBonusReceived();
    PlayerDataManager::SetSessionStartDateTimeString();
    player->LoadLastDailyBonusDate();
    EXPECT_EQ(player->lastRecvDailyBonusDateTime, kFirstLaunch.AddSeconds(90));
    EXPECT_EQ(PlayerDataManager::GetSessionStartDateTimeString(), "2026-03-10T12:01:30");
    EXPECT_EQ(PlayerDataManager::GetSessionEndDateTimeString(), "");
}

TEST_F(PlayerDataStoreTest, SoundSwitchesAreStoredAsOneOrZero)
{
    plain.SetInt("SoundEffect", 0);
    Start();
    // Only the effect switch was seeded, so this also shows that a missing switch counts as on.
    EXPECT_TRUE(player->IsOnSoundBGM);
    EXPECT_FALSE(player->IsOnSoundEffect);
    player->IsOnSoundBGM = false;
    player->IsOnSoundEffect = true;
    player->SaveOptionSound();
    EXPECT_EQ(plain.GetInt("SoundBGM", -1), 0);
    EXPECT_EQ(plain.GetInt("SoundEffect", -1), 1);
}

} // namespace
