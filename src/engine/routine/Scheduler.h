#pragma once

#include "engine/routine/Routine.h"

#include <vector>

class Component;

// One started routine, with the chain of routines that it awaits. Tasks are reused and never freed, so that a handle
// can always look at one; the serial tells whether it is still the same run.
struct RoutineTask {
    enum class Wait { Frame, EndOfFrame, Seconds, UnscaledSeconds, Polled, Task };

    Routine root;
    Routine::Coroutine innermost;
    Component* owner = nullptr;
    std::uint64_t serial = 0;

    Wait wait = Wait::Frame;
    std::int64_t waitingSince = 0;
    double deadline = 0.;
    PolledWait polled;
    RoutineHandle awaited;

    bool executing = false;
    bool ended = false;
    bool hasWaiters = false;
};

// Resumes routines in the order of their starts. There are two: one for the routines of components, and the one
// behind FreeRoutines. Only the engine uses this class.
class Scheduler final {
public:
    static Scheduler& Owned();
    static Scheduler& Free();

    RoutineHandle Start(Routine routine, Component* owner);
    // Null stops the routines that have no owner.
    void StopAllOf(const Component* owner);
    static void Stop(RoutineTask& task);

    void Run();
    void RunEndOfFrame();

private:
    static bool IsDue(const RoutineTask& task);
    static void Resume(RoutineTask& task);
    static void End(RoutineTask& task);
    void ResumeWaitersOf(const RoutineTask& finished);
    void Recycle();

    std::vector<RoutineTask*> tasks;
    std::vector<RoutineTask*> spare;
};
