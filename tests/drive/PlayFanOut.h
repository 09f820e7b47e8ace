#pragma once

#include "drive/PlayOptions.h"

#include <functional>
#include <optional>
#include <span>
#include <string>

// Runs `play` for every task in a fresh process, `jobs` processes at once, and hands each answer to `report` on the
// calling thread in the order of the tasks, as soon as it and all before it are in. An answer is empty when the
// play's process failed; the reason is on standard error then.
void RunInFreshProcesses(std::span<const PlayTask> tasks, int jobs,
                         const std::function<std::string(const PlayTask&)>& play,
                         const std::function<void(const PlayTask&, const std::optional<std::string>&)>& report);
