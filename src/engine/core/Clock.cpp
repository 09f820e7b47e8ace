#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace {

struct VirtualClock {
    DateTime start;
    TimeSpan zoneOffset;
    // Kept apart from the date, so that frames that are no whole number of milliseconds do not drift.
    double elapsedSeconds = 0;
};

std::optional<VirtualClock> virtualClock;

TimeSpan ZoneOffsetAt(DateTime universal)
{
    if (virtualClock)
        return virtualClock->zoneOffset;
    const auto seconds = static_cast<std::time_t>((universal - DateTime::Epoch()).TotalSeconds());
    std::tm local{};
    return localtime_r(&seconds, &local) ? TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff)) : TimeSpan{};
}

} // namespace

DateTime Clock::UtcNow()
{
    if (virtualClock)
        return virtualClock->start.AddSeconds(virtualClock->elapsedSeconds);
    const std::chrono::duration<double> sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::Epoch().AddSeconds(sinceEpoch.count());
}

DateTime Clock::ToLocal(DateTime universal)
{
    return universal + ZoneOffsetAt(universal);
}

DateTime Clock::ToUniversal(DateTime local)
{
    // The first guess may lie on the wrong side of a change to or from summer time.
    return local - ZoneOffsetAt(local - ZoneOffsetAt(local));
}

void Clock::UseVirtual(DateTime universalNow, TimeSpan zoneOffset)
{
    virtualClock = VirtualClock{universalNow, zoneOffset};
}

void Clock::UseReal()
{
    virtualClock.reset();
}

bool Clock::IsVirtual()
{
    return virtualClock.has_value();
}

void Clock::Advance(double seconds)
{
    if (virtualClock)
        virtualClock->elapsedSeconds += seconds;
}
