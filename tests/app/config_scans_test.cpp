/*
 * Checks the two scans of config lines, each line first split by SplitConfigLine: the exchange
 * timer interval in milliseconds from POSUPDATE lines, and the logo text from LOGO lines.
 */
#include "app/config_scans.h"

#include <gtest/gtest.h>

namespace {

// Keeps the lines in their given order, since in both scans a later line overrides an earlier one.
std::vector<ConfigEntry> Entries(std::initializer_list<const char*> lines) {
  std::vector<ConfigEntry> entries;
  for (const char* line : lines) entries.push_back(SplitConfigLine(line));
  return entries;
}

TEST(ExchangeTimerInterval, SecondsBelowSixtyOneSetTheIntervalAndTheLastLineDecides) {
  struct Case {
    std::vector<ConfigEntry> entries;
    std::optional<int> interval;
  };
  // Seconds are rounded to whole milliseconds, halves to even: 0.0015 gives 2 and 0.0005 gives 0.
  // A value above 60 is passed over, so 10 then 100 keeps 10000. A key with a space or in lower
  // case does not match.
  const Case cases[] = {
      {Entries({"POSUPDATE=60"}), 60000},
      {Entries({"POSUPDATE=61"}), std::nullopt},  // the designed 5000 ms stays
      {Entries({"POSUPDATE=2.5"}), 2500},
      {Entries({"POSUPDATE=0.0005"}), 0},         // whole milliseconds, halves to even
      {Entries({"POSUPDATE=0.0015"}), 2},
      {Entries({"POSUPDATE=0"}), 0},              // the timer never fires
      {Entries({"POSUPDATE=-5"}), 0},             // nor with a negative period
      {Entries({"POSUPDATE=abc"}), 0},
      {Entries({"POSUPDATE=10", "POSUPDATE=20"}), 20000},
      {Entries({"POSUPDATE=10", "POSUPDATE=100"}), 10000},
      {Entries({"POSUPDATE =10", "posupdate=10"}), std::nullopt},
      {Entries({}), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ExchangeTimerInterval(c.entries), c.interval);
}

// An empty LOGO value counts as found and gives "", while a longer key such as LOGO1 does not
// match.
TEST(LastLogoValue, TheLastLogoLineWins) {
  EXPECT_EQ(LastLogoValue(Entries({"LOGO=FIRST", "X=1", "LOGO=SECOND SHOP"})), "SECOND SHOP");
  EXPECT_EQ(LastLogoValue(Entries({"LOGO="})), "");
  EXPECT_EQ(LastLogoValue(Entries({"LOGO1=X"})), std::nullopt);
}

}  // namespace
