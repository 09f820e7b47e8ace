/*
 * Drives the UI manager with frames, key strokes and pauses, and reads back what became of the
 * currency bar, the object menu, the character figures and the session times. The fixture builds
 * the manager and its bar as one tree and runs frames before a test looks at them. The scene type,
 * the clock, the preferences and the country lists are shared by the whole process, so tests set
 * them before the call that reads them. The country list check needs no fixture, as it calls a
 * static function.
 */
#include "shell/ui/UIManager.h"

#include "app/Application.h"
#include "engine/animation/Figure.h"
#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resources/Templates.h"
#include "engine/scene/Frame.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "meta/build/EpisodeSelectObjectMenu.h"
#include "meta/lobby/BuildUpManager.h"
#include "platform/Preferences.h"
#include "platform/Social.h"
#include "playerdata/PlayerDataManager.h"
#include "playerdata/tables/ServerDataTable.h"
#include "services/ads/AdNetworkManager.h"
#include "services/analytics/AppEventManager.h"
#include "shell/scenes/SceneControlManager.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

// The UI manager with the real currency bar, as the first scene holds it.
class UIManagerTest : public EngineTest {
protected:
    UIManagerTest()
    {
        // Key state is global and is cleared here and in the destructor, so that a key still held
        // in one test does not reach the next.
        Input::Reset();
        Preferences::Plain().DeleteAll();
        // The fields name their objects by path below this entity, so "Bar/BarCamera" holds only
        // as long as the child is called Bar.
        ui = Build(R"({"name": "UI", "components": {"UIManager": {
                         "ObjCoinCurrencyPanel": "Bar", "CoinCurrencyCamera": "Bar/BarCamera"}},
                       "children": [{"name": "Bar", "base": "CurrencyBar"}]})")
                 ->GetComponent<UIManager>();
        // What slides is the strip inside the bar's canvas, so positions are read from it and not
        // from the panel around it.
        strip = ui->ObjCoinCurrencyPanel->GetTransform().Find("Canvas/Bar")->GetObject().GetComponent<RectTransform>();
        RunFrames();
    }

    ~UIManagerTest() override { Input::Reset(); }

    // Down and up are queued for separate frames, so every call is one whole stroke and the next
    // call counts as a new press.
    static void PressBack()
    {
        Input::QueueKey(KeyCode::Escape, true);
        RunFrames();
        Input::QueueKey(KeyCode::Escape, false);
        RunFrames();
    }

    Ref<UIManager> ui;
    Ref<RectTransform> strip;
};

TEST_F(UIManagerTest, TheBarSlidesInOverOrUnderTheWindowsAndOutAgain)
{
    EXPECT_EQ(strip->AnchoredPosition().y, UIManager::kBarHiddenY) << "hidden at the start, at once";
    EXPECT_FALSE(ui->IsActiveCoinCurrencyMenuLayer());

    ui->SetCoinCurrencyMenuLayer(true);
    EXPECT_TRUE(ui->IsCoinCurrencyMenuLayerOverPopup());
    RunSeconds(0.25f);
    // On the way after a quarter of a second: the hidden place is the higher one, so the bar comes
    // down from above and rests by 0.55 seconds.
    EXPECT_GT(strip->AnchoredPosition().y, UIManager::kBarShownY);
    RunSeconds(0.3f);
    EXPECT_EQ(strip->AnchoredPosition().y, UIManager::kBarShownY);

    // Asking again with false leaves the bar shown but puts it under the popups, with its camera
    // back at the ordinary depth.
    ui->SetCoinCurrencyMenuLayer(false);
    EXPECT_FALSE(ui->IsCoinCurrencyMenuLayerOverPopup());
    EXPECT_EQ(ui->CoinCurrencyCamera->depth, static_cast<float>(UIManager::kBarDepth));

    ui->HideCoinCurrencyMenuLayer(true);
    RunSeconds(0.55f);
    EXPECT_EQ(strip->AnchoredPosition().y, UIManager::kBarHiddenY);
    EXPECT_FALSE(ui->IsActiveCoinCurrencyMenuLayer());
}

TEST_F(UIManagerTest, TheEditorKeepsTheBarAway)
{
    // Having come from the map tool is enough: the request to show the bar is then without effect.
    SceneControlManager::Instance()->OldSceneType = SceneType::MapTool;
    ui->SetCoinCurrencyMenuLayer(false);
    // Longer than the 0.55 seconds in which the bar slides in elsewhere, so a bar that had been
    // let in would have arrived.
    RunSeconds(0.6f);
    EXPECT_EQ(strip->AnchoredPosition().y, UIManager::kBarHiddenY);
    // The scene control is a singleton, so the mark of the editor is taken back by hand.
    SceneControlManager::Instance()->OldSceneType = SceneType::None;
}

TEST_F(UIManagerTest, InTheLobbyTheBackKeyFirstClosesTheObjectMenuThenQuits)
{
    SceneControlManager::Instance()->CurrentSceneType = SceneType::Lobby;
    KXBuildUp::BuildUpManager* const room = KXBuildUp::BuildUpManager::Instance();
    // The menu is made here and marked as shown by hand, so the back key has something to close
    // without a real episode being loaded.
    room->episodeSelectObjectMenu = Make<KXBuildUp::UIEpisodeSelectObjectMenu>();
    auto& menu = *room->episodeSelectObjectMenu;
    menu.isShow = true;

    ui->ShowLoading();
    PressBack();
    EXPECT_TRUE(menu.isShow) << "the veil swallows the back key";
    ui->HideLoading();

    // Back goes to the topmost thing only: first the veil swallows it, then one press closes the
    // menu, and only a further press asks to quit.
    PressBack();
    EXPECT_FALSE(menu.isShow);
    EXPECT_FALSE(Application::IsQuitRequested());
    PressBack();
    EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(UIManagerTest, AMainCharacterComesFromThePoolWithItsExpression)
{
    // Asked before the pool exists, to show that the call then returns an empty reference. The
    // pool is created only afterwards for the same reason.
    EXPECT_FALSE(ui->SetMainChar(1, {}, "HAPPY", 2)) << "no character pool, no character";

    Templates::Instantiate("CharPool");
    const Ref<GameObject> window = Build(R"({"name": "Window", "components": {"RectTransform": {}},
                                             "children": [{"name": "Title", "components": {"RectTransform": {}}}]})");
    struct Case {
        int charNo;
        const char* expression;
        int animationNo;
        const char* animation;
    };
    // The expression picks the pose and the number is added with two digits: HAPPY with 2 plays
    // Smile02, NORMAL with 3 plays Idle03. An empty expression and STATIC both play Normal,
    // without a number.
    for (const Case& row :
         {Case{1, "HAPPY", 2, "Smile02"}, Case{2, "NORMAL", 3, "Idle03"}, Case{1, "AMAZING", 1, "Surprised01"},
          Case{2, "", 0, "Normal"}, Case{1, "STATIC", 0, "Normal"}}) {
        const Ref<Transform> placed =
            ui->SetMainChar(row.charNo, window->GetTransform(), row.expression, row.animationNo);
        ASSERT_TRUE(placed) << row.expression;
        EXPECT_EQ(placed->Parent(), &window->GetTransform());
        // The window already has its Title child, so standing at the front shows that the
        // character was put before it and not added at the end.
        EXPECT_EQ(window->GetTransform().Children().front(), placed.Get()) << "first, behind the window's words";
        EXPECT_EQ(placed->GetObject().GetComponent<RectTransform>()->AnchoredPosition(), (Vector2{0.f, 0.f}));
        EXPECT_EQ(placed->GetObject().GetComponent<Figure>()->CurrentAnimation(), row.animation) << row.expression;
    }

    // A random pose of the right kind when none is named, and no change for an unknown expression.
    const Ref<Figure> figure =
        ui->SetMainChar(1, window->GetTransform(), "AMAZING", 0)->GetObject().GetComponent<Figure>();
    EXPECT_TRUE(figure->CurrentAnimation() == "Surprised01" || figure->CurrentAnimation() == "Surprised02");
    // Copied into a string of its own, so that the comparison holds the old name even if the next
    // call changes the figure.
    const std::string before{figure->CurrentAnimation()};
    ui->SetMainCharAnimation(1, figure, "SLEEPY", 1);
    EXPECT_EQ(figure->CurrentAnimation(), before);
}

// One row of the pause test: the minutes spent away, and whether the return counts as a new
// session.
struct Away {
    double minutes;
    bool counted;
};

class UIManagerPause : public UIManagerTest, public testing::WithParamInterface<Away> {};

TEST_P(UIManagerPause, AResumeAfterTheSessionTimeCountsANewSession)
{
    Clock::UseVirtual({2026, 3, 10, 12, 0, 0});
    const Social::Recording recording;
    AppEventManager::Instance();
    RunFrames();
    // The clock is moved between pause and resume, so the whole time away lies inside the pause.
    // Advance takes seconds, hence the factor 60: ten minutes are 600.
    Frame::Pause(true);
    EXPECT_TRUE(ui->IsAppPause);
    Clock::Advance(GetParam().minutes * 60);
    Frame::Pause(false);
    EXPECT_FALSE(ui->IsAppPause);

    const auto starts =
        std::ranges::count(recording.Events(), std::string{"PLAYER_SESSION_START_M"}, &SocialEvent::name);
    EXPECT_EQ(starts, GetParam().counted ? 1 : 0);
    // A session end is stored only if the pause was long enough to end one; a session start is
    // there in either case.
    EXPECT_EQ(PlayerDataManager::GetSessionEndDateTimeString().empty(), !GetParam().counted);
    EXPECT_FALSE(PlayerDataManager::GetSessionStartDateTimeString().empty());
    Clock::UseReal();
}

// Ten minutes exactly already count, so the limit itself belongs to a new session. Five minutes do
// not.
INSTANTIATE_TEST_SUITE_P(UIManagerTest, UIManagerPause,
                         testing::Values(Away{5., false}, Away{10., true}, Away{190., true}));

TEST_F(UIManagerTest, TheStoredCountryDecidesTheLowTierAdvertisementRules)
{
    ServerDataTable& options = *ServerDataTable::Instance();
    // US stands only in the second list, so its false below shows that the low tier follows the
    // first one alone.
    options.LowTierCountryList = "IN, ID";
    options.KXCrossPromotionExceptionCountryList = "IN, ID, US";
    AdNetworkManager& ads = *AdNetworkManager::Instance();
    // The order takes the flag from true to false and back to true, so a flag that was set once
    // and never cleared would be caught.
    for (const auto& [code, lowTier] : {std::pair{"ID", true}, std::pair{"US", false}, std::pair{"IN", true}}) {
        // The stored code has to be written before the check, which reads it anew each time.
        Preferences::Obscured().SetString("CountryCode", code);
        ui->CheckCountryCode();
        EXPECT_EQ(ads.LowTierInterstitialCountryAD, lowTier) << code;
    }
    Preferences::Obscured().DeleteAll();
}

TEST(UIManagerCountry, ListsMatchWholeCodesExactly)
{
    struct Case {
        const char* code;
        const char* list;
        bool contained;
    };
    // Codes are compared whole and with their case: "K" does not match inside "KR", nor "jp" for
    // "JP". Spaces around an entry are ignored, and an empty code is not contained even in an
    // empty list.
    for (const Case& row :
         {Case{"KR", "KR, JP", true}, Case{"JP", "KR, JP", true}, Case{"jp", "KR, JP", false},
          Case{"K", "KR, JP", false}, Case{"KR", "", false}, Case{"", "", false}, Case{"US", " US ", true}})
        EXPECT_EQ(UIManager::ContainsCountryList(row.code, row.list), row.contained)
            << "'" << row.code << "' in '" << row.list << "'";
}

} // namespace
