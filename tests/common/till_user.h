// The till runs as a user of its own, never as the superuser, and what that
// user may not open or remove is what stands in its way. Tests run as root
// in CI: they make the till's user and another one by their ids alone, give
// the test's files to the till's user, and run the till in a child that
// gives up root for good. Run by anyone else, the child stays who it is, and
// a test that needs another user's files skips.
#pragma once

#include <gtest/gtest.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace common_test {

inline constexpr uid_t kTillUser = 4242;   // no user of the machine: an id alone
inline constexpr uid_t kOtherUser = 4343;  // another user of the shop's machine

// Whether files can be given to other users here (the test runs as root).
inline bool CanMakeOtherUsersFiles() { return ::geteuid() == 0; }

// The till's user: the one of the child that AsTillUser runs.
inline uid_t TillUserId() { return CanMakeOtherUsersFiles() ? kTillUser : ::geteuid(); }

// Gives `path` (no link followed) to `uid`, its group too.
inline void GiveTo(const std::filesystem::path& path, uid_t uid) {
  if (CanMakeOtherUsersFiles()) ASSERT_EQ(::lchown(path.c_str(), uid, uid), 0) << path;
}

// Gives `top` and all below it to the till's user, but what `left` says
// (another user's entry, and what is below it), no link followed.
inline void GiveToTillUser(const std::filesystem::path& top,
                           const std::function<bool(const std::filesystem::path&)>& left = {}) {
  if (!CanMakeOtherUsersFiles()) return;
  GiveTo(top, kTillUser);
  for (auto at = std::filesystem::recursive_directory_iterator(top); at != std::filesystem::recursive_directory_iterator();
       ++at) {
    if (left && left(at->path())) {
      at.disable_recursion_pending();
      continue;
    }
    GiveTo(at->path(), kTillUser);
  }
}

// Runs `check` in a child as the till's user; its exit status (99 for a
// child ended by a signal, 90 when root could not be given up).
inline int AsTillUser(const std::function<int()>& check) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (CanMakeOtherUsersFiles() &&
        (::setgroups(0, nullptr) != 0 || ::setresgid(kTillUser, kTillUser, kTillUser) != 0 ||
         ::setresuid(kTillUser, kTillUser, kTillUser) != 0)) {
      ::_exit(90);
    }
    ::_exit(check());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return 98;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

}  // namespace common_test
