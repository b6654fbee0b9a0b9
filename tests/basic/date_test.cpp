/*
 * Tests Date, a double counting days from 1899-12-30 with the time of day as its fractional part.
 * DateSerial, TimeSerial and DateTime build dates and roll out-of-range parts over into the next
 * unit. The part readers round the time to the nearest second, carrying into the next day where
 * needed. Dates before day 0 keep their time as a positive fraction of the day. ParseDateText
 * returns nothing for an impossible date or time instead of rolling it over.
 */
#include "platform/basic/date.h"

#include <gtest/gtest.h>

#include "platform/basic/date_format.h"
#include "platform/basic/errors.h"

namespace basic {
namespace {

TEST(DateTest, SerialsCountDaysFrom1899_12_30) {
    EXPECT_EQ(DateSerial(1899, 12, 30).serial, 0);
    // Day 0 is 1899-12-30, so 1900-01-01 is two days later.
    EXPECT_EQ(DateSerial(1900, 1, 1).serial, 2);
    EXPECT_EQ(DateSerial(2026, 3, 5).serial, 46086);
    EXPECT_EQ(DateSerial(1899, 12, 29).serial, -1);
}

TEST(DateTest, DateSerialRollsOverLikeVb) {
    EXPECT_EQ(DateSerial(2025, 13, 1), DateSerial(2026, 1, 1));
    EXPECT_EQ(DateSerial(2026, 3, 0), DateSerial(2026, 2, 28));
    EXPECT_EQ(DateSerial(2024, 3, 0), DateSerial(2024, 2, 29));
    EXPECT_EQ(DateSerial(2026, 0, 1), DateSerial(2025, 12, 1));
    EXPECT_EQ(DateSerial(2026, 1, 32), DateSerial(2026, 2, 1));
    // Years 10000 and 99 both throw rather than rolling over.
    EXPECT_THROW(DateSerial(10000, 1, 1), OverflowError);
    EXPECT_THROW(DateSerial(99, 12, 31), OverflowError);
}

TEST(DateTest, SplitsIntoParts) {
    Date d = DateTime(2026, 3, 5, 14, 32, 5);
    EXPECT_EQ(Year(d), 2026);
    EXPECT_EQ(Month(d), 3);
    EXPECT_EQ(Day(d), 5);
    EXPECT_EQ(Hour(d), 14);
    EXPECT_EQ(Minute(d), 32);
    EXPECT_EQ(Second(d), 5);
    // Weekday counts Sunday as 1 through Saturday as 7.
    EXPECT_EQ(Weekday(d), 5);  // a Thursday
    EXPECT_EQ(Weekday(DateSerial(2026, 3, 8)), 1);  // Sunday
    EXPECT_EQ(Weekday(Date{0}), 7);                 // 1899-12-30, a Saturday
}

TEST(DateTest, TimeRoundsToTheSecondAndCarriesIntoTheNextDay) {
    // 86399.6 seconds into the day rounds to 86400, which carries into 00:00 on the 6th.
    Date almost{DateSerial(2026, 3, 5).serial + (86399.6 / 86400)};
    EXPECT_EQ(Day(almost), 6);
    EXPECT_EQ(Hour(almost), 0);
    // 0.9999999 of a second rounds up to second 1.
    EXPECT_EQ(Second(Date{TimeSerial(0, 0, 1).serial * 0.9999999}), 1);
}

TEST(DateTest, EarlyDatesKeepTheirTimeAsAPositiveFraction) {
    // The whole part -1 is 1899-12-29, and the 0.25 of a day is counted forward from that day's
    // start, giving 06:00. On the linear scale this is -1 + 0.25 = -0.75.
    Date early{-1.25};  // 1899-12-29 06:00
    EXPECT_EQ(Day(early), 29);
    EXPECT_EQ(Hour(early), 6);
    EXPECT_EQ(LinearDays(early), -0.75);
    EXPECT_EQ(FromLinearDays(-0.75), early);
    EXPECT_EQ(DateTime(1899, 12, 29, 6, 0, 0), early);
}

TEST(DateTest, TimeSerialRollsOver) {
    EXPECT_EQ(TimeSerial(12, 0, 0).serial, 0.5);
    // 90 minutes rolls over to 1:30, and 3661 seconds to hour 1.
    EXPECT_EQ(TimeSerial(0, 90, 0), TimeSerial(1, 30, 0));
    EXPECT_EQ(Hour(TimeSerial(0, 0, 3661)), 1);
}

TEST(DateTest, DayAndTimeApart) {
    Date d = DateTime(2026, 3, 5, 18, 0, 0);
    EXPECT_EQ(DateOnly(d), DateSerial(2026, 3, 5));
    // 18:00 is three quarters of a day.
    EXPECT_EQ(TimeOnly(d).serial, 0.75);
}

TEST(DateTextTest, ReadsDateTexts) {
    EXPECT_EQ(ParseDateText("2026/03/05"), DateSerial(2026, 3, 5));
    EXPECT_EQ(ParseDateText("2026-3-5 14:32:05"), DateTime(2026, 3, 5, 14, 32, 5));
    EXPECT_EQ(ParseDateText("14:32"), TimeSerial(14, 32, 0));
    // 30 February is rejected here, while DateSerial would roll it over into March.
    EXPECT_FALSE(ParseDateText("2026/02/30"));
    EXPECT_FALSE(ParseDateText("2026/13/01"));
    EXPECT_FALSE(ParseDateText("25:00"));
    EXPECT_FALSE(ParseDateText("tomorrow"));
    EXPECT_FALSE(ParseDateText(""));
}

}  // namespace
}  // namespace basic
