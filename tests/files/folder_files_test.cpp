// Emptying a folder: its files go, its folders stay, a link in it is left
// alone (and told), a folder reached through a link is not emptied, a
// missing folder is nothing to do.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/files/folder_files.h"

namespace {

// Each test gets its own folder, named with a random number under the system temporary directory,
// with TAB/keep made in advance. The destructor removes it all, links included.
class FolderFilesTest : public ::testing::Test {
 protected:
  FolderFilesTest() {
    std::random_device random;
    root = std::filesystem::temp_directory_path() / ("orvex-folder-" + std::to_string(random()));
    std::filesystem::create_directories(root / "TAB" / "keep");
  }
  ~FolderFilesTest() override { std::filesystem::remove_all(root); }
  // The temporary ofstream writes "x" and closes the file at the end of the statement.
  void Write(const std::filesystem::path& file) { std::ofstream(file) << "x"; }

  std::filesystem::path root;
};

TEST_F(FolderFilesTest, FilesGoFoldersAndLinksStay) {
  Write(root / "TAB" / "TAB1.NEW");
  Write(root / "TAB" / "keep" / "inner.txt");
  Write(root / "outside.txt");
  std::filesystem::create_symlink(root / "outside.txt", root / "TAB" / "link.txt");
  // The list returned has one message for each entry left in place. Here only the link is listed,
  // and its message starts with its name.
  const std::vector<std::string> failures = files::DeleteFilesIn(root / "TAB");
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_TRUE(failures[0].starts_with("link.txt: ")) << failures[0];
  EXPECT_TRUE(failures[0].ends_with("left alone")) << failures[0];
  EXPECT_FALSE(std::filesystem::exists(root / "TAB" / "TAB1.NEW"));
  // The link is not followed: the link itself and the file it points to both remain.
  EXPECT_TRUE(std::filesystem::is_symlink(root / "TAB" / "link.txt"));
  EXPECT_TRUE(std::filesystem::exists(root / "outside.txt"));
  // Only the files directly in TAB go; a folder inside it keeps its own files.
  EXPECT_TRUE(std::filesystem::exists(root / "TAB" / "keep" / "inner.txt"));
}

TEST_F(FolderFilesTest, AFolderReachedThroughALinkIsNotEmptied) {
  std::filesystem::create_directories(root / "outside");
  Write(root / "outside" / "keep.txt");
  std::filesystem::create_symlink(root / "outside", root / "JNL");
  std::filesystem::create_directories(root / "real");
  std::filesystem::create_symlink(root / "outside", root / "real" / "linked");
  // There are three ways into the linked folder: the link itself, the link followed by ".", and a
  // link inside a real folder. Each gives one message and leaves keep.txt in place.
  for (const std::filesystem::path& folder : {root / "JNL", root / "JNL" / ".", root / "real" / "linked"}) {
    EXPECT_EQ(files::DeleteFilesIn(folder).size(), 1u) << folder;
    EXPECT_TRUE(std::filesystem::exists(root / "outside" / "keep.txt")) << folder;
  }
}

TEST_F(FolderFilesTest, MissingFolderIsNothingToDo) {
  // A missing folder and an empty path both give an empty list, so they count as nothing to do
  // rather than as failures.
  EXPECT_TRUE(files::DeleteFilesIn(root / "JNL").empty());
  EXPECT_TRUE(files::DeleteFilesIn(std::filesystem::path()).empty());
}

}  // namespace
