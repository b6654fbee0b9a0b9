// The data directory's lock, as both programs take it: a read-only data
// directory is called so, new or used before; what stands at the lock
// file's name is named.
#include "common/data_directory_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "tests/common/read_only_folder.h"
#include "tests/common/temp_data_dir.h"

namespace {

// Runs twice: once on a new directory and once on one that already has an orvex.lock. The root is
// made read-only for the check, and both cases must be reported the same way.
TEST(DataDirectoryLock, AReadOnlyDataDirectoryIsCalledReadOnlyNewOrUsed) {
  for (const bool used : {false, true}) {
    SCOPED_TRACE(used ? "used" : "new");
    common_test::TempDataDir dir;
    if (used) dir.Write("orvex.lock", "");
    EXPECT_PASSES_WITH_FOLDER_READ_ONLY(dir.data().root(), [&dir] {
      files::InstanceLock lock;
      // An empty optional means the lock was taken. A value describes why it was not.
      const std::optional<DataDirectoryLockFailure> failure = LockDataDirectory(dir.data(), lock);
      ASSERT_TRUE(failure.has_value());
      EXPECT_TRUE(failure->read_only);
      EXPECT_FALSE(failure->held_elsewhere);
      EXPECT_EQ(failure->reason, "it is read-only");
      // A refused attempt leaves the lock object unheld.
      EXPECT_FALSE(lock.held());
    });
  }
}

// A directory sitting at the lock file's name is reported with its full path in the reason, and
// not as read-only.
TEST(DataDirectoryLock, AFolderAtTheLockFilesNameIsNamed) {
  common_test::TempDataDir dir;
  std::filesystem::create_directory(dir.path("orvex.lock"));
  files::InstanceLock lock;
  const std::optional<DataDirectoryLockFailure> failure = LockDataDirectory(dir.data(), lock);
  ASSERT_TRUE(failure.has_value());
  EXPECT_FALSE(failure->read_only);
  EXPECT_EQ(failure->reason, dir.path("orvex.lock").string() + ": a folder stands at its name");
}

TEST(DataDirectoryLock, AWritableDataDirectoryIsLocked) {
  common_test::TempDataDir dir;
  files::InstanceLock lock;
  // The first caller gets the lock and holds it.
  EXPECT_EQ(LockDataDirectory(dir.data(), lock), std::nullopt);
  EXPECT_TRUE(lock.held());
  files::InstanceLock second;
  // A second lock object on the same directory is refused as held elsewhere while the first still
  // holds it.
  const std::optional<DataDirectoryLockFailure> failure = LockDataDirectory(dir.data(), second);
  ASSERT_TRUE(failure.has_value());
  EXPECT_TRUE(failure->held_elsewhere);
  EXPECT_FALSE(failure->read_only);
}

}  // namespace
