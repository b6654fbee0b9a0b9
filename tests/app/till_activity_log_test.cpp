/*
 * Tests the two ways of appending to the till's activity log: AppendActivityLog returns whether
 * the line was written, and AppendActivityLogOrWhyNot returns nullopt on success or a message
 * naming what blocked the write. Each test builds a Till from a temporary data folder, a TestClock
 * and fake printer and spooler services. The clock sets both the day code, which names the file
 * under log, and the time stamp added to the end of each line. So the clock's date decides which
 * file a line lands in.
 */
#include "app/till_activity_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/basic/clock.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"
#include "tests/common/temp_data_dir.h"

namespace {

using common_test::CrLf;

// The day code comes from the clock's date: 5 March 2026 gives "5032026", and after the clock
// moves, 6 March gives "6032026".
TEST(TillActivityLog, RenewsTheDayCodeBeforeEachLine) {
  common_test::TempDataDir dir;
  basic::TestClock clock(basic::DateTime(2026, 3, 5, 14, 32, 5));
  print::TestPrinterBackend printers;
  print::RecordingSpooler spooler;
  Till till(dir.data(), clock, TillServices{printers, spooler});
  ASSERT_TRUE(AppendActivityLog(till, "POWER UP  5032026 "));
  EXPECT_EQ(till.state.day_code, "5032026");
  // The clock crosses midnight between appends. The day code is renewed before the second line is
  // written, so that line goes to the new day's file rather than the one still held in state.
  clock.Set(basic::DateTime(2026, 3, 6, 0, 0, 2));
  ASSERT_TRUE(AppendActivityLog(till, "ANNA   logged ON  "));
  EXPECT_EQ(till.state.day_code, "6032026");
  // Each day's file holds only its own line, with the clock's time appended as hh:mm:ss after the
  // given text.
  EXPECT_EQ(dir.Read("log/5032026.txt"), CrLf({"POWER UP  5032026 14:32:05"}));
  EXPECT_EQ(dir.Read("log/6032026.txt"), CrLf({"ANNA   logged ON  00:00:02"}));
}

// A line that cannot be written is said with what stands in its way, the
// day's file named as the till names it; nothing planted is touched.
TEST(TillActivityLog, ALineNotWrittenNamesWhatStandsInItsWay) {
  namespace fs = std::filesystem;
  // Each case plants an entry where the log folder or the day's file would go, and gives the
  // reason the message is expected to give for it.
  struct Case {
    const char* planted;
    std::function<void(const common_test::TempDataDir&)> plant;
    const char* said;
  } cases[] = {
      {"folder at the file's name",
       [](const common_test::TempDataDir& dir) { fs::create_directories(dir.path("log/5032026.txt")); },
       "a folder stands at its name"},
      {"link at the file's name",
       [](const common_test::TempDataDir& dir) {
         fs::create_directory(dir.path("log"));
         // The link's target lies outside the data folder; after the append, the test checks that
         // the target is still empty, so the write must not go through the link.
         dir.Write("../elsewhere.txt", "");
         fs::create_symlink(dir.path("../elsewhere.txt"), dir.path("log/5032026.txt"));
       },
       "a link or another entry that is no file stands at its name"},
      {"file at the folder's name", [](const common_test::TempDataDir& dir) { dir.Write("log", ""); },
       "a link or a file stands at its folder's name"},
      {"link at the folder's name",
       [](const common_test::TempDataDir& dir) {
         // A folder link that points outside the data folder; the test then checks that no day's
         // file appears in the link's target.
         fs::create_directory(dir.path("../elsewhere"));
         fs::create_directory_symlink(dir.path("../elsewhere"), dir.path("log"));
       },
       "a link or a file stands at its folder's name"},
  };
  // Each case gets a fresh folder, clock and till, so one case's planted entry cannot affect the
  // next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.planted);
    common_test::TempDataDir dir;
    basic::TestClock clock(basic::DateTime(2026, 3, 5, 14, 32, 5));
    print::TestPrinterBackend printers;
    print::RecordingSpooler spooler;
    Till till(dir.data(), clock, TillServices{printers, spooler});
    // The entry is planted after the Till is built, so only the append meets it.
    c.plant(dir);
    EXPECT_EQ(AppendActivityLogOrWhyNot(till, "POWER UP  5032026 "),
              "The activity log could not be written (log\\5032026.txt: " + std::string(c.said) + ")");
    // The bool form fails on the same entry, and, like the message form, it leaves the planted
    // entries alone.
    EXPECT_FALSE(AppendActivityLog(till, "POWER UP  5032026 "));
    EXPECT_EQ(dir.Read("../elsewhere.txt"), "");
    EXPECT_FALSE(fs::exists(dir.path("../elsewhere/5032026.txt")));
  }
}

// On success the message form returns nullopt and still writes the stamped line.
TEST(TillActivityLog, ALineWrittenSaysNothing) {
  common_test::TempDataDir dir;
  basic::TestClock clock(basic::DateTime(2026, 3, 5, 14, 32, 5));
  print::TestPrinterBackend printers;
  print::RecordingSpooler spooler;
  Till till(dir.data(), clock, TillServices{printers, spooler});
  EXPECT_EQ(AppendActivityLogOrWhyNot(till, "POWER UP  5032026 "), std::nullopt);
  EXPECT_EQ(dir.Read("log/5032026.txt"), CrLf({"POWER UP  5032026 14:32:05"}));
}

}  // namespace
