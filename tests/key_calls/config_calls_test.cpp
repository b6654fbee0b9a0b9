// What CONFIG.INI's upkeep at "I AGREE" costs in flushes: a new data
// directory's file is written whole once (the file and its folder), a file
// that lacks blocks gets them in one flushed append, and a file that lacks
// none is not written at all.
#include <gtest/gtest.h>

#include <string>

#include "common/config_file.h"
#include "tests/common/temp_data_dir.h"
#include "tests/key_calls/system_calls.h"

namespace {

int FlushesOfTheUpkeep(const files::DataDirectory& data) {
  key_calls_test::StartCountingCalls();
  const bool done = AppendMissingConfigBlocks(data);
  const key_calls_test::CallCount counted = key_calls_test::StopCountingCalls();
  EXPECT_TRUE(done);
  return counted.flushes;
}

TEST(ConfigCalls, ANewFileIsWrittenWithTwoFlushes) {
  common_test::TempDataDir dir;
  EXPECT_EQ(FlushesOfTheUpkeep(dir.data()), 2);
  EXPECT_EQ(ReadConfigValue(dir.data(), "VOUCHER_TITLE"), "VOUCHER");
  EXPECT_EQ(ReadConfigValue(dir.data(), "LEAVE_A_LINE_AFTER_EVERY_ITEM"), "NO");
}

TEST(ConfigCalls, MissingBlocksAreAppendedWithOneFlushAndNoneWithNone) {
  common_test::TempDataDir dir;
  dir.Write("CONFIG.INI", "LOGO=THE CORNER CAFE\r\nA4_PRINTER=YES\r\n");
  EXPECT_EQ(FlushesOfTheUpkeep(dir.data()), 1);
  EXPECT_EQ(ReadConfigValue(dir.data(), "A4_PRINTER"), "YES");
  EXPECT_EQ(ReadConfigValue(dir.data(), "TEAR_OFF_ADJ"), "320");
  const std::string whole = dir.Read("CONFIG.INI");
  EXPECT_EQ(FlushesOfTheUpkeep(dir.data()), 0);
  EXPECT_EQ(dir.Read("CONFIG.INI"), whole);
}

}  // namespace
