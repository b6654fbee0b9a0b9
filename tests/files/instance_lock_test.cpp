#include "platform/files/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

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
