#pragma once

#include "engine/render/Texture.h"

#include <filesystem>
#include <stdexcept>
#include <string>

enum class DisplayMode {
    // Nothing is drawn: the game runs as fast as the processor allows.
    None,
    // Drawn by the processor into memory; needs no desktop.
    Offscreen,
    Window
};

struct DisplayOptions {
    DisplayMode mode = DisplayMode::Window;
    std::string title = "Plum Vista";
    int width = 1280;
    int height = 720;
};

// Its message is one line, fit to show to the player.
struct DisplayError final : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where the game is seen: a resizable window, a picture in memory, or nowhere, which is the state before Open.
// It keeps Screen up to date. The window's events are the application's to poll.
class Display final {
public:
    // Throws DisplayError when there is no desktop to open a window on.
    static void Open(const DisplayOptions& options);
    // The video drivers to try for a window that a player can see, in SDL's form ("x11,wayland").
    static std::string DesktopVideoDrivers();
    static void Close();
    static DisplayMode Mode();

    // In desktop points for a window, in pixels otherwise.
    static void Resize(int width, int height);
    // Reads the window's size into Screen. Call it when the window reports a new size.
    static void SyncSize();
    static bool IsMinimised();
    // Whether DrawFrame waits for the monitor.
    static bool HasVerticalSync();
    static void SetIcon(const Texture& icon);

    // Draws what every camera sees and shows it. Does nothing with no renderer or while minimised.
    static void DrawFrame();
    // Draws the scene afresh and gives the picture, blurred over `blurRadius` layout units. Empty with no renderer.
    static Texture Capture(float blurRadius = 0.f);
    // Draws the scene afresh into a PNG file. False with no renderer or if the file cannot be written.
    [[nodiscard]] static bool SaveScreenshot(const std::filesystem::path& file);
};
