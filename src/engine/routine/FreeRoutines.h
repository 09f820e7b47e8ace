#pragma once

#include "engine/routine/Routine.h"

#include <functional>

// The second scheduler. Its routines have no owner: they go on when the object that started them is pooled or
// destroyed, so they reach it through a Ref and test that after every wait.
class FreeRoutines final {
public:
    static RoutineHandle Start(Routine routine);
    static RoutineHandle CallAfter(float seconds, std::function<void()> call);
    static void KillAll();
};
