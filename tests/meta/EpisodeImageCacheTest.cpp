/*
 * Drives BuildUpManager::LoadEpisodeImage against a loopback HTTP server and an image folder on
 * disk. The fixture empties the folder and puts the loopback address in the server table before
 * each test, and Load then runs the routine while pumping requests and frames. The tests compare
 * the traces a load leaves: the texture on the card, the file in the folder and the number of
 * requests that reached the server.
 */
#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"
#include "meta/EpisodeTestRoom.h"
#include "meta/lobby/BuildUpManager.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Platform.h"
#include "playerdata/tables/ServerDataTable.h"
#include "support/EngineTest.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using namespace KXBuildUp;

// An image folder on loopback that counts what it is asked for.
class EpisodeImageCacheTest : public EngineTest {
protected:
    EpisodeImageCacheTest()
    {
        std::filesystem::remove_all(BuildUpManager::EpisodeImageFolder());
        BuildUpManager::isFirstSession = false;
        // The request is counted before the name is looked at, so a refused picture counts too.
        // Only ep_004_client.png is served; ep_004_client_2.png, for example, gets a 404.
        server.Get(R"(/images/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
            ++asked;
            if (request.matches[1] == "ep_004_client.png")
                response.set_content(picture, "image/png");
            else
                response.status = 404;
        });
        ServerDataTable::Instance()->EpisodeImageFilePath = server.Start() + "/images";
        manager = Make<BuildUpManager>();
    }

    ~EpisodeImageCacheTest() override
    {
        // The server table is a singleton that outlives the fixture, so the loopback address has
        // to be taken out again.
        ServerDataTable::Instance()->EpisodeImageFilePath.clear();
        std::filesystem::remove_all(BuildUpManager::EpisodeImageFolder());
    }

    Ref<RawImage> Card() const { return GameObject::Create("Card")->AddComponent<RawImage>(); }

    void Load(const Ref<RawImage>& card, int episode, DownloadEpisodeImageType type)
    {
        manager->StartRoutine(manager->LoadEpisodeImage(card, episode, type));
        // A load takes several steps, so each round waits for requests, begins a platform frame
        // and then runs engine frames in which the routine can go on.
        for (int frame = 0; frame < 50; ++frame) {
            Http::AwaitAll();
            Platform::BeginFrame();
            RunFrames();
        }
    }

    Ref<BuildUpManager> manager;
    LoopbackServer server;
    std::string picture = EpisodeTestRoom::Png(0xFFE04040);
    // Atomic because the server may answer on another thread than the one that reads the count.
    std::atomic<int> asked = 0;
};

TEST_F(EpisodeImageCacheTest, APictureIsDownloadedOnceAndThenReadFromTheFolder)
{
    const Ref<RawImage> first = Card();
    Load(first, 4, DownloadEpisodeImageType::CharImage);
    ASSERT_TRUE(first->GetTexture());
    EXPECT_EQ(first->GetTexture().Width(), 8);
    EXPECT_TRUE(Files::Exists(BuildUpManager::EpisodeImageFolder() / "ep_004_client.png"));

    const Ref<RawImage> second = Card();
    Load(second, 4, DownloadEpisodeImageType::CharImage);
    EXPECT_TRUE(second->GetTexture());
    // One request for two loads: the second card got its texture from the file.
    EXPECT_EQ(asked, 1);
}

TEST_F(EpisodeImageCacheTest, AFailedDownloadKeepsNothingAndIsTriedAgain)
{
    const Ref<RawImage> card = Card();
    Load(card, 4, DownloadEpisodeImageType::CharImage2);
    EXPECT_FALSE(card->GetTexture());
    EXPECT_FALSE(Files::Exists(BuildUpManager::EpisodeImageFolder() / "ep_004_client_2.png"));
    Load(card, 4, DownloadEpisodeImageType::CharImage2);
    // The failure is not remembered, so the second load asks the server again.
    EXPECT_EQ(asked, 2);
}

TEST_F(EpisodeImageCacheTest, AKeptPictureThatNoLongerDecodesIsFetchedAgain)
{
    const std::filesystem::path file = BuildUpManager::EpisodeImageFolder() / "ep_004_client.png";
    // Two kinds of damage: a file cut off halfway and a file with no bytes.
    for (const std::string& damaged : {picture.substr(0, picture.size() / 2), std::string{}}) {
        Files::Write(file, damaged);
        // Reset in each pass, so that one request is expected for each damaged file.
        asked = 0;
        const Ref<RawImage> card = Card();
        Load(card, 4, DownloadEpisodeImageType::CharImage);
        EXPECT_TRUE(card->GetTexture());
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(Files::Read(file), picture);
    }
}

TEST_F(EpisodeImageCacheTest, ACardGoneBeforeTheDownloadEndsIsLeftAlone)
{
    const Ref<RawImage> card = Card();
    manager->StartRoutine(manager->LoadEpisodeImage(card, 4, DownloadEpisodeImageType::CharImage));
    // Destroyed before any frame is pumped, so the rest of the routine runs with its card already
    // gone.
    DestroyNow(Ref<GameObject>{card->GetObject()});
    for (int frame = 0; frame < 50; ++frame) {
        Http::AwaitAll();
        Platform::BeginFrame();
        RunFrames();
    }
    // The download is still kept for later cards.
    EXPECT_TRUE(Files::Exists(BuildUpManager::EpisodeImageFolder() / "ep_004_client.png"));
}

TEST_F(EpisodeImageCacheTest, ShippedEpisodesUseTheGamesOwnPictures)
{
    const Texture title = Texture::Decode(picture);
    // Only the third slot holds a picture, and episode 3 is the one that reads it.
    manager->TextureLocalEpisodeBG = {{}, {}, title};
    manager->TextureLocalEpisodeClient = {{}, {}, title};
    const Ref<RawImage> titleCard = Card();
    const Ref<RawImage> secondClient = Card();
    Load(titleCard, 3, DownloadEpisodeImageType::TitleImage);
    Load(secondClient, 3, DownloadEpisodeImageType::CharImage1);
    EXPECT_EQ(titleCard->GetTexture(), title);
    EXPECT_FALSE(secondClient->GetTexture()) << "the second and third client pictures stay empty";
    EXPECT_EQ(asked, 0);
}

} // namespace
