/*
 * Defines its own versions of file-changing C library calls, which reach the real functions
 * through dlsym(RTLD_NEXT). Each wrapper first asks Decide whether the call counts: the faults
 * must be armed, the file must not belong to a database, and the name must match when one is set.
 * Decide returns a code, and Run carries that code out around the real call. All the state sits in
 * namespace globals set by the Arm, Run and Disarm functions, and no lock guards it. Flush can
 * answer a flush itself instead of passing it to the disk.
 */
#include "tests/app/file_call_faults.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>
#include <string_view>

namespace {

// While this is false, Decide returns 0 for every call and nothing is counted.
bool armed = false;
// Counts every counted call since the last arm, whether or not a name is set; DisarmFileCallFault
// returns this count.
int counted = 0;
// The count at which the fault fires; it is used only while no name is set.
int fault_at = 0;
app_test::FileCallFault fault = app_test::FileCallFault::kKill;
std::string named;  // not empty: only calls on this name count, each faulted
bool flushes_left = false;  // LeaveFlushesToTheKernel
std::function<void()> step_after;  // RunAfterFileCallOn
bool step_before = false;          // RunBeforeFileCall: the step runs first

// Compares only the last part of the path, so with SALE.OLD armed, /d/SALE.OLD matches; a path
// with no slash is compared whole. With no name set, every path matches.
bool IsNamed(std::string_view path) {
  if (named.empty()) return true;
  const std::size_t slash = path.rfind('/');
  return path.substr(slash == std::string_view::npos ? 0 : slash + 1) == named;
}

// Any name containing .mdb anywhere counts as a database, including names that only start with a
// database's name.
bool IsDatabaseName(std::string_view name) { return name.find(".mdb") != std::string_view::npos; }

// Not a regular file (a pipe, the terminal): not counted either; nor,
// while a name is armed, a file of another name.
bool IsDatabaseFile(int fd) {
  struct stat status {};
  // A file that cannot be examined, or one that is not regular, is also treated as uncounted.
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return true;
  char target[4096];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  // readlink does not end the text with a zero, so its returned length bounds the path.
  const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
  if (length <= 0) return true;
  const std::string_view path(target, static_cast<std::size_t>(length));
  return IsDatabaseName(path) || !IsNamed(path);
}

// What the counted call is to do: 0 go on, -1 fail before, 1 fail after,
// 2 kill after, 3 run the step after, 4 run the step before.
int Decide(bool counts) {
  // With a name set, every matching call fires; without one, only the call where the count reaches
  // fault_at fires. Armed at 3, the first two calls return 0 and the third fires.
  if (!armed || !counts) return 0;
  if (++counted != fault_at && named.empty()) return 0;
  // A step is answered before the fault kind is looked at, so the kind given with a step is never
  // used.
  if (step_after) return step_before ? 4 : 3;
  // The kill happens inside Decide, so the real call never runs.
  if (fault == app_test::FileCallFault::kKill) ::raise(SIGKILL);
  if (fault == app_test::FileCallFault::kKillAfterDoing) return 2;
  return fault == app_test::FileCallFault::kFail ? -1 : 1;
}

template <class Result, class Call>
Result Run(int decision, Call call) {
  if (decision < 0) {
    errno = EIO;
    return -1;
  }
  if (decision == 4) {
    // Disarming first keeps the step's own file calls from being counted or faulted. Clearing
    // step_after before the step runs makes it run once.
    armed = false;
    const std::function<void()> step = std::move(step_after);
    step_after = nullptr;
    step();
    return call();
  }
  const Result result = call();
  if (decision == 2) ::raise(SIGKILL);
  if (decision == 3) {
    armed = false;
    const std::function<void()> step = std::move(step_after);
    step_after = nullptr;
    // errno is saved and restored so the step's own calls cannot change the error the caller sees
    // from the real call.
    const int call_error = errno;
    step();
    errno = call_error;
    return result;
  }
  if (decision > 0 && result >= 0) {
    errno = EIO;
    return -1;
  }
  return result;
}

// A flush as `real` does it, or, once flushes are left to the kernel, the
// answer it gives a regular file or folder that is open (EBADF when not).
int Flush(int (*real)(int), int fd) {
  if (!flushes_left) return real(fd);
  struct stat status {};
  // If the descriptor cannot be examined, the result is -1 with fstat's errno.
  if (::fstat(fd, &status) != 0) return -1;
  if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) return real(fd);
  return 0;
}

template <class Function>
Function Real(const char* name) {
  // RTLD_NEXT finds the next definition after this one, which is the C library's function.
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

namespace app_test {

// Arming again clears the name and restarts the count from 0.
void ArmFileCallFault(int at, FileCallFault chosen) {
  named.clear();
  counted = 0;
  fault_at = at;
  fault = chosen;
  armed = true;
}

// fault_at becomes 1, but once a name is set, Decide fires at every call on that name.
void ArmFileCallFaultOn(const char* name, FileCallFault chosen) {
  ArmFileCallFault(1, chosen);
  named = name;
}

void RunAfterFileCallOn(const char* name, std::function<void()> step) {
  ArmFileCallFaultOn(name, FileCallFault::kKill);
  step_after = std::move(step);
  step_before = false;
}

void RunBeforeFileCall(int at, std::function<void()> step) {
  ArmFileCallFault(at, FileCallFault::kKill);
  step_after = std::move(step);
  step_before = true;
}

// Clearing the step keeps one that never fired from running after a later arm.
int DisarmFileCallFault() {
  armed = false;
  step_after = nullptr;
  return counted;
}

void LeaveFlushesToTheKernel() { flushes_left = true; }

}  // namespace app_test

extern "C" {

ssize_t write(int fd, const void* bytes, size_t size) {
  // The real function is looked up once and kept in a static. armed is tested first, so fstat and
  // readlink run only while armed.
  static const auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
  const int decision = Decide(armed && !IsDatabaseFile(fd));
  return Run<ssize_t>(decision, [&] { return real(fd, bytes, size); });
}

ssize_t pwrite(int fd, const void* bytes, size_t size, off_t at) {
  static const auto real = Real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  const int decision = Decide(armed && !IsDatabaseFile(fd));
  return Run<ssize_t>(decision, [&] { return real(fd, bytes, size, at); });
}

ssize_t pwrite64(int fd, const void* bytes, size_t size, off_t at) {
  static const auto real = Real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
  const int decision = Decide(armed && !IsDatabaseFile(fd));
  return Run<ssize_t>(decision, [&] { return real(fd, bytes, size, at); });
}

int ftruncate(int fd, off_t length) {
  static const auto real = Real<int (*)(int, off_t)>("ftruncate");
  const int decision = Decide(armed && !IsDatabaseFile(fd));
  return Run<int>(decision, [&] { return real(fd, length); });
}

int ftruncate64(int fd, off_t length) {
  static const auto real = Real<int (*)(int, off_t)>("ftruncate64");
  const int decision = Decide(armed && !IsDatabaseFile(fd));
  return Run<int>(decision, [&] { return real(fd, length); });
}

int fsync(int fd) {
  static const auto real = Real<int (*)(int)>("fsync");
  const int decision = Decide(armed && !IsDatabaseFile(fd));
  // fsync goes through Flush, so it is still counted and faulted even when the disk is skipped.
  return Run<int>(decision, [&] { return Flush(real, fd); });
}

int fdatasync(int fd) {
  static const auto real = Real<int (*)(int)>("fdatasync");
  const int decision = Decide(armed && !IsDatabaseFile(fd));
  return Run<int>(decision, [&] { return Flush(real, fd); });
}

int renameat(int from_folder, const char* from, int to_folder, const char* to) {
  static const auto real = Real<int (*)(int, const char*, int, const char*)>("renameat");
  // A rename counts when neither name is a database's and either name matches the armed name.
  const int decision = Decide(armed && !IsDatabaseName(from) && !IsDatabaseName(to) && (IsNamed(from) || IsNamed(to)));
  return Run<int>(decision, [&] { return real(from_folder, from, to_folder, to); });
}

int renameat2(int from_folder, const char* from, int to_folder, const char* to, unsigned int flags) {
  static const auto real = Real<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
  const int decision = Decide(armed && !IsDatabaseName(from) && !IsDatabaseName(to) && (IsNamed(from) || IsNamed(to)));
  return Run<int>(decision, [&] { return real(from_folder, from, to_folder, to, flags); });
}

int unlinkat(int folder, const char* name, int flags) {
  static const auto real = Real<int (*)(int, const char*, int)>("unlinkat");
  // An unlink counts when its name is not a database's and matches the armed name.
  const int decision = Decide(armed && !IsDatabaseName(name) && IsNamed(name));
  return Run<int>(decision, [&] { return real(folder, name, flags); });
}

int mkdirat(int folder, const char* name, mode_t mode) {
  static const auto real = Real<int (*)(int, const char*, mode_t)>("mkdirat");
  const int decision = Decide(armed && !IsDatabaseName(name) && IsNamed(name));
  return Run<int>(decision, [&] { return real(folder, name, mode); });
}

}  // extern "C"
