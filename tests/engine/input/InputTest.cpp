/*
 * Queues raw events and checks how they are spread over frames. Each BeginFrame takes only as many
 * events as can be told apart, so a quick press and release are never lost in one frame. The input
 * state is static, so every test resets it first.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

TEST(Input, AFlickWithinOneFrameIsSeenPressedThenHeldAtItsEndThenReleased)
{
    Input::Reset();
    Input::QueueMouseMove({10, 10});
    Input::QueueMouseButton(MouseButton::Left, true);
    Input::QueueMouseMove({40, 10});
    Input::QueueMouseMove({90, 10});
    Input::QueueMouseButton(MouseButton::Left, false);

    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_EQ(Input::MousePosition().x, 10);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    // Both moves are merged into this frame, 90 - 10 = 80, and the release is held back for the
    // next.
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButton() && !Input::GetMouseButtonDown());
    EXPECT_EQ(Input::GetTouch(0).deltaPosition.x, 80);

    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonUp());
    // An ended touch is listed for one frame and then removed.
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST(Input, OnlyTheFirstFingerIsTheMouse)
{
    Input::Reset();
    Input::QueueTouch(7, TouchPhase::Began, {5, 5});
    Input::QueueTouch(8, TouchPhase::Began, {50, 50});
    Input::QueueTouch(8, TouchPhase::Ended, {50, 50});
    for (int frame = 0; frame < 3; ++frame) {
        Input::BeginFrame();
        EXPECT_TRUE(Input::GetMouseButton());
        EXPECT_EQ(Input::MousePosition().x, 5);
    }
    // Finger 8's start and end took the second and third frames, so it is still listed as ended.
    EXPECT_EQ(Input::TouchCount(), 2);

    // A cancelled touch must release the mouse as well, or the button would stay down.
    Input::QueueTouch(7, TouchPhase::Canceled, {5, 5});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp());
}

TEST(Input, FastTypingKeepsItsOrderAndARepeatIsNoNewPress)
{
    Input::Reset();
    Input::QueueText("ab");
    Input::QueueKey(KeyCode::Backspace, true);
    Input::QueueKey(KeyCode::Backspace, true);
    Input::QueueKey(KeyCode::Backspace, false);
    Input::QueueText("c");

    // Each frame adds "v" for a press, "<" for a repeat, "^" for a release, then its text and "|".
    // The second key-down shows as a repeat without another "v".
    std::string seen;
    while (Input::HasQueuedEvents()) {
        Input::BeginFrame();
        seen += Input::GetKeyDown(KeyCode::Backspace) ? "v" : "";
        seen += Input::GetKeyRepeat(KeyCode::Backspace) ? "<" : "";
        seen += Input::GetKeyUp(KeyCode::Backspace) ? "^" : "";
        seen += Input::TypedText() + "|";
    }
    EXPECT_EQ(seen, "ab|v<|<|^|c|");
}
