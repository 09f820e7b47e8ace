#pragma once

#include <functional>
#include <optional>
#include <string>

// The game keeps static state, so each run of it gets a copy of this process, which itself never starts the game.
// Gives the text that `body` returned, or nothing when it threw or crashed; the reason is on standard error then.
std::optional<std::string> InFreshProcess(const std::function<std::string()>& body);
