#include "app/till_activity_log.h"

#include <gtest/gtest.h>

#include "platform/basic/clock.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"
#include "tests/common/temp_data_dir.h"

namespace {

using common_test::CrLf;

TEST(TillActivityLog, RenewsTheDayCodeBeforeEachLine) {
  common_test::TempDataDir dir;
  basic::TestClock clock(basic::DateTime(2026, 3, 5, 14, 32, 5));
  print::TestPrinterBackend printers;
  print::RecordingSpooler spooler;
  Till till(dir.data(), clock, TillServices{printers, spooler});
  ASSERT_TRUE(AppendActivityLog(till, "POWER UP  5032026 "));
  EXPECT_EQ(till.state.day_code, "5032026");
  clock.Set(basic::DateTime(2026, 3, 6, 0, 0, 2));
  ASSERT_TRUE(AppendActivityLog(till, "ANNA   logged ON  "));
  EXPECT_EQ(till.state.day_code, "6032026");
  EXPECT_EQ(dir.Read("log/5032026.txt"), CrLf({"POWER UP  5032026 14:32:05"}));
  EXPECT_EQ(dir.Read("log/6032026.txt"), CrLf({"ANNA   logged ON  00:00:02"}));
}

}  // namespace
