#pragma once

#include <functional>

// The points of a frame at which the systems around the scene run.
enum class FramePhase {
    // Input and finished transfers, before everything else.
    Input,
    // After both schedulers, before the OnAnimate hooks.
    Tweens,
    // After the OnAfterFrame hooks; it runs without a renderer too.
    Layout,
    Draw,
    // After destruction: the one commit of the preferences.
    Commit,
};

// Runs the scene, one frame at a time, in the order that docs/architecture.md gives.
class Frame final {
public:
    // For the rest of the process. Within a phase a lower order runs first, then the earlier attached.
    static void Attach(FramePhase phase, std::function<void()> system, int order = 0);

    static void Step(float unscaledSeconds);
    // One frame of the virtual clock: as long as the target frame rate makes it.
    static void Step();

    static void Pause(bool paused);
    static void Focus(bool focused);
    static void Quit();
    // Ends every routine, destroys the scene and forgets the templates. Call it before the systems shut down.
    static void Clear();
};
