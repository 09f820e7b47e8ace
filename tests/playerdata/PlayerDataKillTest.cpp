#include "engine/core/Random.h"
#include "engine/scene/Frame.h"
#include "platform/Folders.h"
#include "platform/Platform.h"
#include "playerdata/PlayerDataTest.h"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

namespace {

using Earned = AppEventManager::ItemEarnedBy;

constexpr int kHammerPrice = 7;
constexpr int kCandyPackPrice = 5;
constexpr int kStartBalance = 1'000'000;
constexpr int kRounds = 20;
constexpr int kMostFramesBeforeKill = 120;

// A shopper who, every frame, buys a hammer with coins or a candy pack with soft coins, the way the shops do: the
// price and the goods in the same frame.
class Shopper final : public Component {
public:
    void OnFrame() override
    {
        PlayerDataManager& player = *PlayerDataManager::Instance();
        if (++frames % 2 == 0) {
            player.DecreaseCoin(kHammerPrice);
            player.IncreaseBoosterData(Booster::BoosterType::Hammer, 1, Earned::Purchased_with_Coins);
        } else {
            player.DecreaseSoftCoin(kCandyPackPrice);
            player.RewardServerItem(ServerItemIndex::BoosterCandyPack, 1, Earned::Purchased_with_Coins, 0, false);
        }
    }

    int frames = 0;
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
        Make<Shopper>();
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
    player->UpdateBoosterData(Booster::BoosterType::Hammer, 0);
    player->UpdateBoosterData(Booster::BoosterType::CandyPack, 0);
    DestroyNow(Ref<GameObject>{player->GetObject()});
    Platform::Stop();

    Random moments{7};
    int lastBought = 0;
    for (int round = 1; round <= kRounds; ++round) {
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
        const int hammers = player->BoosterCount[static_cast<int>(Booster::BoosterType::Hammer)];
        const int candyPacks = player->BoosterCount[static_cast<int>(Booster::BoosterType::CandyPack)];
        EXPECT_EQ(player->Coin() + kHammerPrice * hammers, kStartBalance) << "round " << round;
        EXPECT_EQ(player->SoftCoin() + kCandyPackPrice * candyPacks, kStartBalance) << "round " << round;
        EXPECT_GT(hammers + candyPacks, lastBought) << "round " << round;
        lastBought = hammers + candyPacks;
        DestroyNow(Ref<GameObject>{player->GetObject()});
        Platform::Stop();
    }
}

} // namespace
