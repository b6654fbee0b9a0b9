#include "common/pending_work.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "tests/common/temp_data_dir.h"

namespace {

using namespace std::string_view_literals;

const std::string kZeroBlockText = "A\r\n" + std::string(4096, '\0');
const std::string kTornThenZeroBlockText = "A\r\nB\r" + std::string(4096, '\0');
const std::string kZerosThenOtherText = "A\r\n" + std::string(7, '\0') + "X\r\n";
const std::string_view kZeroBlock = kZeroBlockText;
const std::string_view kTornThenZeroBlock = kTornThenZeroBlockText;
const std::string_view kZerosThenOther = kZerosThenOtherText;

// A recorded append of two lines to a file that held "A\r\n" when the
// transaction committed, whatever the file holds when the work is done.
TEST(PendingAppend, LinesGoToTheirFileExactlyOnce) {
  struct Case {
    std::optional<std::string_view> found;  // the file when the work is done; nothing: missing
    std::string_view result;
  } cases[] = {
      {"A\r\n"sv, "A\r\nB\r\nC\r\n"},                          // not written yet
      {"A\r\nB\r\nC\r\n"sv, "A\r\nB\r\nC\r\n"},                // written before a crash
      {"A\r\nB\r"sv, "A\r\nB\r\nC\r\n"},                       // cut short: written again from its start
      {"A\r\nB\r\nC\r\nX\r\n"sv, "A\r\nB\r\nC\r\nX\r\n"},      // written, others' lines after it
      {"A\r\nX\r\n"sv, "A\r\nX\r\nB\r\nC\r\n"},                // others' lines first: after them
      {std::nullopt, "B\r\nC\r\n"},                            // the file gone meanwhile
      // A power cut left zeros where its bytes never reached the disk.
      {"A\r\n\0\0\0\0\0\0"sv, "A\r\nB\r\nC\r\n"},
      {"A\r\n\0\0\0"sv, "A\r\nB\r\nC\r\n"},
      {"A\r\nB\r\0\0\0"sv, "A\r\nB\r\nC\r\n"},                // torn, then zeros
      // More zeros than the lines are long: the file grew by a whole block.
      {kZeroBlock, "A\r\nB\r\nC\r\n"},
      {kTornThenZeroBlock, "A\r\nB\r\nC\r\n"},
      // Zeros, then bytes of another writer: the zeros go, the other's line stays.
      {kZerosThenOther, "A\r\nX\r\nB\r\nC\r\n"sv},
  };
  for (const Case& c : cases) {
    common_test::TempDataDir dir;
    const std::string shown = c.found ? testing::PrintToString(std::string(*c.found)) : std::string("missing");
    if (c.found) dir.Write("OUT/STOCK.TXT", std::string(*c.found));
    const PendingWork append{1, std::string(kPendingAppend), "OUT\\STOCK.TXT", 3, "B\r\nC\r\n"};
    EXPECT_FALSE(DoPendingAppend(dir.data(), append)) << shown;
    EXPECT_EQ(dir.Read("OUT/STOCK.TXT"), c.result) << shown;
  }
}

// Another writer's bytes after the offset, with what a crash left of the
// recorded lines before them: no line is glued to a fragment, no zeros stay
// where nothing was written, and the other writer's lines stay whole.
TEST(PendingAppend, AnotherWritersBytesAfterATear) {
  constexpr std::string_view kOurs = "\"101\",\"COKE\",1,12.5,1,0,0\r\n\"0\",\"CASH\",0,12.5,1,0,0\r\n";
  constexpr std::string_view kTheirs = "\"102\",\"CHIPS\",1,8,1,0,0\r\n";
  const std::string before = "\"-1\",\"TAB 5 OPENED...(ANNA)\",0,0,1,0,0\r\n";
  const std::string zeros(9, '\0');
  const std::string ours(kOurs);
  const std::string theirs(kTheirs);
  const std::string torn_theirs = theirs.substr(0, 12);
  const std::string our_fragment = ours.substr(0, 7);
  struct Case {
    const char* name;
    std::string found;   // the file when the work is done
    std::string result;
  } cases[] = {
      {"zeros then a line", before + zeros + theirs, before + theirs + ours},
      {"zeros then a torn line", before + zeros + torn_theirs, before + torn_theirs + "\r\n" + ours},
      {"our fragment then a line", before + our_fragment + theirs, before + theirs + ours},
      {"our fragment, zeros, then a line", before + our_fragment + zeros + theirs, before + theirs + ours},
      // Not a fragment of ours: their line starts as ours does.
      {"their line first", before + theirs, before + theirs + ours},
      // Cut below the offset, ending inside a line.
      {"shorter than the offset", before.substr(0, 20), before.substr(0, 20) + "\r\n" + ours},
  };
  for (const Case& c : cases) {
    common_test::TempDataDir dir;
    dir.Write("TAB/5032026.TXT", c.found);
    const PendingWork append{1, std::string(kPendingAppend), "TAB\\5032026.TXT",
                             static_cast<std::int64_t>(before.size()), ours};
    EXPECT_FALSE(DoPendingAppend(dir.data(), append)) << c.name;
    EXPECT_EQ(dir.Read("TAB/5032026.TXT"), c.result) << c.name;
    // Done again (its record not yet removed): nothing changes.
    EXPECT_FALSE(DoPendingAppend(dir.data(), append)) << c.name;
    EXPECT_EQ(dir.Read("TAB/5032026.TXT"), c.result) << c.name;
  }
}

}  // namespace
