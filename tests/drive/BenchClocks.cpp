/*
 * Reads POSIX clocks as seconds in a double, and memory figures from the text of
 * /proc/self/status.
 */
#include "drive/BenchClocks.h"

#include <fmt/core.h>
#include <time.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace {

double ClockSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace

double SteadySeconds()
{
    return ClockSeconds(CLOCK_MONOTONIC);
}

double ProcessCpuSeconds()
{
    return ClockSeconds(CLOCK_PROCESS_CPUTIME_ID);
}

double ThreadCpuSeconds()
{
    return ClockSeconds(CLOCK_THREAD_CPUTIME_ID);
}

double StatusMegabytes(std::string_view key)
{
    std::ifstream status{"/proc/self/status"};
    // The colon must follow the key directly, so a key that merely begins a longer name does not
    // match. stod skips the blanks and stops at the unit: 2048 kB gives 2.
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(key) && line.size() > key.size() && line[key.size()] == ':')
            return std::stod(line.substr(key.size() + 1)) / 1024.;
    throw std::runtime_error(fmt::format("/proc/self/status has no {}", key));
}
