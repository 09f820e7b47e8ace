/*
 * Checks what the scene cover and the loading veil show, and how the curtain sounds, at chosen
 * moments of their effects. Cover routines are started on a scene control made by the fixture, and
 * the handle that comes back tells whether the routine is still running as RunSeconds moves time
 * on. The veil is called directly and reports through completions. A cover has to be closed before
 * it can fade out; otherwise opening merely hides it. One test opens an offscreen display to
 * follow the curtain's pictures as they are uploaded.
 */
#include "engine/animation/Figure.h"
#include "engine/render/Display.h"
#include "engine/render/TextureData.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "shell/scenes/SceneControlManager.h"
#include "shell/sound/SoundSFX.h"
#include "shell/ui/UIModalLoading.h"
#include "shell/ui/UISceneLoading.h"
#include "support/EngineTest.h"
#include "support/HeardSounds.h"

#include <gtest/gtest.h>

namespace {

// The cover and the veil as the first scene holds them, with their routines run by a scene control of their own.
class CoverTest : public EngineTest {
protected:
    CoverTest()
        : cover(Templates::Instantiate("SceneCover")->GetComponent<UISceneLoading>()),
          veil(Templates::Instantiate("LoadingVeil")->GetComponent<UIModalLoading>()),
          host(Make<SceneControlManager>())
    {}

    // The enum's number is the index, so the panels in the template must stand in the order of
    // SceneChangeEffect.
    Ref<GameObject> Panel(SceneChangeEffect effect) const
    {
        return cover->ObjectPanels[static_cast<std::size_t>(effect)];
    }

    // Works for panels that carry a CanvasGroup, as the colour and the paint roller do; the
    // curtain is read through its Figure's tint instead.
    float Alpha(SceneChangeEffect effect) const { return Panel(effect)->GetComponent<CanvasGroup>()->Alpha(); }

    Ref<UISceneLoading> cover;
    Ref<UIModalLoading> veil;
    Ref<SceneControlManager> host;
};

TEST_F(CoverTest, AColourCoverFadesInOverAboutHalfASecondAndOutOverMore)
{
    EXPECT_FALSE(cover->GetObject().IsActiveSelf());
    const RoutineHandle closing =
        host->StartRoutine(cover->StartSceneChangeEffect(SceneChangeEffect::Color, {0.f, 0.f, 0.f, 1.f}));
    EXPECT_TRUE(cover->GetObject().IsActiveSelf());
    EXPECT_FALSE(Panel(SceneChangeEffect::Curtain)->IsActiveSelf());
    RunSeconds(0.3f);
    // Half covered at 0.3 seconds and finished by 0.64 puts the fade at about 0.6 seconds. The
    // tolerance allows for time moving in whole frames.
    EXPECT_NEAR(Alpha(SceneChangeEffect::Color), 0.5f, 0.05f);
    EXPECT_TRUE(closing.IsRunning());
    RunSeconds(0.34f);
    EXPECT_FALSE(closing.IsRunning());
    // Compared exactly: the fade has to end on full cover, not merely close to it.
    EXPECT_EQ(Alpha(SceneChangeEffect::Color), 1.f);
    EXPECT_EQ(Panel(SceneChangeEffect::Color)->GetComponentInChildren<Image>()->GetColor(),
              (Color{0.f, 0.f, 0.f, 1.f}));

    const RoutineHandle opening = host->StartRoutine(cover->FadeOut());
    RunSeconds(0.4f);
    // The same reckoning for the way out: half at 0.4 seconds and gone by 0.84, so about 0.8
    // seconds in all.
    EXPECT_NEAR(Alpha(SceneChangeEffect::Color), 0.5f, 0.05f);
    RunSeconds(0.44f);
    EXPECT_FALSE(opening.IsRunning());
    EXPECT_FALSE(cover->GetObject().IsActiveSelf());
}

TEST_F(CoverTest, OpeningACoverThatNeverClosedOnlyHidesIt)
{
    // Shown by hand, so that the cover is active although no closing routine has readied a panel.
    cover->GetObject().SetActive(true);
    const RoutineHandle opening = host->StartRoutine(cover->FadeOut());
    // No frame has run since the start, so the routine must have ended within its first step.
    EXPECT_FALSE(opening.IsRunning());
    EXPECT_FALSE(cover->GetObject().IsActiveSelf());
    // And a cover of no look shows nothing at all.
    EXPECT_FALSE(host->StartRoutine(cover->StartSceneChangeEffect(SceneChangeEffect::None, {})).IsRunning());
    EXPECT_FALSE(cover->GetObject().IsActiveSelf());
}

TEST_F(CoverTest, TheCurtainSoundsAsItClosesAndAsItOpens)
{
    HeardSounds heard;
    const Ref<Figure> curtain = Panel(SceneChangeEffect::Curtain)->GetComponent<Figure>();
    const RoutineHandle closing = host->StartRoutine(cover->StartSceneChangeEffect(SceneChangeEffect::Curtain, {}));
    EXPECT_EQ(curtain->CurrentAnimation(), "Close");
    EXPECT_EQ(curtain->Tint().a, 0.f) << "hidden for its first frame";
    RunFrames();
    EXPECT_EQ(curtain->Tint().a, 1.f);
    RunSeconds(1.7f);
    EXPECT_FALSE(closing.IsRunning());
    // Take hands over what was heard and empties the list, so that the sound of the opening is
    // counted from zero.
    const std::vector<std::string> closed = heard.Take();
    EXPECT_EQ(closed.size(), 1u);

    const RoutineHandle opening = host->StartRoutine(cover->FadeOutForCurtain());
    EXPECT_EQ(curtain->CurrentAnimation(), "Open");
    // Checked before any frame has run: the sound belongs to the start of the opening, not to its
    // end.
    EXPECT_EQ(heard.Take().size(), 1u);
    RunSeconds(1.72f);
    EXPECT_FALSE(opening.IsRunning());
    EXPECT_FALSE(cover->GetObject().IsActiveSelf());
}

// A start window readies the curtain while it is read: the curtain's pictures are decoded on another thread and go up
// in the frames before Play, while the cover stays hidden, so that the curtain's first frames wait for none of them.
TEST_F(CoverTest, TheCurtainsPicturesGoUpAheadWhileItStaysHidden)
{
    Display::Open({.mode = DisplayMode::Offscreen});
    std::vector<Texture> pages;
    // The argument true takes in images on inactive objects, which is needed because the curtain
    // is hidden. Several images can share one page, so each page is listed once and the frame
    // limit below follows from the number of pages.
    for (const Ref<Image>& image : Panel(SceneChangeEffect::Curtain)->GetComponentsInChildren<Image>(true))
        if (const Texture& page = image->GetSprite().Page(); page && std::ranges::find(pages, page) == pages.end())
            pages.push_back(page);
    ASSERT_FALSE(pages.empty());
    const auto uploaded = [&pages] {
        return std::ranges::count_if(pages, [](const Texture& page) { return page.Data()->uploaded != nullptr; });
    };
    Display::DrawFrame();
    // Drawing a frame uploads nothing as long as the curtain is hidden and nobody has asked for
    // it.
    EXPECT_EQ(uploaded(), 0);

    cover->ReadAhead(SceneChangeEffect::Curtain);
    // Allows two frames per page and one more: three pages would get seven. Work that stalls
    // therefore fails the check below instead of looping for ever.
    for (std::size_t frame = 0; frame <= pages.size() * 2 && uploaded() < std::ssize(pages); ++frame) {
        RunFrames();
        Display::DrawFrame();
        // Waiting for the decoding makes the number of frames independent of the other thread's
        // speed. The valid() check comes first because waiting on a future without a state is
        // undefined.
        for (const Texture& page : pages)
            if (page.Data()->decoding.valid())
                page.Data()->decoding.wait();
    }
    EXPECT_EQ(uploaded(), std::ssize(pages));
    EXPECT_FALSE(cover->GetObject().IsActiveSelf());
    EXPECT_FALSE(Panel(SceneChangeEffect::Curtain)->IsActiveSelf());
    Display::Close();
}

TEST_F(CoverTest, ThePaintRollerPaintsForOneAndAHalfSeconds)
{
    const RoutineHandle closing = host->StartRoutine(cover->StartSceneChangeEffect(SceneChangeEffect::PaintRoller, {}));
    // Fully opaque at once: the roller's panel does not fade in.
    EXPECT_EQ(Alpha(SceneChangeEffect::PaintRoller), 1.f);
    RunSeconds(1.45f);
    // Still running at 1.45 seconds and done at 1.55, which encloses the one and a half seconds.
    EXPECT_TRUE(closing.IsRunning());
    RunSeconds(0.1f);
    EXPECT_FALSE(closing.IsRunning());
}

TEST_F(CoverTest, TheVeilRunsEachCompletionOnceAfterItsFade)
{
    int fadedIn = 0;
    int fadedOut = 0;
    veil->FadeIn([&] {
        // The state is already back at None when the completion is called, so the completion finds
        // the fade finished.
        EXPECT_EQ(veil->CurFadeState, UIModalLoading::FadeState::None);
        ++fadedIn;
    });
    EXPECT_TRUE(veil->GetObject().IsActiveSelf());
    EXPECT_EQ(veil->PanelObject->Alpha(), 0.f);
    RunSeconds(0.2f);
    EXPECT_EQ(fadedIn, 0);
    RunSeconds(0.3f);
    EXPECT_EQ(fadedIn, 1);
    EXPECT_EQ(veil->PanelObject->Alpha(), 1.f);

    veil->FadeOut([&] { ++fadedOut; });
    RunSeconds(0.5f);
    EXPECT_EQ(fadedOut, 1);
    EXPECT_FALSE(veil->GetObject().IsActiveSelf());
    // Half a second more, in which a completion called a second time would raise its count.
    RunSeconds(0.5f);
    EXPECT_EQ(fadedIn, 1);
    EXPECT_EQ(fadedOut, 1);
}

} // namespace
