/*
 * Tests switching between scenes at two scales. The first fixture registers two probe roots by
 * hand and follows a switch through: input off, cover closed, old root hidden, new root shown,
 * cover open, input on. The second loads the game's first scene and walks from the title to the
 * lobby and twice through a level, counting root objects to find scenes doubled or left behind.
 * Both use the shared scene manager and let time pass by running frames, since a switch spans many
 * of them.
 */
#include "engine/core/Time.h"
#include "engine/resources/Templates.h"
#include "engine/routine/FreeRoutines.h"
#include "engine/scene/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "shell/scenes/SceneClass.h"
#include "shell/scenes/SceneControlManager.h"
#include "shell/ui/UISceneLoading.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

// A scene root that notes what the scene control told it, and whether the in-play routines still ran at its end.
class ProbeRoot final : public SceneClass {
public:
    // Counts once the routine is run, then waits a frame, so showing takes more than one step.
    Routine OnSceneShow() override
    {
        ++shown;
        co_await NextFrame{};
    }
    void OnSceneHideStart() override { ++hideStarts; }
    void OnSceneHideEnd() override
    {
        ++hideEnds;
        // Read at this moment because the order matters: the routine must already be stopped when
        // this call comes.
        inPlayRanAtHideEnd = inPlay.IsRunning();
    }

    int shown = 0;
    int hideStarts = 0;
    int hideEnds = 0;
    bool inPlayRanAtHideEnd = false;
    RoutineHandle inPlay;
};

// Never ends by itself, so a stopped handle means that something killed it.
Routine Forever()
{
    for (;;)
        co_await NextFrame{};
}

// Two small roots switched behind the real cover: the one shown, and one kept from an earlier visit.
class SceneControlTest : public EngineTest {
protected:
    SceneControlTest()
    {
        EventSystem::Reset();
        scenes = SceneControlManager::Instance();
        scenes->sceneChangeLoading = Templates::Instantiate("SceneCover")->GetComponent<UISceneLoading>();
        shown = GameObject::Create("Shown")->AddComponent<ProbeRoot>();
        kept = GameObject::Create("Kept")->AddComponent<ProbeRoot>();
        // An earlier visit leaves a root like this: marked to survive and inactive.
        kept->DontDestroyAtSceneChange = true;
        kept->GetObject().SetActive(false);
        // The map entry for Game, the current root and the current type describe the same scene
        // and have to agree.
        scenes->dicAllSceneClass = {{SceneType::LevelTestTool, kept}, {SceneType::Game, shown}};
        scenes->CurrentScene = shown;
        scenes->CurrentSceneType = SceneType::Game;
    }

    ~SceneControlTest() override { EventSystem::Reset(); }

    // A colour cover closes in about 0.6 s and opens in 0.8 s.
    static void FinishSwitch() { RunSeconds(1.6f); }

    SceneControlManager* scenes = nullptr;
    Ref<ProbeRoot> shown;
    Ref<ProbeRoot> kept;
};

TEST_F(SceneControlTest, ASwitchHidesTheOldRootAndShowsTheKeptOneBehindTheCover)
{
    shown->inPlay = FreeRoutines::Start(Forever());
    scenes->LoadScene(SceneType::LevelTestTool, SceneChangeEffect::Color);
    EXPECT_TRUE(scenes->IsLoadingScene);
    // Input goes off at once, before the first frame is run.
    EXPECT_FALSE(EventSystem::IsEnabled());
    EXPECT_EQ(scenes->OldSceneType, SceneType::Game);
    RunFrames();
    EXPECT_EQ(shown->hideStarts, 0) << "the cover closes first";

    FinishSwitch();
    EXPECT_FALSE(scenes->IsLoadingScene);
    EXPECT_TRUE(EventSystem::IsEnabled());
    EXPECT_EQ(scenes->CurrentSceneType, SceneType::LevelTestTool);
    EXPECT_EQ(scenes->CurrentScene, Ref<SceneClass>{kept});
    EXPECT_TRUE(kept->GetObject().IsActiveSelf());
    EXPECT_EQ(kept->shown, 1);
    // The old root is not kept: it is gone, and so is its entry, after the in-play routines were killed.
    EXPECT_FALSE(shown);
    EXPECT_FALSE(scenes->dicAllSceneClass.contains(SceneType::Game));
    EXPECT_FALSE(scenes->sceneChangeLoading->GetObject().IsActiveSelf());
}

TEST_F(SceneControlTest, LeavingTheGameKillsTheInPlayRoutinesBeforeTheRootsHideEnd)
{
    shown->inPlay = FreeRoutines::Start(Forever());
    // Keeps the root alive after the switch; otherwise its counters could not be read.
    shown->DontDestroyAtSceneChange = true;
    scenes->LoadScene(SceneType::LevelTestTool, SceneChangeEffect::Color);
    FinishSwitch();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->hideStarts, 1);
    EXPECT_EQ(shown->hideEnds, 1);
    EXPECT_FALSE(shown->inPlayRanAtHideEnd);
    EXPECT_FALSE(shown->GetObject().IsActiveSelf()) << "a kept root is only deactivated";

    // The way back finds the same root through its map entry, which a kept root does not lose.
    scenes->LoadScene(SceneType::Game, SceneChangeEffect::Color);
    FinishSwitch();
    EXPECT_EQ(scenes->CurrentScene, Ref<SceneClass>{shown});
    EXPECT_TRUE(shown->GetObject().IsActiveSelf());
    EXPECT_EQ(kept->hideEnds, 1);
}

TEST_F(SceneControlTest, ASwitchToTheSceneShownDoesNothing)
{
    scenes->LoadScene(SceneType::Game, SceneChangeEffect::Curtain);
    EXPECT_FALSE(scenes->IsLoadingScene);
    EXPECT_TRUE(EventSystem::IsEnabled());
    // Still None: the call returned without noting an old scene.
    EXPECT_EQ(scenes->OldSceneType, SceneType::None);
    EXPECT_FALSE(scenes->sceneChangeLoading->GetObject().IsActiveSelf());
}

TEST_F(SceneControlTest, AClearColourClosesAnOpaqueBlackCover)
{
    scenes->LoadScene(SceneType::LevelTestTool, SceneChangeEffect::Color, {0.f, 0.f, 0.f, 0.f});
    // Falls between 0.6 s, when the cover has closed, and about 1.4 s, when it is open again, so
    // the panel is seen closed.
    RunSeconds(0.7f);
    const Ref<GameObject> panel = scenes->sceneChangeLoading->ObjectPanels[0];
    // Only the alpha changes, from 0 to 1; a clear cover would let the exchange of roots be seen.
    EXPECT_EQ(panel->GetComponentInChildren<Image>()->GetColor(), (Color{0.f, 0.f, 0.f, 1.f}));
}

TEST_F(SceneControlTest, RemovingTheCurrentRootGoesBackToTheOneBefore)
{
    const Ref<ProbeRoot> before = GameObject::Create("Before")->AddComponent<ProbeRoot>();
    scenes->CurrentScene = shown;
    // The history is set by hand. This root is not in the map, so the step back has to use the old
    // scene fields.
    scenes->OldScene = before;
    scenes->OldSceneType = SceneType::Lobby;
    scenes->RemoveCurrentScene();
    // No frame has been run: the removal takes effect within the call.
    EXPECT_FALSE(shown);
    EXPECT_EQ(scenes->CurrentScene, Ref<SceneClass>{before});
    EXPECT_EQ(scenes->CurrentSceneType, SceneType::Lobby);
    EXPECT_FALSE(scenes->dicAllSceneClass.contains(SceneType::Game));
}

} // namespace

namespace {

// The first scene as the game ships it, walked from the lobby into a level and back.
class SceneRoundTrip : public EngineTest {
protected:
    SceneRoundTrip()
    {
        // Saved preferences would carry state from earlier runs into this one.
        Preferences::Plain().DeleteAll();
        Preferences::Obscured().DeleteAll();
        EventSystem::Reset();
        Scenes::LoadNow("FirstLoad");
        scenes = SceneControlManager::Instance();
        // The registration fails without a server, and the title follows.
        Play(2.f);
        EXPECT_EQ(scenes->CurrentSceneType, SceneType::Title);
    }

    // With the transfers polled, as the game's own frame does.
    static void Play(float seconds)
    {
        // Unscaled time keeps moving while the game is paused; the slack keeps rounding in the
        // summed frame times from adding a frame.
        const double end = Time::UnscaledNow() + seconds - Time::kSlack;
        while (Time::UnscaledNow() < end) {
            Platform::BeginFrame();
            RunFrames();
        }
    }

    ~SceneRoundTrip() override { EventSystem::Reset(); }

    static int Loaded(std::string_view name)
    {
        // Counts root objects that bear the scene's name, so a scene loaded twice gives 2 and one
        // that is gone gives 0.
        int count = 0;
        for (const Transform* root : GameObject::Roots())
            count += root->GetObject().Name() == name ? 1 : 0;
        return count;
    }

    SceneControlManager* scenes = nullptr;
};

TEST_F(SceneRoundTrip, LeavingALevelForTheLobbyLeavesOneOfEachSceneLoaded)
{
    scenes->LoadScene(SceneType::Lobby, SceneChangeEffect::Color);
    Play(3.f);
    ASSERT_EQ(scenes->CurrentSceneType, SceneType::Lobby);
    EXPECT_EQ(Loaded("Title"), 0) << "the title goes when it is left";

    // The second visit shows what the first failed to clear away or what gets loaded again.
    for (int visit = 0; visit < 2; ++visit) {
        scenes->LoadScene(SceneType::Game, SceneChangeEffect::Curtain);
        Play(5.f);
        ASSERT_EQ(scenes->CurrentSceneType, SceneType::Game);
        EXPECT_EQ(Loaded("Game"), 1);
        EXPECT_EQ(Loaded("Lobby"), 0);
        EXPECT_EQ(Loaded("GamePool"), 1) << "loaded once, and kept";

        // The scene type stays the same here, a case in which LoadScene does nothing, so a retry
        // goes through its own call.
        scenes->ReloadGameScene();
        Play(3.f);
        EXPECT_EQ(scenes->CurrentSceneType, SceneType::Game);
        EXPECT_EQ(Loaded("Game"), 1) << "a retry replaces the level's scene";

        scenes->LoadScene(SceneType::Lobby, SceneChangeEffect::Color);
        Play(3.f);
        ASSERT_EQ(scenes->CurrentSceneType, SceneType::Lobby);
        EXPECT_EQ(Loaded("Game"), 0);
        EXPECT_EQ(Loaded("Lobby"), 1);
        EXPECT_FALSE(scenes->IsLoadingScene);
        EXPECT_TRUE(EventSystem::IsEnabled());
    }
}

} // namespace
