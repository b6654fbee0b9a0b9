// What the till makes is its user's alone; what was there keeps its mode.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/directories.h"
#include "platform/files/instance_lock.h"
#include "platform/files/posix_file.h"
#include "platform/files/text_file.h"
#include "temp_folder.h"

namespace {

using files_test::TempFolder;

// Masking with 07777 keeps the permission bits plus setuid, setgid and sticky, and drops the file
// type, so the result compares directly with 0600. If stat fails, the zero-initialised info gives
// 0, and the EXPECT marks the test failed.
mode_t ModeOf(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

TEST(FileModes, NewFilesAreTheUsersOnly) {
  TempFolder temp;
  ASSERT_TRUE(files::AppendLine(temp.path() / "SALE.NEW", "line"));
  ASSERT_TRUE(files::AppendLines(temp.path() / "log.txt", std::vector<std::string>{"a", "b"}));
  ASSERT_TRUE(files::WriteFileAtomically(temp.path() / "BUTTONS.INF", "line\r\n"));
  ASSERT_TRUE(files::WriteFileUnflushed(temp.path() / "curr_rcpt.txt", "42\r\n"));
  // The instance lock's file is created by Acquire, so it is held to the same user-only mode as
  // the files the text functions write.
  files::InstanceLock lock;
  ASSERT_EQ(lock.Acquire(temp.path() / "orvex.lock"), files::InstanceLock::Outcome::kAcquired);
  for (const char* name : {"SALE.NEW", "log.txt", "BUTTONS.INF", "curr_rcpt.txt", "orvex.lock"}) {
    EXPECT_EQ(ModeOf(temp.path() / name), 0600u) << name;
  }
}

// A database copy is the till's own file even where an older one stood.
TEST(FileModes, ADurableCopyIsTheUsersOnlyAndWhole) {
  TempFolder temp;
  // The source holds 3 << 20 = 3145728 bytes of 'v', which is much bigger than the copy already at
  // the destination.
  files_test::WriteBytes(temp.path() / "veldo.mdb", std::string(3 << 20, 'v'));
  files_test::WriteBytes(temp.path() / "copy.mdb", "an older, longer copy of something else");
  // Giving the older copy mode 0644 shows that the copy does not keep the mode of the file it
  // replaces, unlike the appends and atomic writes below.
  ASSERT_EQ(::chmod((temp.path() / "copy.mdb").c_str(), 0644), 0);
  // After the copy the destination must hold exactly the source's bytes, with no part of the old
  // contents left behind.
  EXPECT_FALSE(files::CopyFileDurably(temp.path() / "veldo.mdb", temp.path() / "copy.mdb"));
  EXPECT_EQ(ModeOf(temp.path() / "copy.mdb"), 0600u);
  EXPECT_EQ(files_test::ReadBytes(temp.path() / "copy.mdb"), std::string(3 << 20, 'v'));
  // A missing source gives the opposite result to the successful copy above.
  EXPECT_TRUE(files::CopyFileDurably(temp.path() / "missing.mdb", temp.path() / "copy.mdb"));
}

TEST(FileModes, FilesThatExistKeepTheirMode) {
  TempFolder temp;
  for (const char* name : {"SALE.NEW", "BUTTONS.INF"}) {
    files_test::WriteBytes(temp.path() / name, "old\r\n");
    ASSERT_EQ(::chmod((temp.path() / name).c_str(), 0640), 0);
  }
  ASSERT_TRUE(files::AppendLine(temp.path() / "SALE.NEW", "line"));
  ASSERT_TRUE(files::WriteFileAtomically(temp.path() / "BUTTONS.INF", "new\r\n"));
  EXPECT_EQ(ModeOf(temp.path() / "SALE.NEW"), 0640u);
  EXPECT_EQ(ModeOf(temp.path() / "BUTTONS.INF"), 0640u);
}

TEST(FileModes, NewFoldersAreTheUsersOnlyAndFoldersThatExistKeepTheirMode) {
  TempFolder temp;
  // Making the parent 0755 ensures that the 0700 checked below comes from how the folders are
  // created and not from the temporary folder's own mode.
  ASSERT_EQ(::chmod(temp.path().c_str(), 0755), 0);
  ASSERT_TRUE(files::EnsureDirectory(temp.path() / "NEW" / "POS3"));
  // A path with a trailing slash still names the folder JNL, which is created.
  ASSERT_TRUE(files::EnsureDirectory(temp.path() / "JNL/"));
  EXPECT_EQ(ModeOf(temp.path() / "NEW"), 0700u);
  EXPECT_EQ(ModeOf(temp.path() / "NEW" / "POS3"), 0700u);
  EXPECT_EQ(ModeOf(temp.path() / "JNL"), 0700u);
  EXPECT_EQ(ModeOf(temp.path()), 0755u);
}

}  // namespace
