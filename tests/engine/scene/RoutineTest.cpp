/*
 * Checks when routines go on, stop and are freed. The small coroutines push numbers into a Steps
 * vector before and after a wait, so the expected vector shows both the order of the steps and the
 * ones that were not reached. Routines belong either to a Runner component, whose end stops them,
 * or to FreeRoutines. A routine runs up to its first wait as soon as it is started.
 */
#include "engine/core/Time.h"
#include "engine/routine/FreeRoutines.h"
#include "engine/scene/Probe.h"

namespace {

using RoutineTest = EngineTest;
using Steps = std::vector<int>;

class Runner final : public Component {};

// Writes -1 when the routine's frame is freed.
struct Farewell {
    // The vector is borrowed, so it has to outlive the routine's frame.
    Steps* steps;
    ~Farewell() { steps->push_back(-1); }
};

template <class Wait>
Routine Around(Wait wait, Steps* steps, int before, int after)
{
    steps->push_back(before);
    // The wait is moved because it may itself be a Routine, which is how the tests nest a child in
    // a parent.
    co_await std::move(wait);
    steps->push_back(after);
}

Routine ActMidStep(std::function<void()> act, Steps* steps)
{
    // As a local of the coroutine it is destroyed with the frame, whether the routine ends or is
    // stopped at a wait.
    const Farewell farewell{steps};
    co_await NextFrame{};
    act();
    steps->push_back(1);
    co_await NextFrame{};
    steps->push_back(2);
}

Routine Throw()
{
    co_await NextFrame{};
    throw std::runtime_error("broken");
}

TEST_F(RoutineTest, TimedWaitsLastWholeFramesAtAnyAgeOfTheGame)
{
    const auto runner = Make<Runner>();
    // Frames last 0.02 seconds and a wait is rounded up to whole ones: 0.021 takes 2 frames, 0.1
    // takes 5, and even 0 takes 1.
    for (const auto [seconds, frames] : {std::pair{0.f, 1}, {0.02f, 1}, {0.021f, 2}, {0.1f, 5}, {3.f, 150}}) {
        // Each case first ages the game by 400 seconds, so that rounding in a large clock value
        // would show as a frame too many or too few.
        RunFrames(20'000);
        Steps steps;
        const RoutineHandle routine = runner->StartRoutine(Around(Seconds{seconds}, &steps, 1, 2));
        RunFrames(frames - 1);
        EXPECT_EQ(steps, Steps{1}) << seconds;
        RunFrames();
        EXPECT_FALSE(routine.IsRunning()) << seconds;
    }
}

TEST_F(RoutineTest, OnlyUnscaledWaitsPassWhileTimeStands)
{
    Steps steps;
    Time::SetScale(0.f);
    FreeRoutines::Start(Around(Seconds{0.1f}, &steps, 1, 2));
    FreeRoutines::Start(Around(UnscaledSeconds{0.1f}, &steps, 3, 4));
    RunSeconds(1.f);
    Time::SetScale(1.f);
    // The scaled wait is still pending after a second, so its 2 is missing.
    EXPECT_EQ(steps, (Steps{1, 3, 4}));
}

TEST_F(RoutineTest, AParentGoesOnInTheFrameInWhichItsChildEnds)
{
    Steps steps;
    Make<Runner>()->StartRoutine(Around(Around(NextFrame{}, &steps, 2, 3), &steps, 1, 4));
    const RoutineHandle child = FreeRoutines::Start(Around(NextFrame{}, &steps, 5, 6));
    Make<Runner>()->StartRoutine(Around(child, &steps, 7, 8));
    RunFrames();
    // Before the frame the routines get as far as 1, 2, 5 and 7. In that one frame each child ends
    // and its parent follows at once: 3 then 4, 6 then 8.
    EXPECT_EQ(steps, (Steps{1, 2, 5, 7, 3, 4, 6, 8}));
}

TEST_F(RoutineTest, AParentIsReleasedWhenItsChildIsStopped)
{
    Steps steps;
    const auto doomed = Make<Runner>();
    // The child is started while the arguments are evaluated, so its 1 comes before the parent's
    // 3.
    Make<Runner>()->StartRoutine(Around(doomed->StartRoutine(Around(Seconds{9.f}, &steps, 1, 2)), &steps, 3, 4));
    DestroyNow(doomed);
    RunFrames();
    // The child's 2 is missing as it was stopped, but the parent still goes on to 4 instead of
    // waiting forever.
    EXPECT_EQ(steps, (Steps{1, 3, 4}));
}

TEST_F(RoutineTest, ARoutineThatStopsItselfFinishesItsStepAndIsThenFreed)
{
    const std::vector<std::function<void(Runner&)>> ways{
        [](Runner& runner) { runner.StopAllRoutines(); },
        [](Runner& runner) { runner.GetObject().SetActive(false); },
        [](Runner& runner) { DestroyNow(runner.GetObject()); },
    };
    for (const auto& stop : ways) {
        Steps steps;
        const auto runner = Make<Runner>();
        runner->StartRoutine(Around(ActMidStep([&] { stop(*runner); }, &steps), &steps, 0, 3));
        RunFrames(3);
        // The step that stops its own routine still writes 1, and -1 follows it, so the frame is
        // not freed under running code. The 2 and the parent's 3 are not reached.
        EXPECT_EQ(steps, (Steps{0, 1, -1}));
    }
}

TEST_F(RoutineTest, KillAllEndsFreeRoutinesAndDelayedCallsEvenFromInside)
{
    Steps steps;
    // KillAll is called from a free routine while the free routines are being stepped.
    FreeRoutines::Start(ActMidStep(&FreeRoutines::KillAll, &steps));
    FreeRoutines::CallAfter(0.02f, [&] { steps.push_back(9); });
    Make<Runner>()->StartRoutine(Around(Seconds{0.1f}, &steps, 0, 5));
    RunSeconds(1.f);
    // The delayed call's 9 is missing, while the runner's own routine is untouched and writes 5.
    EXPECT_EQ(steps, (Steps{0, 1, -1, 5}));
}

TEST_F(RoutineTest, AChildsExceptionEndsItsParentAndIsLoggedOnce)
{
    Steps steps;
    const RoutineHandle parent = Make<Runner>()->StartRoutine(Around(Throw(), &steps, 1, 2));
    RunFrames(2);
    EXPECT_FALSE(parent.IsRunning());
    EXPECT_EQ(steps, Steps{1});
    // The exception passes through two routines, yet there must be one log entry for it.
    EXPECT_THAT(TakeExceptions(), testing::ElementsAre("broken"));
}

} // namespace
