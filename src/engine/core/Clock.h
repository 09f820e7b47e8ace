#pragma once

#include "engine/core/DateTime.h"

// The only source of dates. It reads the machine's clock and zone until UseVirtual is called; from then on time passes
// only through Advance, which makes tests and replays independent of when and where they run.
class Clock final {
public:
    static DateTime UtcNow();
    // Local time.
    static DateTime Now() { return ToLocal(UtcNow()); }
    static DateTime ToLocal(DateTime universal);
    static DateTime ToUniversal(DateTime local);

    // Also serves to set the date of a clock that is virtual already.
    static void UseVirtual(DateTime universalNow, TimeSpan zoneOffset = {});
    static void UseReal();
    static bool IsVirtual();
    // Moves the virtual clock on; the real one ignores it.
    static void Advance(double seconds);
};
