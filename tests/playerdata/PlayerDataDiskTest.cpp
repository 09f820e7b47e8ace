/*
 * Plays long sessions of purchases, builds and wins on a disk with limited room, and checks that
 * the save stays small and loses nothing, even after the disk was full for a while. Play changes
 * the player and runs a frame, whose commit phase calls Platform::EndFrame. ExpectEverythingStored
 * then restarts from the disk and compares.
 */
#include "engine/scene/Frame.h"
#include "meta/lobby/BuildUpManager.h"
#include "platform/Folders.h"
#include "platform/Platform.h"
#include "platform/Toast.h"
#include "playerdata/PlayerDataTest.h"
#include "support/SmallDisk.h"

#include <gmock/gmock.h>

namespace {

using KXBuildUp::BuildUpManager;
using testing::ElementsAre;

constexpr std::int64_t kKiB = 1024;
constexpr std::int64_t kRoom = 200 * kKiB;
// The log of a commit or two, and no more: the save itself is about 12 KiB.
constexpr std::int64_t kMostLog = 64 * kKiB;
constexpr int kBuildEpisode = 1;
constexpr int kHammerPrice = 7;
constexpr int kBuildPrice = 11;
constexpr int kWinSoftCoins = 500;

// A player who, a frame at a time, buys hammers, builds the room's objects and wins levels, on a disk with little
// room.
class PlayerDataDiskTest : public PlayerDataTest {
protected:
    PlayerDataDiskTest()
    {
        std::filesystem::remove_all(options.dataDir);
        Toast::SetListener([this](const std::string& text, Toast::Length) { toasts.push_back(text); });
        // Without this, RunFrames would not end the platform's frame, and the session would not be
        // saved frame by frame.
        Frame::Attach(FramePhase::Commit, Platform::EndFrame);
        Platform::Start(options);
        Start();
        // Sets the room again once start-up has written its files, so the session begins with the
        // full 200 KiB.
        disk.SetFree(kRoom);
    }

    ~PlayerDataDiskTest() override
    {
        Platform::Stop();
        Toast::SetListener({});
    }

    void Play(int frames)
    {
        for (int frame = 0; frame < frames; ++frame) {
            // The counter goes on across calls, so a session may be played in parts. Frame 1
            // builds, frame 2 wins a level, frame 3 buys a hammer, and so on.
            switch (++played % 3) {
            case 0:
                player->DecreaseCoin(kHammerPrice);
                player->IncreaseBoosterData(Booster::BoosterType::Hammer, 1,
                                            AppEventManager::ItemEarnedBy::Purchased_with_Coins);
                break;
            case 1:
                // Every build uses a new object number and so a new key, which makes the save grow
                // during the session.
                Preferences::Obscured().SetInt(BuildUpManager::ObjectKey(kBuildEpisode, ++built), 1);
                player->DecreaseSoftCoin(kBuildPrice);
                break;
            default: player->UpdateLevelScore(player->CurrentLevelNo, 0, 1); player->IncreaseSoftCoin(kWinSoftCoins);
            }
            RunFrames();
        }
    }

    // Quits and starts again, and checks that every purchase, build and win of the session was stored.
    void ExpectEverythingStored()
    {
        // The expected values are read before the player object is destroyed, since nothing else
        // holds them.
        const int coins = player->Coin();
        const int softCoins = player->SoftCoin();
        const int hammers = player->BoosterCount[static_cast<int>(Booster::BoosterType::Hammer)];
        const int level = player->CurrentLevelNo;
        DestroyNow(Ref<GameObject>{player->GetObject()});
        Platform::Stop();
        // Empties the stores in memory, so that the values compared below can only come from the
        // file. This has to follow the stop, or the deletion itself could be saved.
        Preferences::Plain().DeleteAll();
        Preferences::Obscured().DeleteAll();
        Platform::Start(options);
        Start();
        EXPECT_EQ(player->Coin(), coins);
        EXPECT_EQ(player->SoftCoin(), softCoins);
        EXPECT_EQ(player->BoosterCount[static_cast<int>(Booster::BoosterType::Hammer)], hammers);
        EXPECT_EQ(player->CurrentLevelNo, level);
        // Looks at the last object built, so Play must have built at least one.
        EXPECT_EQ(BuildUpManager::GetSavedBuildIndex(kBuildEpisode, built), 1);
    }

    PlatformOptions options{.dataDir = Folders::Data() / "small-disk", .useDesktop = false};
    SmallDisk disk{kRoom};
    std::vector<std::string> toasts;
    int played = 0;
    int built = 0;
};

TEST_F(PlayerDataDiskTest, ASessionFitsInAFolderWithLittleRoom)
{
    Play(900);
    EXPECT_EQ(disk.Refusals(), 0);
    // SQLite's write-ahead log grows until its contents are moved into the database, so its
    // largest size shows whether that happens often enough over 900 frames.
    EXPECT_LE(disk.LargestEndingIn("-wal"), kMostLog);
    ExpectEverythingStored();
    EXPECT_THAT(toasts, ElementsAre());
}

TEST_F(PlayerDataDiskTest, AFolderThatFillsSavesAgainOnceThereIsRoom)
{
    Play(150);
    disk.SetFree(0);
    Play(150);
    // Proves that writes really were refused during the middle 150 frames; otherwise the rest
    // would test nothing.
    EXPECT_GT(disk.Refusals(), 0);
    disk.SetFree(kRoom);
    Play(600);
    EXPECT_LE(disk.LargestEndingIn("-wal"), kMostLog);
    ExpectEverythingStored();
    // This fixture gives Toast no texts, and the messages are compared as keys. Each appears once,
    // however many frames failed.
    EXPECT_THAT(toasts, ElementsAre("SAVE_CANNOT_WRITE", "SAVE_WRITING_AGAIN"));
}

} // namespace
