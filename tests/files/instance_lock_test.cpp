#include "platform/files/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/common/read_only_folder.h"
#include "tests/files/temp_folder.h"

namespace {

using files::InstanceLock;
using Outcome = files::InstanceLock::Outcome;

class InstanceLockTest : public ::testing::Test {
 protected:
  files_test::TempFolder folder;
  std::filesystem::path lock_file = folder.path() / "orvex.lock";
};

TEST_F(InstanceLockTest, SecondHolderIsRefusedUntilTheFirstLetsGo) {
  InstanceLock first;
  ASSERT_EQ(first.Acquire(lock_file), Outcome::kAcquired);
  EXPECT_TRUE(first.held());

  InstanceLock second;
  EXPECT_EQ(second.Acquire(lock_file), Outcome::kHeldElsewhere);
  EXPECT_FALSE(second.held());
  EXPECT_TRUE(first.held()) << "the refused attempt must not disturb the holder";

  first.Release();
  EXPECT_EQ(second.Acquire(lock_file), Outcome::kAcquired);
}

TEST_F(InstanceLockTest, MovedLockKeepsHoldingAndDestructionReleases) {
  {
    InstanceLock original;
    ASSERT_EQ(original.Acquire(lock_file), Outcome::kAcquired);
    InstanceLock moved = std::move(original);
    EXPECT_TRUE(moved.held());
    InstanceLock other;
    EXPECT_EQ(other.Acquire(lock_file), Outcome::kHeldElsewhere);
  }
  InstanceLock after;
  EXPECT_EQ(after.Acquire(lock_file), Outcome::kAcquired);
}

// A second name given to the lock file (a hard link made beside it or
// elsewhere) must not keep the till from starting: it is a regular file,
// locked as any other and never written.
TEST_F(InstanceLockTest, LockFileWithASecondNameStillLocks) {
  { std::ofstream(lock_file).put('\0'); }
  std::filesystem::create_hard_link(lock_file, folder.path() / "second name");
  InstanceLock lock;
  EXPECT_EQ(lock.Acquire(lock_file), Outcome::kAcquired) << lock.error();
  InstanceLock other;
  EXPECT_EQ(other.Acquire(lock_file), Outcome::kHeldElsewhere);
  EXPECT_EQ(std::filesystem::file_size(lock_file), 1u) << "the lock file is never written";
}

TEST_F(InstanceLockTest, LockFileInAMissingFolderFails) {
  InstanceLock lock;
  EXPECT_EQ(lock.Acquire(folder.path() / "missing" / "orvex.lock"), Outcome::kFailed);
  EXPECT_FALSE(lock.held());
  EXPECT_NE(lock.error().find("missing"), std::string::npos);
}

// A folder on a file system mounted read-only has no lock file to make: the
// failure says so, not that the file it could not make is missing.
TEST_F(InstanceLockTest, AReadOnlyFolderIsCalledReadOnly) {
  EXPECT_PASSES_WITH_FOLDER_READ_ONLY(folder.path(), [this] {
    InstanceLock lock;
    EXPECT_EQ(lock.Acquire(lock_file), Outcome::kFailed);
    EXPECT_EQ(lock.error(), lock_file.string() + ": Read-only file system");
    EXPECT_EQ(lock.write_refused(), std::errc::read_only_file_system);
  });
}

// A lock file already there still locks through a descriptor that only
// reads; the caller learns that it could not have been written.
TEST_F(InstanceLockTest, ALockFileOnAReadOnlyFolderLocksAndTellsItCannotBeWritten) {
  { std::ofstream(lock_file).put('\0'); }
  EXPECT_PASSES_WITH_FOLDER_READ_ONLY(folder.path(), [this] {
    InstanceLock lock;
    EXPECT_EQ(lock.Acquire(lock_file), Outcome::kAcquired) << lock.error();
    EXPECT_EQ(lock.write_refused(), std::errc::read_only_file_system);
  });
  InstanceLock writable;
  EXPECT_EQ(writable.Acquire(lock_file), Outcome::kAcquired);
  EXPECT_FALSE(writable.write_refused());
}

struct PlantedAtLock {
  const char* name;
  std::function<bool(const std::filesystem::path&)> plant;  // false: not possible here
  const char* said;
};

class PlantedLockTest : public InstanceLockTest, public ::testing::WithParamInterface<PlantedAtLock> {};

// What stands at the lock file's name is named, as the till's other messages
// name what stands in a file's way.
TEST_P(PlantedLockTest, WhatStandsAtTheNameIsNamed) {
  if (!GetParam().plant(lock_file)) GTEST_SKIP() << "cannot make one here";
  InstanceLock lock;
  EXPECT_EQ(lock.Acquire(lock_file), Outcome::kFailed);
  EXPECT_EQ(lock.error(), lock_file.string() + ": " + GetParam().said);
  EXPECT_FALSE(lock.held());
}

INSTANTIATE_TEST_SUITE_P(
    Entries, PlantedLockTest,
    ::testing::Values(
        PlantedAtLock{"Folder", [](const std::filesystem::path& at) { return std::filesystem::create_directory(at); },
                      "a folder stands at its name"},
        PlantedAtLock{"Pipe", [](const std::filesystem::path& at) { return ::mkfifo(at.c_str(), 0600) == 0; },
                      "a link or another entry that is no file stands at its name"},
        PlantedAtLock{"Device",
                      [](const std::filesystem::path& at) {
                        return ::mknod(at.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;  // as /dev/null
                      },
                      "a link or another entry that is no file stands at its name"},
        PlantedAtLock{"Link",
                      [](const std::filesystem::path& at) {
                        std::filesystem::create_symlink(at.parent_path() / "elsewhere", at);
                        return true;
                      },
                      "a link or another entry that is no file stands at its name"}),
    [](const ::testing::TestParamInfo<PlantedAtLock>& entry) { return std::string(entry.param.name); });

// Another process holds the lock; when it ends, however it ends, the lock
// is free again.
TEST_F(InstanceLockTest, LockOfAnotherProcessEndsWithThatProcess) {
  int ready[2];
  int finish[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(finish), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    InstanceLock lock;
    const char status = lock.Acquire(lock_file) == Outcome::kAcquired ? 'y' : 'n';
    (void)!::write(ready[1], &status, 1);
    char ignored;
    (void)!::read(finish[0], &ignored, 1);
    ::_exit(0);  // no release: the process simply ends
  }
  char status = 0;
  ASSERT_EQ(::read(ready[0], &status, 1), 1);
  ASSERT_EQ(status, 'y');

  InstanceLock mine;
  EXPECT_EQ(mine.Acquire(lock_file), Outcome::kHeldElsewhere);

  ASSERT_EQ(::write(finish[1], "x", 1), 1);
  int child_status = 0;
  ASSERT_EQ(::waitpid(child, &child_status, 0), child);
  EXPECT_EQ(mine.Acquire(lock_file), Outcome::kAcquired);
  for (int fd : {ready[0], ready[1], finish[0], finish[1]}) ::close(fd);
}

}  // namespace
