/*
 * Checks calendar arithmetic, ISO parsing and the clock's virtual and real modes; the clock's mode
 * is global, so each clock test starts by choosing one.
 */
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

namespace {

TEST(DateTime, KnowsTheCalendarAndSaturates)
{
    // The sum crosses midnight into a leap day: 31 + 29 makes it day 60, a Thursday, which is 4
    // with Sunday as 0.
    const DateTime date = DateTime{2024, 2, 28, 23, 59, 59}.AddSeconds(1.25);
    EXPECT_EQ(date.ToString(), "2024-02-29T00:00:00.250");
    EXPECT_EQ(DateTime::Parse(date.ToString()), date);
    EXPECT_EQ(date.DayOfYear(), 60);
    EXPECT_EQ(date.DayOfWeek(), 4);
    EXPECT_EQ((date.Date() - DateTime::Epoch()).TotalSeconds(), 1'709'164'800);
    EXPECT_EQ(date.AddDays(1e300).ToString(), "9999-12-31T23:59:59.999");
    EXPECT_EQ(date.AddDays(-1e9).ToString(), "0001-01-01T00:00:00");
}

TEST(DateTime, ReadsIsoTextOnly)
{
    for (const char* text : {"2026-12-24", "2026-12-24 00:00", "2026-12-24T00:00:00.0000001Z"})
        EXPECT_EQ(DateTime::Parse(text), DateTime(2026, 12, 24)) << text;
    for (const char* text :
         {"", "2026-02-29", "2026-13-01", "2026-12-24T24:00", "2026-12-24T", "2026-12-24x", "24.12.2026"})
        EXPECT_FALSE(DateTime::Parse(text)) << text;
}

TEST(Clock, VirtualTimePassesOnlyWhenToldAndDoesNotDrift)
{
    Clock::UseVirtual({2026, 12, 31, 20}, TimeSpan::FromHours(9));
    // 1/30 s has no exact binary value; cut to 33 ms a step, 1800 steps would give 59.4 s, not 60.
    for (int frame = 0; frame < 1800; ++frame)
        Clock::Advance(1. / 30);
    EXPECT_EQ(Clock::UtcNow().ToString(), "2026-12-31T20:01:00");
    EXPECT_EQ(Clock::Now().ToString(), "2027-01-01T05:01:00");
}

TEST(Clock, RealZoneFollowsSummerTime)
{
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    Clock::UseReal();
    // Summer time starts at 01:00 UTC that day, so 01:30 UTC is already 03:30 local, while 01:30
    // local is still winter time.
    EXPECT_EQ(Clock::ToLocal({2026, 3, 29, 1, 30}).Hour(), 3);
    EXPECT_EQ(Clock::ToUniversal({2026, 3, 29, 1, 30}).Hour(), 0);
}

} // namespace
