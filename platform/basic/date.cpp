/*
 * Converts between VB's Date serial and calendar fields. Calendar dates go through a day count
 * from 1970-01-01 (DaysFromCivil and CivilFromDays), shifted by kEpochFromUnix to count from
 * 1899-12-30. Split cuts a serial into a whole day and a rounded second of that day, and every
 * field getter reads from it, so a time that rounds up to midnight moves the day too. LinearDays
 * and FromLinearDays map VB's encoding of early dates to a straight line and back, so spans can be
 * added.
 */
#include "platform/basic/date.h"

#include <cmath>
#include <cstdint>

#include "platform/basic/errors.h"

namespace basic {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    std::int64_t year;
    int month;
    int day;
};

// The inverse of DaysFromCivil. It shifts day 0 to 0000-03-01 so each year ends with February,
// then finds the 400-year era, the year of the era and a March-based month. For example, 0 gives
// era 4, doy 306 and mp 10, which is 1970-01-01.
Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2), m, d};
}

// A negative day count. Adding it to a serial's whole day gives the 1970-based count that
// CivilFromDays takes.
constexpr std::int64_t kEpochFromUnix = DaysFromCivil(1899, 12, 30);

// Whole days since 1899-12-30 and seconds into that day, the time rounded to
// the nearest second (23:59:59.6 belongs to the next day at 00:00:00).
struct DaySeconds {
    std::int64_t day;
    std::int64_t second;
};

// Cutting at the truncated day keeps a negative serial's day negative and its fraction positive,
// so -1.25 gives day -1 and second 21600. For 0.999995 the seconds round to 86400, which becomes
// day 1 at second 0.
DaySeconds Split(Date date) {
    double day_part = std::trunc(date.serial);
    double fraction = std::fabs(date.serial - day_part);
    auto day = static_cast<std::int64_t>(day_part);
    auto seconds = static_cast<std::int64_t>(std::llround(fraction * kSecondsPerDay));
    if (seconds >= kSecondsPerDay) {
        seconds -= kSecondsPerDay;
        day += date.serial < 0 ? -1 : 1;
    }
    return {day, seconds};
}

Civil CivilOf(Date date) { return CivilFromDays(Split(date).day + kEpochFromUnix); }

}  // namespace

Date DateSerial(int year, int month, int day) {
    // Roll the month into the year first, then count the day from the 1st.
    std::int64_t months = static_cast<std::int64_t>(year) * 12 + (month - 1);
    // Floor division keeps m in 1..12 for any month count. DateSerial(2024, 0, 1) gives months
    // 24287, so y is 2023 and m is 12.
    std::int64_t y = months >= 0 ? months / 12 : (months - 11) / 12;
    int m = static_cast<int>(months - y * 12) + 1;
    std::int64_t days = DaysFromCivil(y, m, 1) + (day - 1) - kEpochFromUnix;
    Civil result = CivilFromDays(days + kEpochFromUnix);
    // The year is checked after rollover, so DateSerial(9999, 13, 1) throws.
    if (result.year < 100 || result.year > 9999) throw OverflowError();
    return Date{static_cast<double>(days)};
}

Date TimeSerial(int hours, int minutes, int seconds) {
    std::int64_t total = static_cast<std::int64_t>(hours) * 3600 +
                         static_cast<std::int64_t>(minutes) * 60 + seconds;
    return FromLinearDays(static_cast<double>(total) / kSecondsPerDay);
}

Date DateTime(int year, int month, int day, int hours, int minutes, int seconds) {
    double day_serial = DateSerial(year, month, day).serial;
    double time = TimeSerial(hours, minutes, seconds).serial;
    // Joining on the straight line gives an early day with a time its VB encoding, not a time
    // counted backwards.
    return FromLinearDays(LinearDays(Date{day_serial}) + time);
}

int Year(Date date) { return static_cast<int>(CivilOf(date).year); }
int Month(Date date) { return CivilOf(date).month; }
int Day(Date date) { return CivilOf(date).day; }
int Hour(Date date) { return static_cast<int>(Split(date).second / 3600); }
int Minute(Date date) { return static_cast<int>(Split(date).second / 60 % 60); }
int Second(Date date) { return static_cast<int>(Split(date).second % 60); }

int Weekday(Date date) {
    // 1899-12-30 was a Saturday.
    std::int64_t day = Split(date).day;
    // The inner step keeps a negative day count in 0..6. Day 0 gives (0 + 6) % 7 + 1 = 7,
    // Saturday, and day 1 gives 1, Sunday.
    return static_cast<int>(((day % 7 + 7) % 7 + 6) % 7) + 1;
}

Date DateOnly(Date date) { return Date{std::trunc(date.serial)}; }

Date TimeOnly(Date date) {
    // fabs returns the positive time part of a negative serial, as the encoding stores it.
    return Date{std::fabs(date.serial - std::trunc(date.serial))};
}

double LinearDays(Date date) {
    if (date.serial >= 0) return date.serial;
    double day = std::trunc(date.serial);
    // -1.25 becomes -1 - (-0.25) = -0.75, a quarter of a day after 1899-12-29 began.
    return day - (date.serial - day);  // the fraction is a time after the day began
}

Date FromLinearDays(double days) {
    if (days >= 0) return Date{days};
    // Floor puts the time after the day's start, so -0.75 gives day -1, time 0.25 and serial
    // -1.25.
    double day = std::floor(days);
    double time = days - day;
    if (time == 0) return Date{day};
    return Date{day - time};
}

}  // namespace basic
