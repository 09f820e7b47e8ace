#pragma once

#include "engine/audio/SoundManager.h"
#include "engine/render/Display.h"
#include "platform/Platform.h"

#include <cstdint>
#include <string>

struct ApplicationOptions {
    PlatformOptions platform;
    DisplayOptions display;
    SoundManager::Output sound = SoundManager::Output::Device;
    // The first scene; none when empty.
    std::string scene = "FirstLoad";
    std::uint64_t seed = 0;
    bool debugPanel = false;
};

// The running game: it starts the platform, the display and the sound, loads the first scene, and shuts all of them
// down when it dies. A process has one, once. The program calls Run; the test driver steps the frames itself.
class Application final {
public:
    // Plays as the program does, and gives its exit status. A game that cannot start or go on says why in one line on
    // standard error and in a message window, since one started from a menu has no terminal.
    static int Play(const ApplicationOptions& options);

    // Throws StartError.
    explicit Application(const ApplicationOptions& options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Plays in real time, at the target frame rate, until the window is closed or the game quits.
    void Run();

    // No frame runs while the game is paused. What the pause hooks save is committed at once.
    void SetPaused(bool value);
    bool IsPaused() const { return paused; }
    // While paused the clock still moves on, and the reminders that fall due are shown.
    static void PassPausedTime(double seconds);

    // Ends the game after the present frame.
    static void Quit() { quitRequested = true; }
    static bool IsQuitRequested() { return quitRequested; }
    static bool HasDebugPanel() { return debugPanel; }

private:
    void Start(const ApplicationOptions& options);
    void FollowWindow();
    static void Stop();

    static inline bool quitRequested = false;
    static inline bool debugPanel = false;
    bool paused = false;
};
