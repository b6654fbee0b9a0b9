// A key run in a child process that is killed at a point of it: before the
// `at`th file call outside the databases (tests/app/file_call_faults.h), or
// right after the `at`th commit of either database.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "app/till.h"
#include "tests/app/file_call_faults.h"

namespace app_test {

// `run` in a child process: true when it was killed, false when it ran through.
inline bool KilledInChild(const std::function<void()>& run) {
  const pid_t child = fork();
  if (child == 0) {
    run();
    _exit(3);
  }
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  EXPECT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 3)) << "status " << status;
  return killed;
}

// In the child: `prepare` readies the program and gives its till, the kill
// is armed, `press` runs the key. True when the child was killed there,
// false when the key ran through.
inline bool KilledInKey(int at, bool at_commit, const std::function<Till&()>& prepare,
                        const std::function<void()>& press) {
  return KilledInChild([&] {
    Till& till = prepare();
    int made = 0;
    if (at_commit) {
      const auto kill = [&made, at] {
        if (++made == at) std::raise(SIGKILL);
      };
      till.media().AfterEachCommit(kill);
      till.veldo().AfterEachCommit(kill);
    } else {
      ArmFileCallFault(at, FileCallFault::kKill);
    }
    press();
  });
}

}  // namespace app_test
