#pragma once

#include <cstdint>

// The time of the running frame, in seconds. Scaled values follow the time scale; dates come from Clock.
class Time final {
public:
    static constexpr float kFixedStep = 0.02f;
    // A longer stall counts as this much, so that nothing leaps across the board after a hiccup.
    static constexpr float kMaxDelta = 1.f / 3.f;
    // Frame times are floats, so their sum can fall this short of a wait that is a whole number of frames.
    static constexpr double kSlack = 1e-4;

    static float Delta() { return delta; }
    static float UnscaledDelta() { return unscaledDelta; }
    static double Now() { return now; }
    static double UnscaledNow() { return unscaledNow; }
    static std::int64_t FrameCount() { return frameCount; }

    static float Scale() { return scale; }
    static void SetScale(float value) { scale = value; }
    static int TargetFrameRate() { return targetFrameRate; }
    static void SetTargetFrameRate(int framesPerSecond) { targetFrameRate = framesPerSecond; }

private:
    friend class Frame;

    static inline float delta = 0.f;
    static inline float unscaledDelta = 0.f;
    static inline double now = 0.;
    static inline double unscaledNow = 0.;
    static inline std::int64_t frameCount = 0;
    static inline float scale = 1.f;
    static inline int targetFrameRate = 50;
};
