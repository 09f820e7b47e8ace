#pragma once

#include <chrono>

// Measures real frames and spaces them out. Assign a new one after a pause, which is no part of any frame.
class FramePacer final {
public:
    // The seconds since the last frame began.
    float BeginFrame();
    // Sleeps away what is left of this frame. A late frame is not made up for; a rate of 0 or less sets no limit.
    void AwaitNextFrame(int framesPerSecond);

private:
    using Steady = std::chrono::steady_clock;

    Steady::time_point frameStart = Steady::now();
    Steady::time_point due = frameStart;
};
