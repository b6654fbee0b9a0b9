// A folder on a file system mounted read-only, as a shop's data directory
// on a disk remounted read-only after an error, or on a read-only share:
// a child process gets a mount table of its own in which the folder is
// bound over itself read-only, so every call, however made, meets EROFS.
#pragma once

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace common_test {

enum class ReadOnlyRun { kPassed, kFailed, kNotPossible };

// Runs `checks` in a child process in which `folder` is read-only; kNotPossible
// when this machine lets no process mount a folder of its own.
inline ReadOnlyRun RunWithFolderReadOnly(const std::filesystem::path& folder, const std::function<void()>& checks) {
  const pid_t child = ::fork();
  if (child == 0) {
    const char* path = folder.c_str();
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(path, path, nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, path, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
      ::_exit(3);
    }
    checks();
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 3) return ReadOnlyRun::kNotPossible;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ReadOnlyRun::kPassed : ReadOnlyRun::kFailed;
}

}  // namespace common_test

// Runs the checks with FOLDER read-only; the test is skipped where no folder
// can be made read-only.
#define EXPECT_PASSES_WITH_FOLDER_READ_ONLY(folder, checks)                                           \
  do {                                                                                                \
    const common_test::ReadOnlyRun run = common_test::RunWithFolderReadOnly((folder), (checks));      \
    if (run == common_test::ReadOnlyRun::kNotPossible) GTEST_SKIP() << "no read-only mount possible"; \
    EXPECT_EQ(run, common_test::ReadOnlyRun::kPassed);                                                \
  } while (false)
