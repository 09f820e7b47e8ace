/*
 * Checks which object a pointer hits and which events follow from it, by sending presses, moves
 * and releases through the fixture or by asking EventSystem::Raycast directly. Clicks are tallied
 * in a counter and trigger events in a list of words, so a test can compare both the number and
 * the order of what arrived. Listeners are registered with the canvas, so Show has to run before
 * they are added.
 */
#include "InterfaceTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"

namespace {

using testing::ElementsAre;

class Pointers : public InterfaceTest {
protected:
    void CountClicks(std::string_view path)
    {
        Get<Button>(path)->onClick.AddListener(canvas, [this] { ++clicks; });
    }

    void Listen(std::string_view path, EventTriggerType on, const std::string& word)
    {
        Get<EventTrigger>(path)->AddListener(on,
                                             {canvas, [this, word](const PointerEvent&) { heard.push_back(word); }});
    }

    int clicks = 0;
    std::vector<std::string> heard;
};

constexpr const char* kButton = R"({"name": "Ok", "base": "GreenButton"})";

TEST_F(Pointers, AClickIsAPressAndAReleaseOnOneLiveButton)
{
    Show(kButton);
    CountClicks("Ok");
    // Neither half is enough: the first drag presses on the button and lets go outside, the second
    // does the reverse.
    Drag({0, 0}, {400, 0});
    Drag({400, 0}, {0, 0});
    EXPECT_EQ(clicks, 0);

    Press({0, 0});
    EXPECT_EQ(Get<Button>("Ok")->State(), SelectionState::Pressed);
    // The pointer may wander during a press; 60 units aside is still on the button, so the release
    // counts.
    MoveTo({60, 0});
    Release();
    EXPECT_EQ(clicks, 1);

    canvas->AddComponent<CanvasGroup>()->SetInteractable(false);
    // No frame runs in between, so the state must follow the group at once.
    EXPECT_EQ(Get<Button>("Ok")->State(), SelectionState::Disabled);
    Click({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pointers, TheTopmostVisibleGraphicTakesTheHit)
{
    Show(R"({"name": "Raised", "base": "Panel", "position": [300, 0], "with": {"size": 100},
             "components": {"Canvas": {"sortingOrder": 1}}},
            {"name": "Low", "base": "Panel", "with": {"size": 1000}},
            {"name": "Window", "components": {"RectTransform": {"sizeDelta": 100}, "Mask": {}},
             "children": [{"name": "Clipped", "base": "Panel"}]},
            {"name": "Ghost", "base": "Panel", "components": {"CanvasGroup": {"blocksRaycasts": false}}},
            {"name": "Shrunk", "base": "Panel", "scale": 0})");
    // Raycast takes screen pixels, not layout units: (640, 360) is the middle. Ghost and Shrunk
    // come later in the order but must let the hit through to Clipped.
    EXPECT_EQ(EventSystem::Raycast({640, 360})->Name(), "Clipped");
    // This is 100 units right of the middle, outside the mask that reaches only to 50, so the
    // clipped part of the panel must not catch it.
    EXPECT_EQ(EventSystem::Raycast({740, 360})->Name(), "Low");
    // Raised is the first sibling, but the sorting order of its own canvas puts it above Low.
    EXPECT_EQ(EventSystem::Raycast({940, 360})->Name(), "Raised");
    EXPECT_FALSE(EventSystem::Raycast({10, 10}));
}

TEST_F(Pointers, ACanvasStaysUnderThePointerWhenItsCameraMovesAndZooms)
{
    Show(R"({"name": "Ok", "base": "GreenButton", "position": [500, 300]})");
    CountClicks("Ok");
    const auto camera = Make<Camera>();
    Get<Canvas>(".")->SetWorldCamera(camera);
    camera->SetOrthographicSize(90.f);
    camera->GetTransform().SetPosition({2000, -700});
    Screen::SetSize(1000, 800);
    RunFrames();
    // The click is aimed by layout position alone, so it lands only if the canvas has followed the
    // camera's place, zoom and new screen shape.
    Click({500, 300});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pointers, SwitchingOffNestsAndEndsAPressWithoutAClick)
{
    Show(kButton);
    CountClicks("Ok");
    Press({0, 0});
    EventSystem::Disable();
    EventSystem::Disable();
    Release();
    EXPECT_NE(Get<Button>("Ok")->State(), SelectionState::Pressed);
    // Two calls to Disable need two to Enable, so after this one the click below still does
    // nothing.
    EventSystem::Enable();
    Click({0, 0});
    EXPECT_EQ(clicks, 0);

    EventSystem::Enable();
    // A surplus Enable is not saved up: the single Disable further down must switch events off
    // again.
    EventSystem::Enable();
    Click({0, 0});
    EXPECT_EQ(clicks, 1);
    EventSystem::Disable();
    EXPECT_FALSE(EventSystem::IsEnabled());
}

TEST_F(Pointers, AWindowMayBeDestroyedByItsOwnButton)
{
    Show(kButton);
    // The listener destroys the button and the canvas while the click is still being delivered, so
    // the dispatch must not touch them afterwards. The second click then meets an empty place.
    Get<Button>("Ok")->onClick.AddListener(canvas, [this] { DestroyNow(canvas); });
    Click({0, 0});
    Click({5, 0});
    EXPECT_FALSE(canvas);
}

TEST_F(Pointers, ADragEndsInADropOnWhatLiesBelow)
{
    Show(R"({"name": "From", "base": "Panel", "with": {"size": 100}, "components": {"EventTrigger": {}}},
            {"name": "To", "base": "Panel", "position": [200, 0], "with": {"size": 100},
             "components": {"EventTrigger": {}}})");
    using enum EventTriggerType;
    Listen("From", PointerDown, "down");
    Listen("From", PointerUp, "up");
    Listen("From", PointerClick, "click");
    Listen("From", PointerExit, "exit");
    Listen("From", BeginDrag, "begin");
    Listen("From", EventTriggerType::Drag, "drag");
    Listen("From", EndDrag, "end");
    Listen("To", PointerEnter, "enter");
    Listen("To", Drop, "drop");
    // The qualifier is needed because `using enum` brings in an enumerator called Drag that hides
    // the fixture's method. A single step jumps straight onto To, so exit and enter come before
    // the drag begins, and no click follows.
    InterfaceTest::Drag({0, 0}, {200, 0}, 1);
    EXPECT_THAT(heard, ElementsAre("down", "exit", "enter", "begin", "drag", "up", "drop", "end"));
}

TEST_F(Pointers, ASpriteWithATriggerIsHitWhereItIsOpaqueAndUncovered)
{
    Make<Camera>();
    const auto ball = Build(R"({"scale": 4, "components": {"SpriteRenderer": {"sprite": "ui/circle"},
                                "EventTrigger": {}}})");
    Show(kButton);
    // 100 pixels from the middle is still on the circle, while the next point, 120 off on both
    // axes and so about 170 away, hits nothing.
    EXPECT_EQ(EventSystem::Raycast({640, 460}), ball);
    EXPECT_FALSE(EventSystem::Raycast({760, 480}));
    EXPECT_EQ(EventSystem::Raycast({640, 360})->Name(), "Ok");
}

} // namespace
