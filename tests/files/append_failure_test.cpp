// An append that the disk refuses part-way (a full disk, a size limit) must
// leave the file exactly as it was: a fragment left at its end would join
// the next line appended into one damaged line.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/files/text_file.h"
#include "tests/common/file_size_limit.h"
#include "temp_folder.h"

namespace {

using files_test::ReadBytes;
using common_test::FileSizeLimit;
using files_test::TempFolder;
using files_test::WriteBytes;

constexpr const char* kFirstLine = R"("101","COKE",1,12.5,3,1,0)";
constexpr const char* kRefusedLine = R"("102","DIET COKE WITH A LONG NAME",1,14,3,1,0)";
constexpr const char* kNextLine = R"("103","WATER",1,9,3,1,0)";

struct RefusedAppend {
  const char* name;
  std::string before;     // the file's bytes; "" with no file at all
  bool file_exists;
  std::size_t room;       // bytes the disk still takes
  bool several_lines;     // AppendLines rather than AppendLine
};

class AppendRefusedPartWay : public ::testing::TestWithParam<RefusedAppend> {};

TEST_P(AppendRefusedPartWay, LeavesTheFileAsItWasAndTheNextLineWhole) {
  const RefusedAppend& c = GetParam();
  TempFolder temp;
  const std::filesystem::path file = temp.path() / "SALE.NEW";
  if (c.file_exists) WriteBytes(file, c.before);

  std::error_code error;
  {
    FileSizeLimit disk(c.before.size() + c.room);
    const bool appended = c.several_lines
                              ? files::AppendLines(file, std::vector<std::string>{kRefusedLine, kNextLine}, &error)
                              : files::AppendLine(file, kRefusedLine, &error);
    EXPECT_FALSE(appended);
  }
  EXPECT_EQ(error, std::errc::file_too_large);
  EXPECT_EQ(std::filesystem::exists(file), c.file_exists);
  if (c.file_exists) {
    EXPECT_EQ(ReadBytes(file), c.before);
  }

  ASSERT_TRUE(files::AppendLine(file, kNextLine));
  EXPECT_EQ(ReadBytes(file), c.before + kNextLine + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Disk, AppendRefusedPartWay,
    ::testing::Values(RefusedAppend{"AfterSomeBytes", std::string(kFirstLine) + "\r\n", true, 10, false},
                      RefusedAppend{"AllButTheLineEnd", std::string(kFirstLine) + "\r\n", true,
                                    std::string(kRefusedLine).size(), false},
                      RefusedAppend{"NoRoomAtAll", std::string(kFirstLine) + "\r\n", true, 0, false},
                      RefusedAppend{"SeveralLinesAfterTheFirstFits", std::string(kFirstLine) + "\r\n", true,
                                    std::string(kRefusedLine).size() + 2, true},
                      RefusedAppend{"EmptyFile", "", true, 3, false},
                      RefusedAppend{"NewFileIsNotLeftBehind", "", false, 3, false}),
    [](const auto& test_info) { return test_info.param.name; });

}  // namespace
