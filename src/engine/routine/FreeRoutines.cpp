/*
 * Starts routines with a null owner on the scheduler that Scheduler::Free returns; KillAll stops
 * them by that same null, and CallAfter wraps its callback in a routine that waits first.
 */
#include "engine/routine/FreeRoutines.h"

#include "engine/routine/Scheduler.h"

namespace {

Routine WaitAndCall(float seconds, std::function<void()> call)
{
    co_await Seconds{seconds};
    call();
}

} // namespace

RoutineHandle FreeRoutines::Start(Routine routine)
{
    return Scheduler::Free().Start(std::move(routine), nullptr);
}

RoutineHandle FreeRoutines::CallAfter(float seconds, std::function<void()> call)
{
    return Start(WaitAndCall(seconds, std::move(call)));
}

void FreeRoutines::KillAll()
{
    Scheduler::Free().StopAllOf(nullptr);
}
