/*
 * Formats amounts and durations as text and converts between date values and Unix timestamps,
 * leaving currency and epoch arithmetic to Utils.
 */
#include "shell/velmora/ConvertFormat.h"

#include "engine/core/Clock.h"
#include "shell/Utils.h"

#include <fmt/core.h>

namespace velmora {

namespace {

// The width counts the minus sign, hence 3 for negatives: 7 gives "07" and -5 gives "-05". It is a
// minimum, so 125 stays "125".
std::string TwoDigits(int number)
{
    return fmt::format("{:0{}}", number, number < 0 ? 3 : 2);
}

} // namespace

std::string ConvertFormat::ConvertNumberToCurrency(int number)
{
    return Utils::GetCurrencyNumberString(number);
}

std::string ConvertFormat::ConvertTimToMS(int sec)
{
    return TwoDigits(sec / 60) + ":" + TwoDigits(sec % 60);
}

// For 3725 seconds this gives 1 hour and passes on 125, making "01:02:05"; ConvertTimToMS alone
// would give "62:05".
std::string ConvertFormat::ConvertTimeToHMS(int sec)
{
    return TwoDigits(sec / 3600) + ":" + ConvertTimToMS(sec % 3600);
}

std::int64_t ConvertFormat::ConvertToTimestamp(DateTime value)
{
    // The cast drops the fraction of a second.
    return static_cast<std::int64_t>(Utils::ConvertToTimestampDouble(value));
}

DateTime ConvertFormat::UnixTimeStampToDateTime(double unixTimeStamp)
{
    return Clock::ToLocal(Utils::UnixTimeStampToDateTime(unixTimeStamp));
}

TimeSpan ConvertFormat::GetRemainTime(std::string_view eventStartTime, std::string_view eventEndTime)
{
    const std::optional<DateTime> end = DateTime::Parse(eventEndTime);
    // The start only has to be a valid date; it does not enter the result. Once the end has
    // passed, the span is negative.
    return end && DateTime::Parse(eventStartTime) ? *end - Clock::UtcNow() : TimeSpan{};
}

} // namespace velmora
