/*
 * Tests the two clocks. TestClock's Now stays fixed until Advance moves it by milliseconds, and
 * Now reports only whole seconds of the time that has passed. Set changes the date without
 * touching the monotonic count, and a negative Advance does not lower that count. SystemClock must
 * give a current date with a whole-second time and a monotonic count that never goes down.
 */
#include "platform/basic/clock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace basic {
namespace {

TEST(ClockTest, TestClockStandsStillUntilMoved) {
    TestClock clock(DateTime(2026, 3, 5, 14, 32, 5));
    EXPECT_EQ(clock.Now(), DateTime(2026, 3, 5, 14, 32, 5));
    EXPECT_EQ(clock.MonotonicMs(), 0);
    clock.Advance(1500);
    EXPECT_EQ(clock.MonotonicMs(), 1500);
    // 1500 ms shows as one whole second, 14:32:06; another 500 ms makes two seconds, 14:32:07.
    EXPECT_EQ(clock.Now(), DateTime(2026, 3, 5, 14, 32, 6));  // whole seconds
    clock.Advance(500);
    EXPECT_EQ(clock.Now(), DateTime(2026, 3, 5, 14, 32, 7));
}

TEST(ClockTest, AdvancePassesMidnight) {
    TestClock clock(DateTime(2026, 3, 5, 23, 59, 59));
    clock.Advance(1000);
    // One second past 23:59:59 rolls the date over to midnight of 6 March.
    EXPECT_EQ(clock.Now(), DateSerial(2026, 3, 6));
}

TEST(ClockTest, SetMovesTheDateButNotTheMonotonicClock) {
    TestClock clock;
    clock.Advance(10);
    clock.Set(DateSerial(2020, 1, 1));
    EXPECT_EQ(clock.Now(), DateSerial(2020, 1, 1));
    EXPECT_EQ(clock.MonotonicMs(), 10);
    // A negative advance leaves the monotonic count at 10, not 5.
    clock.Advance(-5);
    EXPECT_EQ(clock.MonotonicMs(), 10);
}

TEST(ClockTest, SystemClockGivesTodayInWholeSeconds) {
    SystemClock clock;
    Date now = clock.Now();
    EXPECT_GE(Year(now), 2024);
    // The day fraction times 86400 must be a whole number of seconds.
    double seconds = TimeOnly(now).serial * 86400;
    EXPECT_NEAR(seconds, std::round(seconds), 1e-6);
    std::int64_t first = clock.MonotonicMs();
    EXPECT_GE(clock.MonotonicMs(), first);
}

}  // namespace
}  // namespace basic
