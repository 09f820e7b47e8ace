/*
 * Holds the suspend and resume side of routines. Awaiting another routine passes control straight
 * to it and back when it ends, with innermost kept at the routine to resume next. The other awaits
 * only record in the task what they wait for, and control returns to the Scheduler.
 */
#include "engine/routine/Routine.h"

#include "engine/core/Time.h"
#include "engine/routine/Scheduler.h"

namespace {

RoutineTask& BeginWait(Routine::Coroutine routine, RoutineTask::Wait wait)
{
    RoutineTask& task = *routine.promise().task;
    task.wait = wait;
    task.waitingSince = Time::FrameCount();
    return task;
}

} // namespace

std::coroutine_handle<> Routine::ReturnToParent::await_suspend(Coroutine finished) const noexcept
{
    const promise_type& promise = finished.promise();
    // A root has no parent to return to, and the parent of a stopped task must not go on; the
    // no-op hands control back to Scheduler::Resume.
    if (!promise.parent || promise.task->ended)
        return std::noop_coroutine();
    return promise.task->innermost = promise.parent;
}

std::coroutine_handle<> Routine::await_suspend(Coroutine parent) const
{
    RoutineTask* const task = parent.promise().task;
    // A routine can stop its own task and then await; the child is not started.
    if (task->ended)
        return std::noop_coroutine();
    coroutine.promise().task = task;
    coroutine.promise().parent = parent;
    return task->innermost = coroutine;
}

void Routine::await_resume() const
{
    // The child's exception comes out at the parent's co_await, where it can be caught.
    if (coroutine && coroutine.promise().error)
        std::rethrow_exception(coroutine.promise().error);
}

void NextFrame::await_suspend(Routine::Coroutine routine) const
{
    BeginWait(routine, RoutineTask::Wait::Frame);
}

void EndOfFrame::await_suspend(Routine::Coroutine routine) const
{
    BeginWait(routine, RoutineTask::Wait::EndOfFrame);
}

void Seconds::await_suspend(Routine::Coroutine routine) const
{
    BeginWait(routine, RoutineTask::Wait::Seconds).deadline = Time::Now() + seconds;
}

void UnscaledSeconds::await_suspend(Routine::Coroutine routine) const
{
    BeginWait(routine, RoutineTask::Wait::UnscaledSeconds).deadline = Time::UnscaledNow() + seconds;
}

void PolledWait::await_suspend(Routine::Coroutine routine) const
{
    BeginWait(routine, RoutineTask::Wait::Polled).polled = *this;
}

bool RoutineHandle::IsRunning() const
{
    return task && task->serial == serial && !task->ended;
}

void RoutineHandle::Stop() const
{
    if (IsRunning())
        Scheduler::Stop(*task);
}

void RoutineHandle::await_suspend(Routine::Coroutine routine) const
{
    // task is not null here, as await_ready lets only a running one get this far.
    task->hasWaiters = true;
    BeginWait(routine, RoutineTask::Wait::Task).awaited = *this;
}
