// The test program's own write, pwrite, ftruncate, fsync, fdatasync,
// renameat, renameat2, unlinkat and mkdirat stand before the C library's.
// While armed they count the calls that change a file outside the
// databases, and at a chosen one kill the program before it, or fail it
// with EIO, before or after doing it (a failure reported for a write that
// happened). The databases' own calls pass uncounted.
#pragma once

#include <functional>

namespace app_test {

enum class FileCallFault {
  kKill,             // SIGKILL before the call
  kFail,             // EIO, nothing done
  kFailAfterDoing,   // the call done, then EIO reported
  kKillAfterDoing,   // the call done, then SIGKILL before it returns
};

// Arms the fault at the `at`th counted call from now (1 the next).
void ArmFileCallFault(int at, FileCallFault fault);
// Arms the fault at every counted call on a file or folder named `name`
// (its last part, in any folder) until disarmed; other calls pass.
void ArmFileCallFaultOn(const char* name, FileCallFault fault);
// Runs `step` once, right after the first counted call on a file or folder
// named `name` is done (something planted between two calls), then disarms.
void RunAfterFileCallOn(const char* name, std::function<void()> step);
// Runs `step` once, right before the `at`th counted call from now (something
// planted between a look at a name and the call that acts on it), then
// disarms.
void RunBeforeFileCall(int at, std::function<void()> step);
// Disarms, and tells how many calls were counted since armed.
int DisarmFileCallFault();

// From now on, in this process and the children it forks, a flush
// (fsync, fdatasync) of a regular file or folder is counted and faulted as
// before but not passed to the disk: for tests that kill the program,
// never the machine, where what a flush keeps is kept anyway and waiting
// for the disk costs most of their time. Other files' flushes go through.
void LeaveFlushesToTheKernel();

}  // namespace app_test
