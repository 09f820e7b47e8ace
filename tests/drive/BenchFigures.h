#pragma once

#include <nlohmann/json.hpp>

// The game's speed and memory, each measured in a process of its own: `realtime_factor` (game seconds for one
// processor second of the game's own frames over every shipped level, without drawing), `logic_p999_ms` (the 99.9th
// percentile of those frames and of two rainbows swapped on a full board), `shuffle_fail_ms` (the frame in which a
// board's shuffle fails every pass), `idle_allocations` (heap allocations in 100 frames of a resting board),
// `draw_ratio` (a drawn level's frame against a bare loop that draws as many pictures with the same renderer),
// `startup_ms` (to the title's first frame), `peak_rss_mb` and `rss_growth_mb` (in one process drawn by the software
// renderer: every shipped level started once, then 200 more level starts, over which the growth is counted). Throws
// when a measurement fails.
nlohmann::json MeasureBenchFigures();
