#include "engine/core/Random.h"
#include "engine/scene/Frame.h"
#include "meta/lobby/BuildUpManager.h"
#include "platform/Folders.h"
#include "platform/Platform.h"
#include "playerdata/PlayerDataTest.h"
#include "playerdata/tables/LocalDataManager.h"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace {

using Earned = AppEventManager::ItemEarnedBy;
using KXBuildUp::BuildUpManager;

constexpr int kHammerPrice = 7;
constexpr int kCandyPackPrice = 5;
constexpr int kRewardCoins = 3;
constexpr int kBuildPrice = 11;
constexpr int kBuildEpisode = 1;
constexpr int kStartBalance = 1'000'000;
// More rounds through PLUM_KILL_ROUNDS, as the long run does.
constexpr int kRounds = 20;
constexpr int kMostFramesBeforeKill = 120;
constexpr std::string_view kFirstTable = "KillFirst.txt";
constexpr std::string_view kSecondTable = "KillSecond.txt";

int Rounds()
{
    const char* const asked = std::getenv("PLUM_KILL_ROUNDS");
    return asked ? std::max(1, std::atoi(asked)) : kRounds;
}

int Count(Booster::BoosterType type)
{
    return PlayerDataManager::Instance()->BoosterCount[static_cast<int>(type)];
}

// The objects built so far: the first ones of the room, without a gap.
int CountBuilt()
{
    int built = 0;
    while (BuildUpManager::GetSavedBuildIndex(kBuildEpisode, built + 1) != 0)
        ++built;
    return built;
}

// A table of one row that holds the round of an update of the tables, which writes the first table and then the
// second.
std::string TableOfRound(int round)
{
    return R"([{"round": )" + std::to_string(round) + "}]";
}

// That round; -1 when the table is unreadable.
int TableRound(std::string_view file)
{
    constexpr std::string_view kStart = R"([{"round": )";
    const std::string text = LocalDataManager::GetFileContents(file, true);
    return text.starts_with(kStart) ? std::atoi(text.c_str() + kStart.size()) : -1;
}

// A player who, every frame, does one of the things that change the save in more than one place, the way the game
// does them: a purchase with coins or soft coins (the price and the goods), a reward (coins and a booster), a build
// (the object and its price) or an update of the tables (two files, one after the other).
class Shopper final : public Component {
public:
    void OnFrame() override
    {
        PlayerDataManager& player = *PlayerDataManager::Instance();
        switch (++frames % 5) {
        case 0:
            player.DecreaseCoin(kHammerPrice);
            player.IncreaseBoosterData(Booster::BoosterType::Hammer, 1, Earned::Purchased_with_Coins);
            break;
        case 1:
            player.DecreaseSoftCoin(kCandyPackPrice);
            player.RewardServerItem(ServerItemIndex::BoosterCandyPack, 1, Earned::Purchased_with_Coins, 0, false);
            break;
        case 2:
            player.RewardServerItem(ServerItemIndex::Coin, kRewardCoins, Earned::Daily_Bonus_Level_Reward, 0, false);
            player.RewardServerItem(ServerItemIndex::BoosterHBomb, 1, Earned::Daily_Bonus_Level_Reward, 0, false);
            break;
        case 3:
            Preferences::Obscured().SetInt(BuildUpManager::ObjectKey(kBuildEpisode, CountBuilt() + 1), 1);
            player.DecreaseSoftCoin(kBuildPrice);
            break;
        default: {
            const std::string text = TableOfRound(++tableRound);
            LocalDataManager::SaveFile(false, kFirstTable, text);
            LocalDataManager::SaveFile(false, kSecondTable, text);
        }
        }
    }

    int frames = 0;
    int tableRound = 0;
};

class PlayerDataKillTest : public PlayerDataTest {
protected:
    PlayerDataKillTest() { std::filesystem::remove_all(options.dataDir); }
    ~PlayerDataKillTest() override { Platform::Stop(); }

    // Runs the game in a child process that reports each frame through the pipe, until it is killed.
    [[noreturn]] void Shop(int reportTo)
    {
        Platform::Start(options);
        Frame::Attach(FramePhase::Commit, Platform::EndFrame);
        Start();
        Make<Shopper>()->tableRound = TableRound(kFirstTable);
        for (;;) {
            RunFrames();
            const char frame = 1;
            if (write(reportTo, &frame, 1) != 1)
                std::_Exit(EXIT_FAILURE);
        }
    }

    PlatformOptions options{.dataDir = Folders::Data() / "killed-shopper", .useDesktop = false};
};

TEST_F(PlayerDataKillTest, RestartsWithEveryPriceStoredTogetherWithItsGoods)
{
    Platform::Start(options);
    Start();
    player->SetCoin(kStartBalance);
    player->SetSoftCoin(kStartBalance);
    for (const auto type : {Booster::BoosterType::Hammer, Booster::BoosterType::CandyPack, Booster::BoosterType::HBomb})
        player->UpdateBoosterData(type, 0);
    LocalDataManager::SaveFile(false, kFirstTable, TableOfRound(0));
    LocalDataManager::SaveFile(false, kSecondTable, TableOfRound(0));
    DestroyNow(Ref<GameObject>{player->GetObject()});
    Platform::Stop();

    Random moments{7};
    int lastDone = 0;
    for (int round = 1, rounds = Rounds(); round <= rounds; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            Shop(pipeEnds[1]);
        }
        close(pipeEnds[1]);
        // The kill lands while the child goes on into later frames, at whatever point of one it has reached.
        for (int frames = moments.Range(1, kMostFramesBeforeKill); frames > 0; --frames) {
            char frame = 0;
            ASSERT_EQ(read(pipeEnds[0], &frame, 1), 1) << "the shopper stopped by itself";
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(pipeEnds[0]);
        ASSERT_TRUE(WIFSIGNALED(status));

        Platform::Start(options);
        Start();
        const int hammers = Count(Booster::BoosterType::Hammer);
        const int candyPacks = Count(Booster::BoosterType::CandyPack);
        const int rewards = Count(Booster::BoosterType::HBomb);
        const int built = CountBuilt();
        const int firstTable = TableRound(kFirstTable);
        const int secondTable = TableRound(kSecondTable);
        EXPECT_EQ(player->Coin() + kHammerPrice * hammers - kRewardCoins * rewards, kStartBalance) << "round " << round;
        EXPECT_EQ(player->SoftCoin() + kCandyPackPrice * candyPacks + kBuildPrice * built, kStartBalance)
            << "round " << round;
        EXPECT_GE(secondTable, 0) << "round " << round;
        EXPECT_TRUE(firstTable == secondTable || firstTable == secondTable + 1)
            << "round " << round << ": the tables are at " << firstTable << " and " << secondTable;
        const int done = hammers + candyPacks + rewards + built + firstTable;
        EXPECT_GT(done, lastDone) << "round " << round;
        lastDone = done;
        DestroyNow(Ref<GameObject>{player->GetObject()});
        Platform::Stop();
    }
}

} // namespace
