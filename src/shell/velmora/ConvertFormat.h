#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Math.h"

namespace velmora {

// Conversions of numbers, times and colours from the shared toolbox.
class ConvertFormat final {
public:
    static std::string ConvertNumberToCurrency(int number);
    // Minutes go on past 59, and hours past 23.
    static std::string ConvertTimToMS(int sec);
    static std::string ConvertTimeToHMS(int sec);
    static std::int64_t ConvertToTimestamp(DateTime value);
    // In local time, unlike its twin in Utils.
    static DateTime UnixTimeStampToDateTime(double unixTimeStamp);
    // From the universal now to the end; zero when either text is no date.
    static TimeSpan GetRemainTime(std::string_view eventStartTime, std::string_view eventEndTime);
    static constexpr Color ConvertColor(int r, int g, int b, int a = 255) { return Color::Bytes(r, g, b, a); }
};

} // namespace velmora
