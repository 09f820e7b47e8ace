/*
 * Drives the bundle loader against a local server that counts its requests and can be told to
 * fail. The fixture clears the folder of kept bundles before and after each test, so a downloaded
 * copy found there comes from the test itself. Requests finish over frames: a test initialises a
 * loader, asks for a bundle, then lets network and engine take turns until the request is done.
 */
#include "shell/bundles/AssetBundleManager.h"

#include "engine/routine/FreeRoutines.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Http.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "shell/bundles/AssetBundle.h"
#include "support/EngineTest.h"
#include "support/LoopbackServer.h"
#include "support/ZipInMemory.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// A bundle server that fails its first answers, as a flaky network would.
class AssetBundleManagerTest : public EngineTest {
protected:
    AssetBundleManagerTest()
    {
        std::filesystem::remove_all(Folders::Data() / AssetBundleManager::kPlatformFolder);
        server.Get("/bundles/ep-004", [this](const httplib::Request&, httplib::Response& response) {
            // Counted before the failure is decided, so refused requests are included: one failure
            // and one success make 2.
            ++asked;
            if (failuresLeft > 0) {
                --failuresLeft;
                response.status = 503;
                return;
            }
            response.set_content(bundle, "application/zip");
        });
        base = server.Start() + "/bundles";
    }

    ~AssetBundleManagerTest() override
    {
        std::filesystem::remove_all(Folders::Data() / AssetBundleManager::kPlatformFolder);
    }

    // Lets the peer answer before each frame, so that the virtual clock does not outrun it.
    static void Settle(const std::shared_ptr<const AssetBundleManager::Request>& request)
    {
        // Gives up after 50 frames, so a request that never ends fails the caller's check instead
        // of hanging the run.
        for (int frame = 0; frame < 50 && !request->IsDone(); ++frame) {
            Http::AwaitAll();
            Platform::BeginFrame();
            RunFrames();
        }
    }

    AssetBundleManager Initialized(std::string address)
    {
        AssetBundleManager loader;
        // The outcome arrives on a later frame, hence the two frames before the loader is handed
        // over.
        loader.Initialize(std::move(address), {});
        RunFrames(2);
        return loader;
    }

    LoopbackServer server;
    std::string base;
    std::string bundle = ZipInMemory({{"room.json", R"({"episode": 4})"}, {"pictures/wall.png", "png"}});
    // Atomic because the server runs its handler on another thread than the test.
    std::atomic<int> failuresLeft = 0;
    std::atomic<int> asked = 0;
};

TEST_F(AssetBundleManagerTest, ReadsTheFilesOfAZipAndRefusesAnythingElse)
{
    const std::shared_ptr<AssetBundle> read = AssetBundle::FromZip("ep-004", bundle);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Read("room.json"), R"({"episode": 4})");
    EXPECT_TRUE(read->Contains("pictures/wall.png"));
    EXPECT_FALSE(read->Read("missing.json"));
    EXPECT_FALSE(AssetBundle::FromZip("ep-004", "not a zip"));
    // A zip keeps its directory at the end, so the first half has none to read.
    EXPECT_FALSE(AssetBundle::FromZip("ep-004", bundle.substr(0, bundle.size() / 2)));
}

TEST_F(AssetBundleManagerTest, DownloadsOnceAndKeepsTheBundle)
{
    AssetBundleManager loader;
    bool settled = false;
    loader.Initialize(base, [&](bool succeeded) { settled = succeeded; });
    EXPECT_FALSE(loader.IsInitialized()) << "initialisation settles on a later frame";
    RunFrames(2);
    ASSERT_TRUE(settled);
    ASSERT_TRUE(loader.IsInitialized());

    const auto first = loader.LoadBundle("ep-004");
    Settle(first);
    ASSERT_TRUE(first->IsDone());
    ASSERT_FALSE(first->IsFailed());
    EXPECT_EQ(first->Bundle()->Read("room.json"), R"({"episode": 4})");
    EXPECT_EQ(first->Progress(), 1.f);

    // A later run finds the kept copy and asks nobody.
    AssetBundleManager later = Initialized(base);
    const auto second = later.LoadBundle("ep-004");
    // Done without a frame in between, as no transfer is needed.
    EXPECT_TRUE(second->IsDone());
    EXPECT_FALSE(second->IsFailed());
    EXPECT_EQ(asked, 1);
}

TEST_F(AssetBundleManagerTest, AFailedDownloadKeepsNothingAndTheNextTryCanSucceed)
{
    // One answer of 503, then the normal bundle. The same loader is asked twice, so a failure must
    // not be remembered.
    failuresLeft = 1;
    AssetBundleManager loader = Initialized(base);
    const auto failed = loader.LoadBundle("ep-004");
    Settle(failed);
    ASSERT_TRUE(failed->IsDone());
    EXPECT_TRUE(failed->IsFailed());
    EXPECT_FALSE(failed->Bundle());
    EXPECT_FALSE(Files::Exists(Folders::Data() / AssetBundleManager::kPlatformFolder / "ep-004"));

    const auto retried = loader.LoadBundle("ep-004");
    Settle(retried);
    EXPECT_FALSE(retried->IsFailed());
    EXPECT_EQ(asked, 2);
}

TEST_F(AssetBundleManagerTest, RefusesWhatItCannotFetch)
{
    // Plain HTTP is for loopback only, and a forced-offline game fetches nothing: both fail their initialisation.
    AssetBundleManager remote = Initialized("http://bundles.example.org/ep");
    EXPECT_TRUE(remote.IsInitializeFailed());
    EXPECT_FALSE(remote.IsInitialized());
    EXPECT_TRUE(remote.LoadBundle("ep-004")->IsFailed());

    Settings::Current().offline = true;
    AssetBundleManager offline = Initialized(base);
    // Put back only after the frames in which initialisation settles, and before the next loader,
    // which has to succeed.
    Settings::Current().offline = false;
    EXPECT_TRUE(offline.IsInitializeFailed());

    AssetBundleManager loader = Initialized(base);
    // Each name is empty, climbs to the parent folder or contains a separator, so it is no plain
    // file name; it must fail before a request reaches the server.
    for (const char* name : {"", "..", "../secret", "a/b", "a\\b"})
        EXPECT_TRUE(loader.LoadBundle(name)->IsFailed()) << name;
    EXPECT_EQ(asked, 0);
}

TEST_F(AssetBundleManagerTest, WithoutAnAddressServesTheGamesOwnFiles)
{
    // Unlike a refused address, an empty one initialises: bundles then come from the game's own
    // files.
    AssetBundleManager loader = Initialized("");
    ASSERT_TRUE(loader.IsInitialized());
    // The game ships no bundle of this name: the load fails at once, and nothing is fetched.
    const auto missing = loader.LoadBundle("ep-999");
    EXPECT_TRUE(missing->IsDone());
    EXPECT_TRUE(missing->IsFailed());
    EXPECT_FALSE(AssetBundleManager::LoadStreamingBundle("ep-999"));
    EXPECT_EQ(asked, 0);
}

} // namespace
