#include "utilities/import_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/utilities/imports_fixture.h"

namespace {

// A file far beyond any catalogue (here 200 MB, sparse on the disk) is
// refused before a byte of it is read; a missing one is named as missing,
// with the path it was looked for under.
TEST(ImportFile, AFileTooLargeOrMissingIsRefusedUnread) {
  const NestedDataDir dir;
  const std::filesystem::path file = dir.data().root() / "plu.csv";
  dir.Write(file, "");
  const ImportFile empty = ReadImportFile(file);
  ASSERT_TRUE(empty.content.has_value());
  EXPECT_EQ(*empty.content, "");
  std::filesystem::resize_file(file, 200ull * 1024 * 1024);
  const ImportFile large = ReadImportFile(file);
  EXPECT_FALSE(large.content.has_value());
  EXPECT_EQ(large.problem, "the file is larger than 64 MB");
  const ImportFile missing = ReadImportFile(dir.data().root() / "none.csv");
  EXPECT_FALSE(missing.content.has_value());
  EXPECT_EQ(missing.problem, "the file " + (dir.data().root() / "none.csv").string() + " cannot be found");
}

}  // namespace
