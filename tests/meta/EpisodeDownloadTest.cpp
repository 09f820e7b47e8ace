/*
 * Follows story episode 4 from its sources through the pack, the development server and the loader
 * into the lobby, and checks when a downloaded copy is kept, replaced or refused.
 * PackedEpisodeFour supplies the bytes, Serve puts them into the served folder, UseAddress points
 * a new loader there, and Reload takes the lobby's own path, while Fetch uses a loader without the
 * lobby. The counter asked tells a download from a copy found on disk. A last case covers the
 * packing of the episode pictures.
 */
#include "engine/render/Texture.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "meta/EpisodeTestRoom.h"
#include "meta/LobbyBuildUpTest.h"
#include "meta/build/EpisodePrefab.h"
#include "meta/lobby/BuildUpManager.h"
#include "pack/Step.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Http.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/PlayerDataSeams.h"
#include "playerdata/tables/ServerDataTable.h"
#include "popups/PopupManager.h"
#include "server/ContentServer.h"
#include "shell/bundles/AssetBundle.h"
#include "shell/bundles/AssetBundleManager.h"
#include "support/EngineTest.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <utility>

void PackEpisodes(Pack& pack);
void PackEpisodeImages(Pack& pack);

namespace {

namespace fs = std::filesystem;
using namespace KXBuildUp;

// The packed bundle of the fourth story room, which ships with no build of the game: packed once for all cases.
const std::string& PackedEpisodeFour()
{
    // The static local runs its lambda on the first call only. A failed pack is remembered too,
    // possibly as an empty string, so the cases check the size before they use the bytes.
    static const std::string packed = [] {
        const fs::path root = Folders::Data() / "episode-four-pack";
        fs::remove_all(root);
        // The pack step looks for an episodes folder inside its source, so it is given the parent
        // of the path in the macro.
        Pack pack{fs::path{PLUM_TEST_EPISODES}.parent_path(), root / "output", root / "cache"};
        pack.Run(PackEpisodes);
        EXPECT_TRUE(pack.Problems().empty()) << (pack.Problems().empty() ? "" : pack.Problems().front());
        std::string bytes = Files::Read(root / "output/Android/ep-004").value_or("");
        fs::remove_all(root);
        return bytes;
    }();
    return packed;
}

// The lobby's decoration manager of a player in story episode 4, and the development server over loopback, serving
// a content folder whose "bundles" the case fills.
class EpisodeDownloadTest : public LobbyBuildUpTest {
protected:
    EpisodeDownloadTest()
    {
        folder = Folders::Data() / "episode-server";
        fs::remove_all(folder);
        fs::create_directories(folder / "bundles");
        content = std::make_unique<ContentServer>(folder);
        content->Attach(http);
        // Counted before the answer leaves, so that a case that has its answer sees the count.
        http.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
            // Only bundle paths are counted, and Unhandled passes the request on to the content
            // server's routes.
            if (request.path.starts_with("/bundles/"))
                ++asked;
            return httplib::Server::HandlerResponse::Unhandled;
        });
        host = http.Start();
    }

    ~EpisodeDownloadTest() override
    {
        // The server stops before its folder goes, so no request reads files that are being
        // removed or counts into a member that is being destroyed.
        http.Stop();
        fs::remove_all(folder);
    }

    static PopupType Current() { return PopupManager::Instance()->CurrentPopupType; }

    void Serve(const std::string& name, const std::string& bytes) const
    {
        ASSERT_TRUE(Files::Write(folder / "bundles" / name, bytes));
    }

    // What the title does: a loader against the option's bundle address.
    void UseAddress(const std::string& path)
    {
        ServerDataTable::Instance()->EpisodeBundleFilePath = host + path;
        // A new manager has no memory of the last one's downloads, so what it reports as cached
        // comes from the disk, as after a restart of the game.
        BuildUpManager::Abm = std::make_shared<AssetBundleManager>();
        BuildUpManager::Abm->Initialize(ServerDataTable::Instance()->EpisodeBundleFilePath, {});
        RunFrames(2);
        ASSERT_TRUE(BuildUpManager::Abm->IsInitialized());
    }

    template <class Done>
    static void Settle(Done done)
    {
        for (int frame = 0; frame < 100 && !done(); ++frame) {
            Http::AwaitAll();
            Platform::BeginFrame();
            RunFrames();
        }
    }

    void Reload()
    {
        // Either a different prefab or the connection window ends the wait, so a window still open
        // from an earlier failure has to be closed before this is called.
        const Ref<EpisodePrefab> before = manager->episodePrefab;
        manager->StartRoutine(manager->ReloadEpisodeBundle(4));
        Settle([&] { return manager->episodePrefab != before || Current() == PopupType::PopupConnectionLost; });
        RunFrames(2);
    }

    std::shared_ptr<const AssetBundleManager::Request> Fetch(const std::string& path)
    {
        // The loader lives only for this call, while the shared request that is returned outlives
        // it. Each call thus acts as a new run of the game that shares only the disk with the
        // last.
        AssetBundleManager loader;
        loader.Initialize(host + path, {});
        RunFrames(2);
        const auto request = loader.LoadBundle("ep-004");
        Settle([&] { return request->IsDone(); });
        return request;
    }

    fs::path folder;
    std::unique_ptr<ContentServer> content;
    LoopbackServer http;
    std::string host;
    std::atomic<int> asked = 0;
};

TEST_F(EpisodeDownloadTest, EpisodeFourComesFromTheDevelopmentServerAndIsKept)
{
    ASSERT_FALSE(PackedEpisodeFour().empty());
    ASSERT_FALSE(AssetBundleManager::HasStreamingBundle("ep-004")) << "the fixture is not among the game's files";
    Serve("ep-004", PackedEpisodeFour());
    UseAddress("/bundles");
    Reload();

    ASSERT_TRUE(manager->episodePrefab);
    EXPECT_NE(Current(), PopupType::PopupConnectionLost);
    EXPECT_EQ(manager->EpisodeNo, 4);
    EXPECT_EQ(manager->episodePrefab->dataType, EpisodeDataType::FHD);
    EXPECT_EQ(manager->episodePrefab->GetDataCount(), 4);
    ASSERT_TRUE(manager->episodePrefab->GetData(1));
    EXPECT_EQ(manager->episodePrefab->GetData(1)->images[0].Size().x, 400.f) << "the shelf at one pixel a unit";
    EXPECT_TRUE(BuildUpManager::Abm->IsCached("ep-004"));
    EXPECT_EQ(asked, 1);

    // The next run of the game finds the kept copy and asks nobody.
    BuildUpManager::cachedAssetbundle.reset();
    UseAddress("/bundles");
    EXPECT_TRUE(BuildUpManager::Abm->IsCached("ep-004"));
    const auto kept = BuildUpManager::Abm->LoadBundle("ep-004");
    // No frame has run since LoadBundle, so a kept copy has to be ready at once.
    EXPECT_TRUE(kept->IsDone() && !kept->IsFailed());
    EXPECT_EQ(asked, 1);
}

TEST_F(EpisodeDownloadTest, ACutCorruptOrHostileBundleOpensConnectionLostAndTheGameGoesOn)
{
    const std::string& whole = PackedEpisodeFour();
    // The cases below need room to work in: the corrupt one changes 64 bytes from a third of the
    // way in, which for 1000 bytes would be 333 to 396.
    ASSERT_GT(whole.size(), 1000u);
    manager->LoadEpisodeDataFromAssetBundle(4, AssetBundle::FromZip("ep-004", whole));
    RunFrames(3);
    const Ref<EpisodePrefab> room = manager->episodePrefab;
    ASSERT_TRUE(room);
    UseAddress("/bundles");

    std::string corrupt = whole;
    // XOR with a value other than zero changes each of the 64 bytes, whatever was there, and the
    // length stays the same, unlike in the cut case.
    for (std::size_t at = corrupt.size() / 3; at < corrupt.size() / 3 + 64; ++at)
        corrupt[at] = static_cast<char>(corrupt[at] ^ 0x5A);
    // The layout in this zip is sound; the added entry, whose path climbs two folders up, is what
    // must get the whole bundle refused.
    const std::string hostile = EpisodeTestRoom::ZipOf(
        {{"room.json", EpisodeTestRoom::Layout().dump()}, {"../../escaped.png", EpisodeTestRoom::Png(0xFF00FF00)}});
    const std::vector<std::pair<const char*, std::string>> cases{
        {"cut short", whole.substr(0, whole.size() / 2)},
        {"corrupt", corrupt},
        {"hostile", hostile},
    };
    for (const auto& [name, bytes] : cases) {
        Serve("ep-004", bytes);
        const int before = asked;
        Reload();
        EXPECT_EQ(Current(), PopupType::PopupConnectionLost) << name;
        EXPECT_GT(asked, before) << name;
        EXPECT_EQ(manager->episodePrefab, room) << name << ": the room stays as it was";
        EXPECT_FALSE(BuildUpManager::Abm->IsCached("ep-004")) << name << ": nothing broken is kept";
        PopupManager::Instance()->Close(PopupManager::Instance()->Current());
        RunFrames(2);
    }

    // The game is still playable: once the server has the whole bundle again, the next try loads the room.
    Serve("ep-004", whole);
    Reload();
    EXPECT_NE(Current(), PopupType::PopupConnectionLost);
    EXPECT_NE(manager->episodePrefab, room);
    ASSERT_TRUE(manager->episodePrefab);
    EXPECT_EQ(manager->episodePrefab->GetDataCount(), 4);
    EXPECT_TRUE(BuildUpManager::Abm->IsCached("ep-004"));
}

TEST_F(EpisodeDownloadTest, BundlesOfANewAddressReplaceTheKeptOnes)
{
    const std::string first = PackedEpisodeFour();
    const std::string second = EpisodeTestRoom::Bundle();
    Serve("ep-004", first);
    Serve("v2/ep-004", second);
    const fs::path kept = Folders::Data() / AssetBundleManager::kPlatformFolder / "ep-004";

    ASSERT_FALSE(Fetch("/bundles")->IsFailed());
    // Compared inside EXPECT_TRUE so that a mismatch does not print two whole zips.
    EXPECT_TRUE(Files::Read(kept) == first) << "the first version is kept";
    ASSERT_FALSE(Fetch("/bundles")->IsFailed());
    EXPECT_EQ(asked, 1) << "the same address keeps its copy";

    // The options name a new address: the kept copy is of an older version and is replaced.
    AssetBundleManager newer;
    // The file from the first address is on the disk at this moment, yet IsCached has to say no,
    // so a kept copy must be tied to the address it came from and not only to its name.
    newer.Initialize(host + "/bundles/v2", {});
    RunFrames(2);
    EXPECT_FALSE(newer.IsCached("ep-004"));
    const auto replaced = Fetch("/bundles/v2");
    ASSERT_FALSE(replaced->IsFailed());
    EXPECT_TRUE(replaced->Bundle()->Read("room.json") == EpisodeTestRoom::Layout().dump());
    EXPECT_TRUE(Files::Read(kept) == second) << "the new version replaced it";
    EXPECT_EQ(asked, 2);
    // This loader did not download the bundle itself; it has to see what another one has stored
    // since.
    EXPECT_TRUE(newer.IsCached("ep-004"));
    ASSERT_FALSE(Fetch("/bundles/v2")->IsFailed());
    EXPECT_EQ(asked, 2);

    // A version that cannot be had leaves the kept copy alone.
    EXPECT_TRUE(Fetch("/bundles/v3")->IsFailed());
    // Nothing is served under v3, so the old copy may be given up only once its replacement has
    // arrived.
    EXPECT_TRUE(Files::Read(kept) == second) << "the kept copy is untouched";
    EXPECT_TRUE(newer.IsCached("ep-004"));
}

// Only the pack step is under test, so this fixture brings up neither the lobby nor a server.
class EpisodePictures : public EngineTest {};

TEST_F(EpisodePictures, PackIntoPicturesOfTheirSizeUnderTheirOwnNames)
{
    const fs::path root = Folders::Data() / "episode-pictures";
    fs::remove_all(root);
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="36" height="42">)"
                            R"(<circle cx="18" cy="20" r="16" fill="#FFC247"/></svg>)";
    ASSERT_TRUE(Files::Write(root / "source/images/ep_10002_client_2.svg", svg));
    Pack pack{root / "source", root / "output", root / "cache"};
    pack.Run(PackEpisodeImages);
    EXPECT_TRUE(pack.Problems().empty());
    const Texture picture = Texture::Decode(Files::Read(root / "output/images/ep_10002_client_2.png").value_or(""));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture.Width(), 36);
    EXPECT_EQ(picture.Height(), 42);

    // A name that the game never asks for is a mistake of the source.
    ASSERT_TRUE(Files::Write(root / "source/images/ep_10002_portrait.svg", svg));
    // The good picture is still in the source folder, so a single problem also shows that it is
    // not reported along with the wrong one.
    Pack wrong{root / "source", root / "output", root / "cache"};
    wrong.Run(PackEpisodeImages);
    ASSERT_EQ(wrong.Problems().size(), 1u);
    EXPECT_NE(wrong.Problems()[0].find("ep_10002_portrait"), std::string::npos);
    fs::remove_all(root);
}

} // namespace
