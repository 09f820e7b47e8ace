#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// What the windowed measurement takes in.
struct WindowedBenchOptions {
    // "default" leaves SDL to choose, "software" sets SDL_RENDER_DRIVER=software.
    std::vector<std::string> renderers{"default", "software"};
    // One of kWindowedStates, or all of them when empty.
    std::string state;
    // How long each state at rest is measured.
    float seconds = 5.f;
};

// The states that the windowed measurement knows, in the order that a player meets them.
inline const std::vector<std::string> kWindowedStates{"title", "lobby", "level", "cascade", "memory"};

// The real game in a window, in real time, against a bare SDL loop in a second window at the same time, drawing one
// full-window picture, 108 cells, 108 chips and a line of text a frame at the game's own frame rate. Both run on
// virtual displays that this starts and ends itself, unless a display is set. For each renderer: for the title, the
// lobby and a level at rest and for a cascade, the processor time of all threads a presented frame, the bare loop's
// in the same seconds, and frames presented a second; the longest gap between presented frames from the title's Play
// to the lobby and from the start window's Play to a playable board; the peak memory in the lobby and over 100 level
// starts, each from the lobby through the start window and back. Throws when a measurement fails.
nlohmann::json MeasureWindowedFigures(const WindowedBenchOptions& options);
