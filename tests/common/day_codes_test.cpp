/*
 * Tests the two day codes made from a date. Each table case is checked for both the journal code
 * and the report code. The tests also show that the time of day is ignored and that two different
 * dates can share a report code.
 */
#include "common/day_codes.h"

#include <gtest/gtest.h>

#include "platform/basic/date.h"

namespace {

// One date, split into its parts, with its expected journal code and report code.
struct DayCodeCase {
  int year, month, day;
  const char* journal;
  const char* report;
};

// The day loses its leading zero in the journal code, the month keeps it;
// the report code keeps no zeros at all.
constexpr DayCodeCase kCases[] = {
    {2026, 3, 5, "5032026", "532026"},
    {2026, 3, 15, "15032026", "1532026"},
    {2026, 1, 1, "1012026", "112026"},
    {2026, 1, 9, "9012026", "912026"},
    {2026, 1, 10, "10012026", "1012026"},
    {2026, 12, 1, "1122026", "1122026"},
    {2026, 11, 5, "5112026", "5112026"},
    {2026, 12, 31, "31122026", "31122026"},
    {1999, 7, 4, "4071999", "471999"},
};

TEST(DayCodes, JournalAndReportCodesForDaysOneToNineAndTenToThirtyOne) {
  for (const DayCodeCase& c : kCases) {
    const basic::Date date = basic::DateSerial(c.year, c.month, c.day);
    EXPECT_EQ(JournalDayCode(date), c.journal) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(ReportDayCode(date), c.report) << c.year << "-" << c.month << "-" << c.day;
  }
}

// A time just before midnight still gives the code of the same day.
TEST(DayCodes, TimeOfDayDoesNotChangeTheCode) {
  const basic::Date late = basic::DateTime(2026, 3, 5, 23, 59, 59);
  EXPECT_EQ(JournalDayCode(late), "5032026");
  EXPECT_EQ(ReportDayCode(late), "532026");
}

// The report code drops all zeros, so 1 November gives "1"+"11"+"2026" and 11 January gives
// "11"+"1"+"2026". Both make "1112026". The journal code keeps the month's zero, which turns 11
// January into "11"+"01"+"2026".
TEST(DayCodes, ReportCodeOfFirstNovemberEqualsEleventhJanuaryButJournalCodesDiffer) {
  const basic::Date first_november = basic::DateSerial(2026, 11, 1);
  const basic::Date eleventh_january = basic::DateSerial(2026, 1, 11);
  EXPECT_EQ(ReportDayCode(first_november), "1112026");
  EXPECT_EQ(ReportDayCode(eleventh_january), "1112026");
  EXPECT_EQ(JournalDayCode(first_november), "1112026");
  EXPECT_EQ(JournalDayCode(eleventh_january), "11012026");
}

}  // namespace
