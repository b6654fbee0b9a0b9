// The till's own files: read, appended to and cut back only as regular
// files, never through a link (to a file, a folder or nothing) or a pipe
// planted under the name.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/files/own_files.h"
#include "platform/files/text_file.h"

namespace {

namespace fs = std::filesystem;

class OwnFilesTest : public ::testing::Test {
 protected:
  OwnFilesTest() {
    std::random_device random;
    root = fs::temp_directory_path() / ("orvex-own-" + std::to_string(random()));
    fs::create_directories(root / "outside" / "folder");
    std::ofstream(root / "outside" / "note.txt") << "do not touch\r\n";
  }
  ~OwnFilesTest() override { fs::remove_all(root); }

  fs::path root;
};

TEST_F(OwnFilesTest, NothingButARegularFileIsReadWrittenOrCut) {
  struct Case {
    const char* what;
    files::OwnEntry entry;
  } cases[] = {{"link to a file", files::OwnEntry::kOther},
               {"link to a folder", files::OwnEntry::kOther},
               {"dangling link", files::OwnEntry::kOther},
               {"pipe", files::OwnEntry::kOther},
               {"folder", files::OwnEntry::kFolder}};
  const std::string lines[] = {"\"1\",\"TEA\",1,9,1,0,0"};
  for (const Case& c : cases) {
    const fs::path name = root / "SALE.NEW";
    fs::remove_all(name);
    const std::string what = c.what;
    if (what == "link to a file") fs::create_symlink(root / "outside" / "note.txt", name);
    if (what == "link to a folder") fs::create_symlink(root / "outside" / "folder", name);
    if (what == "dangling link") fs::create_symlink(root / "outside" / "none.txt", name);
    if (what == "pipe") {
      ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0);
    }
    if (what == "folder") fs::create_directory(name);
    EXPECT_EQ(files::OwnEntryAt(name), c.entry) << c.what;
    EXPECT_FALSE(files::IsOwnFile(name)) << c.what;
    EXPECT_FALSE(files::ReadAll(name)) << c.what;
    EXPECT_FALSE(files::AppendLines(name, lines)) << c.what;
    EXPECT_FALSE(files::CutFileBack(name, 0)) << c.what;
    EXPECT_EQ(files::ReadAll(root / "outside" / "note.txt"), "do not touch\r\n") << c.what;
    EXPECT_FALSE(fs::exists(root / "outside" / "none.txt")) << c.what;
    EXPECT_TRUE(fs::is_empty(root / "outside" / "folder")) << c.what;
  }
  const fs::path file = root / "SALE.OLD";
  EXPECT_EQ(files::OwnEntryAt(file), files::OwnEntry::kNone);
  EXPECT_TRUE(files::AppendLines(file, lines));
  EXPECT_EQ(files::ReadAll(file), "\"1\",\"TEA\",1,9,1,0,0\r\n");
  EXPECT_TRUE(files::CutFileBack(file, 4));
  EXPECT_EQ(files::ReadAll(file), "\"1\",");
  EXPECT_TRUE(files::IsOwnFile(file));
  EXPECT_TRUE(files::IsOwnFolder(root / "outside"));
}

// A file with a second name (an owner's copy made with `cp -al`, a journal
// linked into an accountant's folder) is a regular file: appended to, cut
// back, opened for writing and emptied as any other, the change seen under
// both names. Replacing the name whole takes the name alone.
TEST_F(OwnFilesTest, AFileWithASecondNameIsWrittenAsAnyOther) {
  const fs::path other_name = root / "outside" / "note.txt";
  const fs::path name = root / "SALE.OLD";
  fs::create_hard_link(other_name, name);
  const std::string lines[] = {"\"1\",\"TEA\",1,9,1,0,0"};
  EXPECT_TRUE(files::IsOwnFile(name));
  EXPECT_TRUE(files::AppendLines(name, lines));
  EXPECT_EQ(files::ReadAll(other_name), "do not touch\r\n\"1\",\"TEA\",1,9,1,0,0\r\n");
  EXPECT_TRUE(files::CutFileBack(name, 4));
  EXPECT_EQ(files::ReadAll(name), "do n");
  EXPECT_TRUE(files::OpenOwnFile(name, O_WRONLY).valid());
  EXPECT_TRUE(files::OpenOwnFile(name, O_RDWR | O_TRUNC).valid());
  EXPECT_EQ(files::ReadAll(other_name), "");
  EXPECT_TRUE(files::WriteFileAtomically(name, "the till's own\r\n"));
  EXPECT_EQ(files::ReadAll(name), "the till's own\r\n");
  EXPECT_EQ(files::ReadAll(other_name), "");
}

}  // namespace
