// A kernel or a file system without a call the door prefers, played by a
// seccomp filter in a child process: the call fails with the given error,
// and the door must fall back to what it does without it.
#pragma once

#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <stddef.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>

namespace common_test {

// An argument of the call, by its place, and the value it must have.
struct CallArgument {
  int place = 0;
  std::uint32_t value = 0;
};

// A file call refused as a full disk, a user's quota or missing rights
// refuse it, and the words the till's messages give each.
struct FileCallRefusal {
  int error;
  const char* cause;
};
inline constexpr FileCallRefusal kFileCallRefusals[] = {
    {ENOSPC, "the disk is full"}, {EDQUOT, "the disk is full"}, {EACCES, "permission denied"}};

// Never write(): in a build with the sanitizers their own check of a memory
// range writes to a pipe, fails with the refused error and ends the child
// with status 0, so every check would pass unseen. A full disk is played by
// a refused fsync, which each durable write makes after its bytes.
//
// Runs `checks` in a child process in which system call `call` fails with
// `error`, every time or only when `only_when` holds; true when the child ran
// them all and none failed.
inline bool RunWithCallRefused(long call, int error, const std::function<void()>& checks,
                               std::optional<CallArgument> only_when = std::nullopt) {
  const pid_t child = ::fork();
  if (child == 0) {
    // The low half of the argument: the whole of an int or flags argument.
    const std::uint32_t argument =
        static_cast<std::uint32_t>(offsetof(seccomp_data, args) + sizeof(std::uint64_t) * (only_when ? only_when->place : 0));
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(call), 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argument),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, only_when ? only_when->value : 0, 0,
                 static_cast<std::uint8_t>(only_when ? 1 : 0)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | static_cast<std::uint32_t>(error)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
      ::_exit(2);
    }
    checks();
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace common_test
