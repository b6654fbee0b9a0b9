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
      // Zeros, then bytes of another writer: no tear of these lines.
      {kZerosThenOther, "A\r\n\0\0\0\0\0\0\0X\r\nB\r\nC\r\n"sv},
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

}  // namespace
