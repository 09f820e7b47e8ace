/*
 * Drives the lobby's BuildUpManager through whole player actions and checks what they leave in the
 * preferences, the coin balance, the buttons and the sprites. Cases about building call LoadRoom
 * and then CleanUp, because the objects come on offer only once the clean-up is done. Cases that
 * download call UseServer, which puts a loader aimed at the loopback server into the static
 * BuildUpManager::Abm, and then run Settle until the room or the connection window appears. The
 * request handler reads failing and served anew for each request, so a case sets them before it
 * starts a reload.
 */
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureData.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "meta/EpisodeTestRoom.h"
#include "meta/LobbyBuildUpTest.h"
#include "meta/build/EpisodePrefab.h"
#include "meta/lobby/BuildUpManager.h"
#include "platform/Http.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/PlayerDataSeams.h"
#include "playerdata/tables/ServerDataTable.h"
#include "popups/PopupManager.h"
#include "shell/bundles/AssetBundle.h"
#include "shell/bundles/AssetBundleManager.h"
#include "support/EngineTest.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <utility>

namespace {

using namespace KXBuildUp;

// The lobby of a player of story episode 4, whose room a loopback server hands out, or fails to.
class BuildUpTest : public LobbyBuildUpTest {
protected:
    BuildUpTest()
    {
        server.Get("/bundles/ep-004", [this](const httplib::Request&, httplib::Response& response) {
            ++asked;
            if (failing)
                response.status = 503;
            else
                response.set_content(served, "application/zip");
        });
        base = server.Start() + "/bundles";
    }

    static PopupType Current() { return PopupManager::Instance()->CurrentPopupType; }

    // Passes the bundle straight to the manager, so a case about the room itself depends on no
    // loader or server. The frames give the manager time to put the room up before its prefab and
    // buttons are read.
    void LoadRoom(const std::string& zip = EpisodeTestRoom::Bundle())
    {
        manager->LoadEpisodeDataFromAssetBundle(4, AssetBundle::FromZip("ep-004", zip));
        RunFrames(3);
    }

    // The indices of the buttons on offer, in build order.
    std::vector<int> Offered() const
    {
        // Each button carries its object's index as its name, which std::stoi turns back into a
        // number; a name without digits would throw here.
        std::vector<int> offered;
        for (const Ref<GameObject>& button : manager->listActivedButtons) {
            EXPECT_TRUE(button->IsActiveSelf());
            offered.push_back(std::stoi(button->Name()));
        }
        return offered;
    }

    Sprite Shown(int index) const
    {
        return manager->episodePrefab->GetData(index)->target->GetComponent<SpriteRenderer>()->GetSprite();
    }

    // Variants count from 1 as they are saved, where 0 means not built, while images counts from
    // 0: variant 3 is images[2]. A variant of 0 would wrap to a huge index, so callers pass 1 to
    // 3.
    const Sprite& Variant(int index, int variant) const
    {
        return manager->episodePrefab->GetData(index)->images[static_cast<std::size_t>(variant - 1)];
    }

    // Runs the clean-up routine for 1.2 seconds of frames, by which time the cover is gone, index
    // 0 is saved as 1 and the price is paid.
    void CleanUp()
    {
        manager->StartRoutine(manager->ProcessCleanUp());
        RunSeconds(1.2f);
    }

    // Runs frames while the peer answers, until the condition holds.
    template <class Done>
    void Settle(Done done)
    {
        // The limit of 100 rounds lets a condition that is not met end in the case's own
        // expectations instead of a hang. Each round waits for the requests before it runs the
        // frames, so that the answers are there for the routines to pick up.
        for (int frame = 0; frame < 100 && !done(); ++frame) {
            Http::AwaitAll();
            Platform::BeginFrame();
            RunFrames();
        }
    }

    void UseServer()
    {
        BuildUpManager::Abm = std::make_shared<AssetBundleManager>();
        BuildUpManager::Abm->Initialize(base, {});
        RunFrames(2);
        ASSERT_TRUE(BuildUpManager::Abm->IsInitialized());
    }

    LoopbackServer server;
    std::string base;
    std::string served = EpisodeTestRoom::Bundle();
    // Atomic, as is asked, because the handler runs on a thread of the server while the case uses
    // the same fields.
    std::atomic<bool> failing = false;
    std::atomic<int> asked = 0;
};

TEST_F(BuildUpTest, KeysAndNamesFollowTheEpisodeNumber)
{
    // Episode numbers are padded to three digits, so 7 becomes 007, while longer ones such as
    // 10002 stay whole. Progress is stored under these keys, so another format would no longer
    // find what players have saved.
    EXPECT_EQ(BuildUpManager::ObjectKey(7, 0), "007-0");
    EXPECT_EQ(BuildUpManager::StartedKey(7), "007-Started");
    EXPECT_EQ(BuildUpManager::EndKey(7), "007-End");
    EXPECT_EQ(BuildUpManager::ObjectKey(10002, 3), "10002-3");
    EXPECT_EQ(BuildUpManager::GetEpisodeBundleName(10002).substr(0, 3), "ep-");
    EXPECT_EQ(BuildUpManager::GetTitleImageFileName(10001), "ep_10001_title.png");
    EXPECT_EQ(BuildUpManager::GetClientImageFileName2(4), "ep_004_client_2.png");
}

TEST_F(BuildUpTest, TheCleanUpComesFirstThenUpToThreeReadyObjects)
{
    LoadRoom();
    ASSERT_TRUE(manager->episodePrefab);
    // The default passed is true, so false can only come from a stored value; with a default of
    // false an absent key would pass too.
    EXPECT_FALSE(Preferences::Obscured().GetBool("004-Started", true)) << "opened once";
    ASSERT_TRUE(manager->removeObject);
    EXPECT_EQ(manager->removeObject->GetComponent<SpriteRenderer>()->sortingOrder, 9);
    EXPECT_EQ(Offered(), std::vector<int>{0});
    EXPECT_EQ(manager->dicBuildButtons.size(), 6u);

    CleanUp();
    EXPECT_FALSE(manager->removeObject);
    EXPECT_EQ(BuildUpManager::GetSavedBuildIndex(4, 0), 1);
    EXPECT_EQ(Player().SoftCoin(), 100000 - 900) << "episode 4's clean-up costs the base price";
    // Object 2 waits for object 1; three are on offer at most.
    EXPECT_EQ(Offered(), (std::vector<int>{1, 3, 4}));
    EXPECT_FALSE(manager->dicBuildButtons[2]->IsActiveSelf());
    EXPECT_FALSE(manager->dicBuildButtons[5]->IsActiveSelf());

    // A saved variant of object 1 meets the condition of object 2, so 2 takes the place that 1
    // leaves, and 5 is still held back by the limit of three.
    manager->UpdateUserEpisodeData(1, 2);
    manager->UpdateButtonObject(false);
    EXPECT_EQ(Offered(), (std::vector<int>{2, 3, 4}));
    EXPECT_FALSE(manager->dicBuildButtons[1]->IsActiveSelf());
}

TEST_F(BuildUpTest, TheClearedCoverLeavesTheGraphicsCardAndTheEndingReadsItAhead)
{
    // The cover is uploaded by being drawn, which takes a display and a main camera. Without them
    // uploaded would be null from the start, and the check after the clean-up would prove nothing.
    Display::Open({.mode = DisplayMode::Offscreen});
    const Ref<Camera> camera = Make<Camera>();
    camera->main = true;
    LoadRoom();
    (void)Display::Capture();
    const Texture cover = manager->episodePrefab->removeImage.Page();
    ASSERT_NE(cover.Data()->uploaded, nullptr);

    CleanUp();
    (void)Display::Capture();
    EXPECT_EQ(cover.Data()->uploaded, nullptr);
    EXPECT_TRUE(cover.Data()->bitmap.Empty());

    // The ending needs the cover again, whose pixels are gone by now. The valid decoding shows
    // that the read starts before any frame draws the picture, and the loop then draws until it is
    // uploaded.
    manager->StartAnimateEpisodeEnding();
    EXPECT_TRUE(cover.Data()->decoding.valid()) << "read on another thread";
    for (int frame = 0; frame < 100 && !cover.Data()->uploaded; ++frame) {
        RunFrames();
        (void)Display::Capture();
    }
    EXPECT_NE(cover.Data()->uploaded, nullptr);
    Display::Close();
}

TEST_F(BuildUpTest, OnlyTheFirstBuildIsChargedAndSharedVariantsSpareBuiltObjects)
{
    LoadRoom();
    CleanUp();
    const int before = Player().SoftCoin();
    // Object 4 lists object 5 as bundled with it, so one purchase builds both: 5 is saved as
    // variant 3 as well, and only the price of 4 is taken.
    manager->ChangeObject(4, 3, false);
    manager->UpdateUserEpisodeData(4, 3);
    EXPECT_EQ(Player().SoftCoin(), before - EpisodePrefab::GetProbPrice(4, 4));
    EXPECT_EQ(BuildUpManager::GetSavedBuildIndex(4, 5), 3) << "object 5 takes object 4's variant";
    EXPECT_EQ(Shown(5), Variant(5, 3));

    // Object 4 goes back to variant 1 at no cost. Object 5 counts as built by now, so the bundling
    // must not overwrite its 3.
    manager->ChangeObject(4, 1, false);
    manager->UpdateUserEpisodeData(4, 1);
    EXPECT_EQ(Player().SoftCoin(), before - EpisodePrefab::GetProbPrice(4, 4)) << "a change of variant is free";
    EXPECT_EQ(BuildUpManager::GetSavedBuildIndex(4, 5), 3) << "a built object keeps its own variant";
}

TEST_F(BuildUpTest, TheEpisodeEndsOnceAndOnlyTheCurrentOneMovesOn)
{
    LoadRoom();
    CleanUp();
    // Object 5 is left out because it is built along with object 4, so these four calls finish the
    // room and move the player from episode 4 to 5.
    for (const int index : {1, 2, 3, 4})
        manager->UpdateUserEpisodeData(index, 1);
    EXPECT_EQ(Player().CurrentEpisodeNo, 5);
    EXPECT_TRUE(Preferences::Obscured().GetBool("004-End"));

    // Changing variants of the finished room never ends it again.
    manager->UpdateUserEpisodeData(2, 3);
    manager->UpdateUserEpisodeData(5, 2);
    EXPECT_EQ(Player().CurrentEpisodeNo, 5);

    // A room replayed from the list ends without moving the player's episode.
    Preferences::Obscured().DeleteAll();
    // With the preferences wiped the room starts again from its cover, but the player now stands
    // at episode 7. Finishing room 4 must store its end key and leave the 7 alone.
    Player().CurrentEpisodeNo = 7;
    LoadRoom();
    CleanUp();
    for (const int index : {1, 2, 3, 4})
        manager->UpdateUserEpisodeData(index, 1);
    EXPECT_TRUE(Preferences::Obscured().GetBool("004-End"));
    EXPECT_EQ(Player().CurrentEpisodeNo, 7);
}

TEST_F(BuildUpTest, ALoadedRoomShowsWhatWasBuilt)
{
    LoadRoom();
    CleanUp();
    manager->UpdateUserEpisodeData(3, 2);
    RunFrames();

    // The second load has to bring back the clean-up and variant 2 of object 3, while object 1,
    // which is not built yet, shows its base image.
    LoadRoom();
    RunFrames();
    EXPECT_FALSE(manager->removeObject) << "the cover stays gone";
    EXPECT_EQ(manager->dicUserEpisodeData[3], 2);
    EXPECT_EQ(Shown(3), Variant(3, 2));
    EXPECT_EQ(Shown(1), manager->episodePrefab->GetData(1)->baseImage);
    // The object sits in a holder at its own place, which the selection animations move.
    const Transform& target = manager->episodePrefab->GetData(3)->target->GetTransform();
    ASSERT_TRUE(target.Parent());
    EXPECT_EQ(target.Parent()->GetObject().Name(), "3");
    EXPECT_EQ(target.Parent()->LocalPosition().x, 30.f);
}

TEST_F(BuildUpTest, TheGameBackgroundIsAPictureOfTheRoomAtItsResolution)
{
    const Ref<Camera> camera = Make<Camera>();
    camera->main = true;
    EXPECT_FALSE(manager->CreateGameBackgroundTexture()) << "no room, no picture";
    LoadRoom();
    const Texture picture = manager->CreateGameBackgroundTexture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture.Width(), 960);
    // The height follows the window's shape, cut to a whole number: a window of 1280 by 720 gives
    // 960 / 1280 * 720 = 540.
    EXPECT_EQ(picture.Height(),
              static_cast<int>(960.f / static_cast<float>(Screen::Width()) * static_cast<float>(Screen::Height())));
    EXPECT_EQ(BuildUpManager::textureGameBG.Page(), picture);
}

TEST_F(BuildUpTest, TheRoomAndItsPictureCoverTheWindowAtAnyShape)
{
    // The test room is 1920 by 1440 units. Whatever the window's shape, the camera shows only the room, all of its
    // width or all of its height, and the picture behind the levels is what it shows, in the window's shape.
    const Ref<Camera> camera = Make<Camera>();
    camera->main = true;
    LoadRoom();
    const Vector2 before = Screen::Size();
    const Vector2 room{1920.f, 1440.f};
    // The shapes lie on both sides of the room's 4 to 3. At 1280 by 720 the full width shows, 1920
    // by 1080 units, and the picture is 960 by 540. At 720 by 1280 the full height shows, 810 by
    // 1440, and the picture is 405 by 720.
    for (const Vector2 window : {Vector2{800, 600}, Vector2{1280, 720}, Vector2{1600, 900}, Vector2{720, 1280},
                                 Vector2{2400, 600}, Vector2{1000, 1000}}) {
        Screen::SetSize(static_cast<int>(window.x), static_cast<int>(window.y));
        RunFrames();
        const Vector2 shown = camera->VisibleSize();
        EXPECT_LE(shown.x, room.x + 0.5f) << window.x << " by " << window.y;
        EXPECT_LE(shown.y, room.y + 0.5f) << window.x << " by " << window.y;
        EXPECT_TRUE(std::abs(shown.x - room.x) < 0.5f || std::abs(shown.y - room.y) < 0.5f)
            << window.x << " by " << window.y << " shows " << shown.x << " by " << shown.y;
        const Texture picture = manager->CreateGameBackgroundTexture();
        ASSERT_TRUE(picture);
        EXPECT_NEAR(picture.Size().x / picture.Size().y, window.x / window.y, 0.01f) << window.x << " by " << window.y;
        EXPECT_NEAR(picture.Size().x, shown.x / 2.f, 1.f) << "one pixel for every two units";
    }
    Screen::SetSize(static_cast<int>(before.x), static_cast<int>(before.y));
}

TEST_F(BuildUpTest, TheGameBackgroundLeavesTheLobbyButtonsAsTheyWere)
{
    const Ref<Camera> camera = Make<Camera>();
    camera->main = true;
    LoadRoom();
    manager->AnchorBottomRight = Make<RectTransform>();
    manager->AnchorTopLeft = Make<RectTransform>();
    // One anchor is shown and the other hidden beforehand, so that code which simply switched both
    // on afterwards would fail.
    manager->AnchorTopLeft->GetObject().SetActive(false);
    ASSERT_TRUE(manager->CreateGameBackgroundTexture());
    // Hidden only while the room is photographed: a shown button is shown again, a hidden one stays hidden.
    EXPECT_TRUE(manager->AnchorBottomRight->GetObject().IsActiveSelf());
    EXPECT_FALSE(manager->AnchorTopLeft->GetObject().IsActiveSelf());
}

TEST_F(BuildUpTest, EachRoomHasAPaintedSceneBehindItsLevels)
{
    // The story rooms take the scenes in turn; each event room has its own.
    const std::pair<int, int> sameScene[] = {{1, 4}, {2, 5}, {3, 6}, {1, 10003}};
    // Story scenes repeat after three rooms, so 4 shares with 1. Room 10003 is listed above as
    // sharing the scene of room 1, while 10001 and 10002 differ from each other.
    const std::pair<int, int> otherScene[] = {{1, 2}, {2, 3}, {3, 1}, {1, 10001}, {10001, 10002}, {2, 10002}};
    // Checked first because two missing scenes could compare equal and let the comparisons below
    // pass for nothing.
    for (const int episode : {1, 2, 3, 4, 10001, 10002, 10003})
        EXPECT_TRUE(BuildUpManager::GameBackgroundOf(episode)) << "room " << episode << " has its scene packed";
    for (const auto& [a, b] : sameScene)
        EXPECT_EQ(BuildUpManager::GameBackgroundOf(a), BuildUpManager::GameBackgroundOf(b)) << a << " and " << b;
    for (const auto& [a, b] : otherScene)
        EXPECT_NE(BuildUpManager::GameBackgroundOf(a), BuildUpManager::GameBackgroundOf(b)) << a << " and " << b;

    BuildUpManager::textureGameBG = {};
    LoadRoom();
    EXPECT_EQ(BuildUpManager::textureGameBG, BuildUpManager::GameBackgroundOf(manager->EpisodeNo))
        << "a shown room chooses the scene of the levels played from it";
}

TEST_F(BuildUpTest, RepeatedSelectionsDoNotDriftTheObject)
{
    LoadRoom();
    CleanUp();
    manager->UpdateUserEpisodeData(1, 1);
    const Transform& target = manager->episodePrefab->GetData(1)->target->GetTransform();
    manager->ObjectSelectTweening(1, false);
    RunSeconds(1.f);
    // The holder's place after the first selection is the reference. If a selection started from
    // wherever the last one had stopped, three more would add up to a visible shift. The y
    // position and the scale get a tolerance of 0.01, while x must match exactly.
    const Vector3 first = target.Parent()->LocalPosition();
    for (int i = 0; i < 3; ++i) {
        manager->ObjectSelectTweening(1, i == 0);
        RunSeconds(1.5f);
    }
    EXPECT_EQ(target.Parent()->LocalPosition().x, first.x);
    EXPECT_NEAR(target.Parent()->LocalPosition().y, first.y, 0.01f);
    EXPECT_NEAR(target.Parent()->LocalScale().x, 1.f, 0.01f);
}

TEST_F(BuildUpTest, ADownloadedRoomIsShownAndKept)
{
    UseServer();
    manager->StartRoutine(manager->ReloadEpisodeBundle(4));
    Settle([&] { return static_cast<bool>(manager->episodePrefab); });
    RunFrames(2);
    ASSERT_TRUE(manager->episodePrefab);
    EXPECT_EQ(manager->EpisodeNo, 4);
    EXPECT_TRUE(BuildUpManager::cachedAssetbundle);
    EXPECT_TRUE(BuildUpManager::Abm->IsCached("ep-004"));
    EXPECT_NE(Current(), PopupType::PopupConnectionLost);
}

TEST_F(BuildUpTest, AFailedCutOrHostileDownloadOpensConnectionLostAndKeepsTheRoom)
{
    LoadRoom();
    const Ref<EpisodePrefab> room = manager->episodePrefab;
    UseServer();

    // The zip itself is well formed and only a picture name in its layout climbs out of the
    // folder, so this case gets past the zip reader and has to be refused when the room is made.
    const std::string hostile = [] {
        nlohmann::json layout = EpisodeTestRoom::Layout();
        layout["objects"][1]["images"][0] = "../../../settings";
        return EpisodeTestRoom::Bundle(layout);
    }();
    const std::string whole = served;
    const std::vector<std::pair<const char*, std::function<void()>>> cases{
        {"server failing", [&] { failing = true; }},
        {"cut short", [&] { served = whole.substr(0, whole.size() / 2); }},
        {"hostile", [&] { served = hostile; }},
    };
    for (const auto& [name, arrange] : cases) {
        // The failing flag is reset for each case, while served carries over: the third case
        // replaces the cut bytes of the second.
        failing = false;
        arrange();
        const int before = asked;
        manager->StartRoutine(manager->ReloadEpisodeBundle(4));
        Settle([&] { return Current() == PopupType::PopupConnectionLost; });
        EXPECT_EQ(Current(), PopupType::PopupConnectionLost) << name;
        EXPECT_GT(asked, before) << name;
        EXPECT_EQ(manager->episodePrefab, room) << name << ": the old room stays";
        EXPECT_FALSE(BuildUpManager::Abm->IsCached("ep-004")) << name << ": nothing broken is kept";
        // The window must be closed, or the next Settle would see it at once and return before its
        // reload had run.
        PopupManager::Instance()->Close(PopupManager::Instance()->Current());
        RunFrames(2);
    }
}

TEST_F(BuildUpTest, AFailedInitialisationCountsAsAFailedRequestAndFallsBackToTheStoryRoom)
{
    Player().CurrentEpisodeNo = 1;
    Player().PlayingEpisodeNo = 10001;
    // The story room has been opened before, so that no opening story stands over the window.
    Preferences::Obscured().SetBool(BuildUpManager::StartedKey(1), false);
    // No Initialize is called here, so the reload meets a loader that is not ready, and the only
    // address on offer is not an HTTP one.
    BuildUpManager::Abm = std::make_shared<AssetBundleManager>();
    ServerDataTable::Instance()->EpisodeBundleFilePath = "ftp://bundles.invalid";
    manager->StartRoutine(manager->ReloadEpisodeBundle(10001));
    RunFrames(5);
    EXPECT_EQ(Current(), PopupType::PopupConnectionLost);
    EXPECT_EQ(Player().PlayingEpisodeNo, 1);
    EXPECT_EQ(manager->EpisodeNo, 1);
}

TEST_F(BuildUpTest, ABrokenBundleHandedToTheLobbyIsFetchedAgain)
{
    UseServer();
    // The zip's layout is an array instead of an object, so no room comes of it. The same bundle
    // also sits in the static cache, so the manager must fetch a new one rather than take it from
    // there again.
    BuildUpManager::cachedAssetbundle = AssetBundle::FromZip("ep-004", EpisodeTestRoom::ZipOf({{"room.json", "[]"}}));
    manager->LoadEpisodeDataFromAssetBundle(4, BuildUpManager::cachedAssetbundle);
    Settle([&] { return static_cast<bool>(manager->episodePrefab); });
    RunFrames(2);
    EXPECT_TRUE(manager->episodePrefab);
    EXPECT_EQ(asked, 1);
}

} // namespace
