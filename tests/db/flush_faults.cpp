/*
 * Replaces fsync, fdatasync and write for the whole test program, and each replacement forwards to
 * the next definition found through dlsym(RTLD_NEXT), adding a fault only while armed. The flush
 * counter, the kill point and the two name filters are file-static state that the Arm and Disarm
 * functions set and every intercepted call reads. Because that state is per process, a fault must
 * be armed inside the process it should hit, as a forked child does before it opens a database.
 */
#include "tests/db/flush_faults.h"

#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace {

bool armed = false;
int counted = 0;
int kill_at = 0;

const char* failing_name = nullptr;
bool first_write_passed = false;
const char* failing_flush_name = nullptr;

// The path comes from the /proc/self/fd link, so matching uses the name the file was opened under.
// readlink writes no terminator, so the string is built from the returned length.
bool NamedSo(int fd, const char* name_part) {
  if (name_part == nullptr) return false;
  char path[4096];
  const ssize_t length = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path - 1);
  return length > 0 && std::string(path, static_cast<std::size_t>(length)).find(name_part) != std::string::npos;
}

bool WritesFailFor(int fd) { return NamedSo(fd, failing_name); }

bool FlushFails(int fd) {
  if (!NamedSo(fd, failing_flush_name)) return false;
  errno = EIO;
  return true;
}

void Count() {
  if (!armed) return;
  // The count is incremented before the comparison, so kill_at 0 is never reached and the program
  // is never killed. With kill_at 3, the third flush raises SIGKILL before the real flush runs.
  if (++counted == kill_at) ::raise(SIGKILL);
}

template <class Function>
Function Real(const char* name) {
  // RTLD_NEXT skips this program's own definition, so the pointer it returns reaches the C
  // library's function.
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

namespace db_test {

void ArmFlushKill(int at) {
  counted = 0;
  kill_at = at;
  armed = true;
}

// Returns the number of flushes counted since the last ArmFlushKill.
int DisarmFlushKill() {
  armed = false;
  return counted;
}

void ArmWriteFault(const char* name_part) {
  failing_name = name_part;
  first_write_passed = false;
}

void DisarmWriteFault() { failing_name = nullptr; }

void ArmFlushFault(const char* name_part) { failing_flush_name = name_part; }

void DisarmFlushFault() { failing_flush_name = nullptr; }

}  // namespace db_test

extern "C" {

int fsync(int fd) {
  // The real function is looked up once, on the first call, and kept in a static.
  static const auto real = Real<int (*)(int)>("fsync");
  Count();
  return FlushFails(fd) ? -1 : real(fd);
}

int fdatasync(int fd) {
  static const auto real = Real<int (*)(int)>("fdatasync");
  Count();
  return FlushFails(fd) ? -1 : real(fd);
}

ssize_t write(int fd, const void* bytes, size_t count) {
  static const auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
  if (!WritesFailFor(fd)) return real(fd, bytes, count);
  // Only ArmWriteFault resets first_write_passed. Until the fault is disarmed, the first write to
  // a matching file is cut to at most 3 bytes and returned as a short write, and every later write
  // fails with EIO.
  if (first_write_passed) {
    errno = EIO;
    return -1;
  }
  first_write_passed = true;
  return real(fd, bytes, std::min<size_t>(count, 3));
}

}  // extern "C"
