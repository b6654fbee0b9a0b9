/*
 * Tests EnsureWorkingFolders and EnsureReceiptNumberFile. EnsureWorkingFolders makes each missing
 * working folder under the data folder and returns one failure text per folder it could not make.
 * EnsureReceiptNumberFile makes reports/curr_rcpt.txt holding "0" when it is absent, and can
 * report through an optional string why it could not. Both accept a folder that already exists
 * under another letter case instead of making a second one, so "jnl" stands for JNL and "REPORTS"
 * for reports.
 */
#include "app/working_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/common/temp_data_dir.h"

namespace {

namespace fs = std::filesystem;
using common_test::TempDataDir;

TEST(WorkingFoldersTest, MakesEveryMissingFolder) {
  TempDataDir dir;
  EXPECT_TRUE(EnsureWorkingFolders(dir.data()).empty());
  // The list includes NEW/POS2 and NEW/POS8. An empty failure list means every one of them was
  // made.
  for (const char* folder : {"JNL", "TAB", "log", "OUT", "reports", "RECEIPT", "STORAGE", "IN", "NEW/POS2", "NEW/POS8"}) {
    EXPECT_TRUE(fs::is_directory(dir.path(folder))) << folder;
  }
  EXPECT_FALSE(fs::exists(dir.path("NEW/POS1")));  // the master feeds the others, not itself
}

TEST(WorkingFoldersTest, UsesAFolderThatExistsInOtherLetterCase) {
  TempDataDir dir;
  // Lower-case "jnl" and upper-case "REPORTS" are made in advance; the checks below show no second
  // folder is made for either.
  fs::create_directories(dir.path("jnl"));
  fs::create_directories(dir.path("REPORTS"));
  EXPECT_TRUE(EnsureWorkingFolders(dir.data()).empty());
  EXPECT_FALSE(fs::exists(dir.path("JNL")));
  EXPECT_FALSE(fs::exists(dir.path("reports")));
}

TEST(WorkingFoldersTest, LeavesAFileInTheWayAndSaysSo) {
  TempDataDir dir;
  dir.Write("STORAGE", "parked sales were here");
  const std::vector<std::string> failures = EnsureWorkingFolders(dir.data());
  ASSERT_EQ(failures.size(), 1u);
  // A failure text begins with the folder's name and a backslash, then ": " and the reason.
  EXPECT_TRUE(failures[0].starts_with("STORAGE\\: ")) << failures[0];
  // The file standing at STORAGE's name is left unchanged, and the folders after it are still
  // made.
  EXPECT_EQ(dir.Read("STORAGE"), "parked sales were here");
  EXPECT_TRUE(fs::is_directory(dir.path("RECEIPT")));  // the others are still made
}

TEST(ReceiptNumberFileTest, NewFileHoldsZero) {
  TempDataDir dir;
  ASSERT_TRUE(EnsureWorkingFolders(dir.data()).empty());
  EXPECT_TRUE(EnsureReceiptNumberFile(dir.data()));
  // A new file holds "0" followed by a CRLF line end.
  EXPECT_EQ(dir.Read("reports/curr_rcpt.txt"), "0\r\n");
}

TEST(ReceiptNumberFileTest, ExistingFileKeepsItsNumber) {
  TempDataDir dir;
  // The file sits in an existing upper-case REPORTS folder; its number is kept and no lower-case
  // reports folder is created.
  dir.Write("REPORTS/curr_rcpt.txt", "1234\r\n");
  EXPECT_TRUE(EnsureReceiptNumberFile(dir.data()));
  EXPECT_EQ(dir.Read("REPORTS/curr_rcpt.txt"), "1234\r\n");
  EXPECT_FALSE(fs::exists(dir.path("reports")));
}

TEST(ReceiptNumberFileTest, FailsWithoutItsFolder) {
  TempDataDir dir;
  // A plain file at the folder's name makes the call return false.
  dir.Write("reports", "not a folder");
  EXPECT_FALSE(EnsureReceiptNumberFile(dir.data()));
}

// The start's problem names what stands in the file's way.
TEST(ReceiptNumberFileTest, SaysWhatStandsInItsWay) {
  {
    TempDataDir dir;
    dir.Write("reports", "not a folder");
    std::string why_not;
    EXPECT_FALSE(EnsureReceiptNumberFile(dir.data(), &why_not));
    // The reason gives the path with a backslash and says that something other than a folder
    // stands at the folder's name.
    EXPECT_EQ(why_not, "reports\\curr_rcpt.txt: a link or a file stands at its folder's name");
  }
  {
    TempDataDir dir;
    fs::create_directories(dir.path("reports/curr_rcpt.txt"));
    std::string why_not;
    EXPECT_FALSE(EnsureReceiptNumberFile(dir.data(), &why_not));
    EXPECT_EQ(why_not, "reports\\curr_rcpt.txt: a folder stands at its name");
    // A folder at the file's own name is reported and left in place.
    EXPECT_TRUE(fs::is_directory(dir.path("reports/curr_rcpt.txt")));
  }
}

}  // namespace
