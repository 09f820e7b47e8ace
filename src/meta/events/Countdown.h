#pragma once

#include "engine/core/Clock.h"

#include <algorithm>
#include <limits>

// The whole seconds from now to `end`: 0 once it has passed, and within an int however far off it lies, so that an
// end that was never stored counts as over.
inline int SecondsLeft(DateTime end)
{
    const double seconds = (end - Clock::Now()).TotalSeconds();
    return static_cast<int>(std::clamp(seconds, 0.0, static_cast<double>(std::numeric_limits<int>::max())));
}
