#pragma once

#include <optional>

// What has become of the window since its events were last read.
struct WindowChanges {
    std::optional<bool> minimised;
    std::optional<bool> focused;
    bool closed = false;
};

// Reads the desktop's events: the player's go to Input's queue, a new size goes to the display, and the rest is
// returned. With `wait` it sleeps until there is at least one, or for a second at most.
WindowChanges PumpWindowEvents(bool wait);
