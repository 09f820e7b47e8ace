/*
 * Converts between a count of milliseconds since the start of year 1 and calendar fields or text.
 * The fields are worked out from the count at each call, through std::chrono's calendar shifted by
 * the days between year 1 and 1970. The constructor and the parser both end in the addition
 * operator, which clamps the count, so the divisions and remainders here can rely on it never
 * being negative.
 */
#include "engine/core/DateTime.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

constexpr std::int64_t kMillisecondsPerDay = 86'400'000;
constexpr std::int64_t kDaysBeforeEpoch = 719'162;
constexpr std::int64_t kDaysBeforeYearTenThousand = 3'652'059;
constexpr std::int64_t kLastMillisecond = kDaysBeforeYearTenThousand * kMillisecondsPerDay - 1;

std::chrono::year_month_day Calendar(int year, int month, int day)
{
    return std::chrono::year{year} / month / day;
}

std::chrono::year_month_day CalendarAt(std::int64_t milliseconds)
{
    // Day 719162 becomes day 0 of std::chrono, 1970-01-01; earlier dates give negative days, which
    // sys_days allows.
    return std::chrono::sys_days{std::chrono::days{milliseconds / kMillisecondsPerDay - kDaysBeforeEpoch}};
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Each of the Take functions consumes the start of the text only when it matches.
bool TakeOneOf(std::string_view& text, std::string_view characters)
{
    if (text.empty() || characters.find(text.front()) == std::string_view::npos)
        return false;
    text.remove_prefix(1);
    return true;
}

// Takes exactly the given number of digits or nothing: a failure leaves both the text and the
// number as they were.
bool TakeNumber(std::string_view& text, std::size_t digits, int& number)
{
    if (text.size() < digits || !std::ranges::all_of(text.substr(0, digits), IsDigit))
        return false;
    number = 0;
    for (const char digit : text.substr(0, digits))
        number = number * 10 + (digit - '0');
    text.remove_prefix(digits);
    return true;
}

std::optional<TimeSpan> TakeTimeOfDay(std::string_view& text)
{
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (!TakeNumber(text, 2, hour) || !TakeOneOf(text, ":") || !TakeNumber(text, 2, minute))
        return std::nullopt;
    // A colon after the minutes obliges two digits of seconds to follow; without it the seconds
    // stay 0.
    if ((TakeOneOf(text, ":") && !TakeNumber(text, 2, second)) || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    int milliseconds = ((hour * 60 + minute) * 60 + second) * 1000;
    // The weights run 100, 10, 1, 0, so ".25" adds 200 + 50, and digits after the third are
    // consumed but add nothing.
    if (TakeOneOf(text, "."))
        for (int weight = 100, digit = 0; TakeNumber(text, 1, digit); weight /= 10)
            milliseconds += digit * weight;
    return TimeSpan::FromMilliseconds(milliseconds);
}

} // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds)
{
    constexpr auto kLongest = static_cast<double>(kLastMillisecond);
    TimeSpan span;
    // NaN is caught first because std::clamp would let it through to llround, which has no integer
    // for it.
    span.milliseconds = std::isnan(milliseconds) ? 0 : std::llround(std::clamp(milliseconds, -kLongest, kLongest));
    return span;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second)
{
    const auto days = std::chrono::sys_days{Calendar(year, month, day)}.time_since_epoch().count() + kDaysBeforeEpoch;
    *this = AddDays(static_cast<double>(days)).AddHours(hour).AddMinutes(minute).AddSeconds(second);
}

DateTime DateTime::Epoch()
{
    return {1970, 1, 1};
}

std::optional<DateTime> DateTime::Parse(std::string_view text)
{
    int year = 0;
    int month = 0;
    int day = 0;
    const bool hasDate = TakeNumber(text, 4, year) && TakeOneOf(text, "-") && TakeNumber(text, 2, month) &&
                         TakeOneOf(text, "-") && TakeNumber(text, 2, day);
    // Year 0 is valid for std::chrono but lies before the first millisecond counted here; ok()
    // refuses days such as 2026-02-30.
    if (!hasDate || year == 0 || !Calendar(year, month, day).ok())
        return std::nullopt;
    // Once a separator is taken, a time has to follow; a bare date means midnight.
    const std::optional<TimeSpan> time = TakeOneOf(text, "T ") ? TakeTimeOfDay(text) : TimeSpan{};
    TakeOneOf(text, "Z");
    if (!time || !text.empty())
        return std::nullopt;
    return DateTime{year, month, day} + *time;
}

std::string DateTime::ToString() const
{
    std::string text =
        fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", Year(), Month(), Day(), Hour(), Minute(), Second());
    if (const auto fraction = millisecondsSinceYearOne % 1000; fraction != 0)
        text += fmt::format(".{:03}", fraction);
    return text;
}

int DateTime::Year() const
{
    return static_cast<int>(CalendarAt(millisecondsSinceYearOne).year());
}

int DateTime::Month() const
{
    return static_cast<int>(static_cast<unsigned>(CalendarAt(millisecondsSinceYearOne).month()));
}

int DateTime::Day() const
{
    return static_cast<int>(static_cast<unsigned>(CalendarAt(millisecondsSinceYearOne).day()));
}

int DateTime::DayOfYear() const
{
    // 1 February 18:00 is 31 days and 18 hours into the year; Days() drops the hours, and the 1
    // makes it 32.
    return (*this - DateTime{Year(), 1, 1}).Days() + 1;
}

int DateTime::DayOfWeek() const
{
    // The calendar begins on a Monday.
    return static_cast<int>((millisecondsSinceYearOne / kMillisecondsPerDay + 1) % 7);
}

TimeSpan DateTime::TimeOfDay() const
{
    return TimeSpan::FromMilliseconds(static_cast<double>(millisecondsSinceYearOne % kMillisecondsPerDay));
}

DateTime DateTime::operator+(TimeSpan span) const
{
    // Neither term exceeds about 3.2e14 in size, so the sum fits in 64 bits and can be clamped
    // afterwards.
    const std::int64_t sum = millisecondsSinceYearOne + static_cast<std::int64_t>(span.TotalMilliseconds());
    DateTime result;
    result.millisecondsSinceYearOne = std::clamp<std::int64_t>(sum, 0, kLastMillisecond);
    return result;
}

TimeSpan DateTime::operator-(DateTime other) const
{
    return TimeSpan::FromMilliseconds(static_cast<double>(millisecondsSinceYearOne - other.millisecondsSinceYearOne));
}
