/*
 * Keeps started routines as tasks and resumes them one by one. Start runs the first step at once;
 * Run then resumes what IsDue finds ready, and RunEndOfFrame resumes the end-of-frame waits and
 * recycles ended tasks. Ended tasks stay listed until then, so indices hold while a step starts or
 * stops others.
 */
#include "engine/routine/Scheduler.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentType.h"

Scheduler& Scheduler::Owned()
{
    static auto* const scheduler = new Scheduler;
    return *scheduler;
}

Scheduler& Scheduler::Free()
{
    static auto* const scheduler = new Scheduler;
    return *scheduler;
}

RoutineHandle Scheduler::Start(Routine routine, Component* owner)
{
    if (!routine.coroutine)
        return {};
    if (spare.empty())
        spare.push_back(new RoutineTask);
    RoutineTask& task = *tasks.emplace_back(spare.back());
    spare.pop_back();

    static std::uint64_t lastSerial = 0;
    routine.coroutine.promise().task = &task;
    const Routine::Coroutine first = routine.coroutine;
    // Resets the flags left by an earlier run; the new serial makes handles to that run stale.
    task = {.root = std::move(routine), .innermost = first, .owner = owner, .serial = ++lastSerial};
    if (owner)
        ++owner->routineCount;

    const RoutineHandle handle{&task, task.serial};
    Resume(task);
    return handle;
}

void Scheduler::StopAllOf(const Component* owner)
{
    // By index, here and below: a routine's step or its destructors may start further routines.
    for (std::size_t i = 0, count = tasks.size(); i < count; ++i)
        if (tasks[i]->owner == owner)
            Stop(*tasks[i]);
}

void Scheduler::Stop(RoutineTask& task)
{
    End(task);
    // A coroutine that is executing must not be destroyed; Resume calls Stop again once the step
    // has returned.
    if (!task.executing)
        task.root = {};
}

void Scheduler::Run()
{
    for (std::size_t i = 0, count = tasks.size(); i < count; ++i)
        if (!tasks[i]->ended && IsDue(*tasks[i]))
            Resume(*tasks[i]);
}

void Scheduler::RunEndOfFrame()
{
    for (std::size_t i = 0, count = tasks.size(); i < count; ++i)
        if (!tasks[i]->ended && tasks[i]->wait == RoutineTask::Wait::EndOfFrame)
            Resume(*tasks[i]);
    Recycle();
}

bool Scheduler::IsDue(const RoutineTask& task)
{
    // Seconds{0} awaited in frame 10 has its deadline met at once, but 10 > 10 is false, so it
    // resumes in frame 11.
    const bool framePassed = Time::FrameCount() > task.waitingSince;
    switch (task.wait) {
    case RoutineTask::Wait::Frame: return framePassed;
    case RoutineTask::Wait::Seconds: return framePassed && Time::Now() + Time::kSlack >= task.deadline;
    case RoutineTask::Wait::UnscaledSeconds: return framePassed && Time::UnscaledNow() + Time::kSlack >= task.deadline;
    case RoutineTask::Wait::Polled: return task.polled.isDone(task.polled.token);
    case RoutineTask::Wait::Task: return !task.awaited.IsRunning();
    case RoutineTask::Wait::EndOfFrame: break;
    }
    return false;
}

void Scheduler::Resume(RoutineTask& task)
{
    // Read before the step, since stopping the task clears its owner.
    const std::string_view where = task.owner ? task.owner->Type().name : "a free routine";
    task.executing = true;
    task.innermost.resume();
    task.executing = false;

    const bool finished = task.root.coroutine.done();
    if (!finished && !task.ended)
        return;
    // A child that threw after its task was stopped never got to hand the exception up.
    const std::exception_ptr error = task.innermost.promise().error;
    // Destroys the frames with their promises, which is why the error was copied first.
    Stop(task);
    if (error)
        Log::Guard(where, [&] { std::rethrow_exception(error); });
    // Waiters of a finished routine go on at once, in either scheduler. Those of a stopped one
    // wait until IsDue sees that it no longer runs.
    if (finished && task.hasWaiters) {
        Owned().ResumeWaitersOf(task);
        Free().ResumeWaitersOf(task);
    }
}

void Scheduler::End(RoutineTask& task)
{
    task.ended = true;
    // The owner is cleared as the count drops, so a second End does not count twice.
    if (task.owner)
        --std::exchange(task.owner, nullptr)->routineCount;
}

void Scheduler::ResumeWaitersOf(const RoutineTask& finished)
{
    for (std::size_t i = 0, count = tasks.size(); i < count; ++i) {
        RoutineTask& task = *tasks[i];
        // wait keeps its old value while a task executes, so executing is tested too; resuming a
        // running coroutine is undefined.
        if (!task.ended && !task.executing && task.wait == RoutineTask::Wait::Task &&
            task.awaited.serial == finished.serial)
            Resume(task);
    }
}

void Scheduler::Recycle()
{
    for (RoutineTask* task : tasks)
        if (task->ended)
            spare.push_back(task);
    std::erase_if(tasks, [](const RoutineTask* task) { return task->ended; });
}
