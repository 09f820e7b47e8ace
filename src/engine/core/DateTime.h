#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A length of time, signed, in whole milliseconds. Absurd lengths saturate, so that sums of them cannot overflow.
class TimeSpan final {
public:
    constexpr TimeSpan() = default;
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds) { return FromMilliseconds(seconds * 1000); }
    static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60); }
    static TimeSpan FromHours(double hours) { return FromMinutes(hours * 60); }
    static TimeSpan FromDays(double days) { return FromHours(days * 24); }

    double TotalMilliseconds() const { return static_cast<double>(milliseconds); }
    double TotalSeconds() const { return TotalMilliseconds() / 1000; }
    double TotalMinutes() const { return TotalSeconds() / 60; }
    double TotalHours() const { return TotalMinutes() / 60; }
    double TotalDays() const { return TotalHours() / 24; }

    // The parts of "days, hh:mm:ss", each truncated towards zero.
    int Days() const { return static_cast<int>(milliseconds / 86'400'000); }
    int Hours() const { return static_cast<int>(milliseconds / 3'600'000 % 24); }
    int Minutes() const { return static_cast<int>(milliseconds / 60'000 % 60); }
    int Seconds() const { return static_cast<int>(milliseconds / 1000 % 60); }

    TimeSpan operator+(TimeSpan other) const
    {
        return FromMilliseconds(TotalMilliseconds() + other.TotalMilliseconds());
    }
    TimeSpan operator-(TimeSpan other) const { return *this + -other; }
    TimeSpan operator-() const { return FromMilliseconds(-TotalMilliseconds()); }
    auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t milliseconds = 0;
};

// A calendar date and time of day, as read off a wall clock. It carries no zone: Clock hands out universal and local
// ones and converts between them. Arithmetic saturates at the years 1 and 9999; the default is the earliest date.
class DateTime final {
public:
    constexpr DateTime() = default;
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // 1970-01-01 00:00:00.
    static DateTime Epoch();
    // Reads "2026-12-24", optionally followed by "T" or " " and "18:30", "18:30:05" or "18:30:05.250", and "Z".
    static std::optional<DateTime> Parse(std::string_view text);
    // "2026-12-24T18:30:05", with ".250" when there are milliseconds.
    std::string ToString() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    // 1 for the first of January.
    int DayOfYear() const;
    // 0 for Sunday.
    int DayOfWeek() const;
    // The midnight that began this day.
    DateTime Date() const { return *this - TimeOfDay(); }
    TimeSpan TimeOfDay() const;

    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
    DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    TimeSpan operator-(DateTime other) const;
    auto operator<=>(const DateTime&) const = default;

private:
    std::int64_t millisecondsSinceYearOne = 0;
};
