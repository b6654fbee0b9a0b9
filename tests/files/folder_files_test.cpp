// Emptying a folder: its files and links go (not what a link points at),
// its folders stay, a missing folder is nothing to do.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/files/folder_files.h"

namespace {

class FolderFilesTest : public ::testing::Test {
 protected:
  FolderFilesTest() {
    std::random_device random;
    root = std::filesystem::temp_directory_path() / ("orvex-folder-" + std::to_string(random()));
    std::filesystem::create_directories(root / "TAB" / "keep");
  }
  ~FolderFilesTest() override { std::filesystem::remove_all(root); }
  void Write(const std::filesystem::path& file) { std::ofstream(file) << "x"; }

  std::filesystem::path root;
};

TEST_F(FolderFilesTest, FilesAndLinksGoFoldersStay) {
  Write(root / "TAB" / "TAB1.NEW");
  Write(root / "TAB" / "keep" / "inner.txt");
  Write(root / "outside.txt");
  std::filesystem::create_symlink(root / "outside.txt", root / "TAB" / "link.txt");
  EXPECT_TRUE(files::DeleteFilesIn(root / "TAB").empty());
  EXPECT_FALSE(std::filesystem::exists(root / "TAB" / "TAB1.NEW"));
  EXPECT_FALSE(std::filesystem::is_symlink(root / "TAB" / "link.txt"));
  EXPECT_TRUE(std::filesystem::exists(root / "outside.txt"));
  EXPECT_TRUE(std::filesystem::exists(root / "TAB" / "keep" / "inner.txt"));
}

TEST_F(FolderFilesTest, MissingFolderIsNothingToDo) {
  EXPECT_TRUE(files::DeleteFilesIn(root / "JNL").empty());
  EXPECT_TRUE(files::DeleteFilesIn(std::filesystem::path()).empty());
}

}  // namespace
