/*
 * Checks that EnsureDirectory creates a missing folder together with its missing parents and
 * leaves an existing one and its files as they are. It also checks that it returns false and sets
 * the error when a file stands at the name, when the path lies below a file, or when the path is
 * empty.
 */
#include "platform/files/directories.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace {

using files::EnsureDirectory;
using files_test::TempFolder;

TEST(EnsureDirectory, CreatesMissingFoldersWithParentsAndKeepsExistingOnes) {
  TempFolder temp;
  std::filesystem::path folder = temp.path() / "NEW" / "POS3";
  ASSERT_TRUE(EnsureDirectory(folder));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  files_test::WriteBytes(folder / "PLU.TXT", "kept");
  EXPECT_TRUE(EnsureDirectory(folder));
  EXPECT_EQ(files_test::ReadBytes(folder / "PLU.TXT"), "kept");
}

TEST(EnsureDirectory, ReportsWhyItCannotCreateTheFolder) {
  TempFolder temp;
  files_test::WriteBytes(temp.path() / "JNL", "a file in the way");
  std::error_code error;
  EXPECT_FALSE(EnsureDirectory(temp.path() / "JNL", &error));
  EXPECT_TRUE(error);
  EXPECT_FALSE(EnsureDirectory(temp.path() / "JNL" / "below", &error));
  EXPECT_TRUE(error);
  EXPECT_FALSE(EnsureDirectory({}, &error));
  EXPECT_TRUE(error);
}

}  // namespace
