/*
 * Draws debug lines in debug builds only, and breaks into a debugger when one is found.
 */
#include "devtools/DebugLog.h"

#include "devtools/DebugLines.h"

#include <csignal>
#include <fstream>
#include <string>

namespace {

// Linux names the process that traces this one in its status; 0 is none.
bool DebuggerAttached()
{
#ifdef __linux__
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("TracerPid:"))
            return line.find_first_not_of(" \t0", 10) != std::string::npos;
#endif
    return false;
}

} // namespace

void Debug::DrawLine(Vector3 start, Vector3 end, Color color, float duration, bool /*depthTest*/)
{
    if constexpr (isDebugBuild)
        DebugLines::Add(start, end, color, duration);
}

void Debug::Break()
{
    // With no debugger to catch it, SIGTRAP would by default end the process.
    if (DebuggerAttached())
        std::raise(SIGTRAP);
    else
        ::Log::Info("Debug.Break: no debugger is attached");
}
