#include "platform/basic/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace basic {
namespace {

constexpr double kMsPerDay = 86400000.0;

}  // namespace

Date SystemClock::Now() const {
    std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    return DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour, local.tm_min, local.tm_sec);
}

std::int64_t SystemClock::MonotonicMs() const {
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}

TestClock::TestClock() : TestClock(DateSerial(2026, 1, 1)) {}

TestClock::TestClock(Date now) { Set(now); }

Date TestClock::Now() const {
    // Whole seconds, as the system clock gives them, built the way DateTime
    // builds a value so that equal times compare equal.
    std::int64_t seconds = now_ms_ >= 0 ? now_ms_ / 1000 : -((-now_ms_ + 999) / 1000);
    std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    std::int64_t time = seconds - days * 86400;
    return FromLinearDays(static_cast<double>(days) + static_cast<double>(time) / 86400.0);
}

void TestClock::Set(Date now) {
    now_ms_ = std::llround(LinearDays(now) * kMsPerDay);
}

void TestClock::Advance(std::int64_t ms) {
    if (ms < 0) return;  // neither clock may run backwards
    now_ms_ += ms;
    monotonic_ms_ += ms;
}

}  // namespace basic
