#include "common/pending_work.h"

#include <gtest/gtest.h>

#include "tests/common/temp_data_dir.h"

namespace {

// A recorded append of two lines to a file that held "A\r\n" when the
// transaction committed, whatever the file holds when the work is done.
TEST(PendingAppend, LinesGoToTheirFileExactlyOnce) {
  struct Case {
    const char* found;   // the file when the work is done; nullptr: missing
    const char* result;
  } cases[] = {
      {"A\r\n", "A\r\nB\r\nC\r\n"},                          // not written yet
      {"A\r\nB\r\nC\r\n", "A\r\nB\r\nC\r\n"},                // written before a crash
      {"A\r\nB\r", "A\r\nB\r\nC\r\n"},                       // cut short: written again from its start
      {"A\r\nB\r\nC\r\nX\r\n", "A\r\nB\r\nC\r\nX\r\n"},      // written, others' lines after it
      {"A\r\nX\r\n", "A\r\nX\r\nB\r\nC\r\n"},                // others' lines first: after them
      {nullptr, "B\r\nC\r\n"},                               // the file gone meanwhile
  };
  for (const Case& c : cases) {
    common_test::TempDataDir dir;
    if (c.found) dir.Write("OUT/STOCK.TXT", c.found);
    const PendingWork append{1, std::string(kPendingAppend), "OUT\\STOCK.TXT", 3, "B\r\nC\r\n"};
    EXPECT_FALSE(DoPendingAppend(dir.data(), append)) << (c.found ? c.found : "missing");
    EXPECT_EQ(dir.Read("OUT/STOCK.TXT"), c.result) << (c.found ? c.found : "missing");
  }
}

}  // namespace
