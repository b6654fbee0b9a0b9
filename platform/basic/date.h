#pragma once

#include <compare>
#include <iosfwd>

namespace basic {

// VB's Date: days since 1899-12-30, the time of day as the fraction. Before
// that day VB keeps the day part negative and the time part positive, so
// -1.25 is 1899-12-29 06:00; the functions below follow that.
struct Date {
    double serial = 0;

    friend constexpr bool operator==(Date, Date) = default;
    friend constexpr auto operator<=>(Date, Date) = default;
};

// Months and days out of range roll over as in VB: month 13 is January of the
// next year, day 0 the last day of the month before. Throws OverflowError when
// the year leaves 100..9999.
Date DateSerial(int year, int month, int day);
// The time as a fraction of a day; hours, minutes and seconds roll over too.
Date TimeSerial(int hours, int minutes, int seconds);
// A date and a time of day joined into one value.
Date DateTime(int year, int month, int day, int hours, int minutes, int seconds);

// Parts of a date, the time rounded to the nearest second.
int Year(Date date);
int Month(Date date);
int Day(Date date);
int Hour(Date date);
int Minute(Date date);
int Second(Date date);
int Weekday(Date date);  // Sunday = 1 .. Saturday = 7

// The day alone (VB's Int of a date) and the time of day alone.
Date DateOnly(Date date);
Date TimeOnly(Date date);

// Time on a straight line (days, negative before 1899-12-30) and back, for
// adding and comparing spans across the VB encoding of early dates.
double LinearDays(Date date);
Date FromLinearDays(double days);

// Writes "yyyy/mm/dd hh:mm:ss", so failing tests show readable dates.
std::ostream& operator<<(std::ostream& out, Date date);

}  // namespace basic
