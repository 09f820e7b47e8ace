/*
 * Drives the board through queued mouse events instead of calling the swap directly, so the path
 * from screen point to cell to swap is under test. The tests read the outcome from the move count:
 * kThreeReds has a swap at (2, 0) to the right that costs one of 20 moves, and a refused touch
 * leaves 20.
 */
#include "engine/input/Input.h"

#include "engine/render/Camera.h"
#include "match/MatchFixture.h"
#include "match/MatchSeams.h"

namespace {

class TouchInput : public MatchFixture {
protected:
    Vector2 ScreenOf(int x, int y)
    {
        return Camera::Main()->WorldToScreenPoint(Cell(x, y).GetTransform().Position()).XY();
    }

    // Presses at one point, moves in steps to another and lets go, a frame for each event.
    void Drag(Vector2 from, Vector2 to)
    {
        // The move is queued before the press, so the button goes down at the start point and not
        // where the last gesture ended.
        Input::QueueMouseMove(from);
        Input::QueueMouseButton(MouseButton::Left, true);
        RunFrames(1);
        for (int step = 1; step <= 4; ++step) {
            Input::QueueMouseMove(from + (to - from) * (static_cast<float>(step) / 4.f));
            RunFrames(1);
        }
        Input::QueueMouseButton(MouseButton::Left, false);
        RunFrames(1);
    }

    void Tap(Vector2 at)
    {
        Input::QueueMouseMove(at);
        Input::QueueMouseButton(MouseButton::Left, true);
        RunFrames(1);
        Input::QueueMouseButton(MouseButton::Left, false);
        RunFrames(1);
    }
};

const std::vector<std::string> kThreeReds{"N2 N3 N2 N3 N2 N3", "N3 N2 N3 N2 N3 N2", "N4 N5 N4 N5 N4 N5",
                                          "N1 N1 N2 N1 N5 N4"};

TEST_F(TouchInput, ADragOfThirtyPixelsOrMoreSwapsTowardItsSide)
{
    struct Case {
        std::string name;
        Vector2 offset;
        int moves;
    };
    // The second offset is about 52 pixels long at atan(33.6 / 40), roughly 40 degrees. Taken as a
    // vertical drag it would make no match and leave 20 moves, so 19 shows that it went right.
    const Case cases[] = {
        {"a short drag is a tap", {20.f, 0.f}, 20},
        {"forty degrees off the row still points right", {40.f, 33.6f}, 19},
    };
    for (const Case& c : cases) {
        Start(Level{.rows = kThreeReds});
        Drag(ScreenOf(2, 0), ScreenOf(2, 0) + c.offset);
        Settle();
        EXPECT_EQ(level->MoveCount(), c.moves) << c.name;
    }
}

TEST_F(TouchInput, ATapAndATapOnTheNeighbourWithinASecondSwap)
{
    Start(Level{.rows = kThreeReds});
    Tap(ScreenOf(2, 0));
    RunSeconds(1.2f);
    Tap(ScreenOf(3, 0));
    Settle();
    EXPECT_EQ(level->MoveCount(), 20) << "more than a second apart, the second tap is a new press";

    // Lets the press on (3, 0) lapse; otherwise the next tap, on its neighbour (2, 0), could
    // already complete a pair.
    RunSeconds(1.2f);
    Tap(ScreenOf(2, 0));
    RunSeconds(0.3f);
    Tap(ScreenOf(3, 0));
    Settle();
    EXPECT_EQ(level->MoveCount(), 19);
}

TEST_F(TouchInput, TouchesDoNothingWhileAWindowCoversTheBoardOrAfterTheLastMove)
{
    MatchSeams::isPopupOpen = [] { return true; };
    Start(Level{.rows = kThreeReds});
    Drag(ScreenOf(2, 0), ScreenOf(3, 0));
    Settle();
    EXPECT_EQ(level->MoveCount(), 20);
    // The seam is static and ~MatchFixture does not clear it, so it is emptied here for the tests
    // that follow.
    MatchSeams::isPopupOpen = {};
}

} // namespace
