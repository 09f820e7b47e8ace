#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

// What the command line may override. Empty members take the XDG folders and the settings' language.
struct PlatformOptions {
    std::filesystem::path dataDir;
    std::filesystem::path settingsFile;
    std::string language;
    // Off in tests and scripted runs: the user's own save, settings, locale, browser and clipboard are left alone.
    bool useDesktop = true;
};

// Why the game cannot start: one line for standard error, and the status to exit with.
class StartError final : public std::runtime_error {
public:
    StartError(const std::string& line, int exitStatus) : std::runtime_error(line), exitStatus(exitStatus) {}

    int exitStatus;
};

// The platform layer as a program's main loop sees it. Without Start, as in most tests, everything still works: the
// settings are the defaults, preferences live in memory and the data folder is a temporary one.
class Platform final {
public:
    // Reads the settings, locks the data folder against a second copy and opens the preferences. Throws StartError.
    // Trouble that the player should know of, now or later, is reported through Toast.
    static void Start(const PlatformOptions& options);
    // At the start of each frame: runs the callbacks of finished transfers and reports changes of reachability.
    static void BeginFrame();
    // At the end of each frame: commits the frame's preference writes together.
    static void EndFrame();
    // Commits, abandons transfers and releases the data folder. Start may be called again afterwards.
    static void Stop();
};
