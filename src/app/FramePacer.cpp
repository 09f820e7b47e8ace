#include "app/FramePacer.h"

#include <algorithm>
#include <thread>
#include <utility>

float FramePacer::BeginFrame()
{
    const Steady::time_point previous = std::exchange(frameStart, Steady::now());
    return std::chrono::duration<float>(frameStart - previous).count();
}

void FramePacer::AwaitNextFrame(int framesPerSecond)
{
    if (framesPerSecond <= 0)
        return;
    // Counted from when the frame was due and not from when it began, so that oversleeping does not add up.
    due = std::max(due + Steady::duration{std::chrono::seconds{1}} / framesPerSecond, Steady::now());
    std::this_thread::sleep_until(due);
}
