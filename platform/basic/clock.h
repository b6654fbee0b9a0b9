#pragma once

#include <cstdint>

#include "platform/basic/date.h"

namespace basic {

// The source of the date and time. The program owns one SystemClock; tests
// pass a TestClock so that day codes, journals and timers run on any date.
class Clock {
public:
    virtual ~Clock() = default;
    // Local date and time to the second, as VB's Now.
    virtual Date Now() const = 0;
    // Milliseconds on a clock that never jumps, for timers and time limits.
    virtual std::int64_t MonotonicMs() const = 0;
};

class SystemClock final : public Clock {
public:
    Date Now() const override;
    std::int64_t MonotonicMs() const override;
};

// Stands still until told to move. Starts at 2026-01-01 00:00:00.
class TestClock final : public Clock {
public:
    TestClock();
    explicit TestClock(Date now);

    Date Now() const override;
    std::int64_t MonotonicMs() const override { return monotonic_ms_; }

    void Set(Date now);
    // Moves both the date and the monotonic clock on by `ms` (>= 0).
    void Advance(std::int64_t ms);

private:
    std::int64_t now_ms_ = 0;  // since 1899-12-30 00:00, on a straight line
    std::int64_t monotonic_ms_ = 0;
};

}  // namespace basic
