/*
 * Counts, for one thread between StartCountingCalls and StopCountingCalls, the calls a test's key
 * makes to the C library's file and system functions. It does this by defining open, read, fsync,
 * opendir and the rest under their own names, so the program's calls by those names land here
 * first, add to the tally, and are then handed on to the library's own function. Count is the one
 * gate they all share: it adds nothing unless counting is on and the caller is the thread that
 * started it. Start must come before Stop, and Stop returns the three totals.
 */
#include "tests/key_calls/system_calls.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdarg.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>

namespace {

// The flag is atomic so any thread may test it while Start or Stop changes it; the three tallies
// are plain ints because Count only adds to them on counting_thread.
std::atomic<bool> counting{false};
// Holds whatever Start last stored; it is compared only while counting is true, which Start sets
// after storing it.
pthread_t counting_thread;
int calls = 0;
int flushes = 0;
int folder_reads = 0;

// Every wrapped call passes through here before it is handed on. For example, one fsync while
// counting adds 1 to calls and 1 to flushes, so flushes and folder_reads can never exceed calls.
void Count(bool flush = false, bool folder_read = false) {
  if (!counting.load(std::memory_order_relaxed) || !pthread_equal(pthread_self(), counting_thread)) return;
  ++calls;
  if (flush) ++flushes;
  if (folder_read) ++folder_reads;
}

// RTLD_NEXT finds the next definition of the name after this object in load order, the library's,
// not the wrapper itself. Each wrapper does this lookup once into a function-local static.
template <class Function>
Function Real(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

namespace key_calls_test {

// The tallies are zeroed and the thread stored before the flag goes on, so no call is added to an
// old total or checked against an old thread.
void StartCountingCalls() {
  calls = 0;
  flushes = 0;
  folder_reads = 0;
  counting_thread = pthread_self();
  counting = true;
}

// The flag goes off first, so nothing done in building the result is counted. The totals then stay
// as they are until the next Start.
CallCount StopCountingCalls() {
  counting = false;
  return {calls, flushes, folder_reads};
}

}  // namespace key_calls_test

extern "C" {

// The calls that take a mode or an argument of their own after the last named one.
int open(const char* path, int flags, ...) {
  static const auto real = Real<int (*)(const char*, int, ...)>("open");
  // The one argument after flags is taken off the list and handed on as the third argument, so the
  // real open receives its mode.
  va_list more;
  va_start(more, flags);
  const mode_t mode = va_arg(more, mode_t);
  va_end(more);
  Count();
  return real(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  static const auto real = Real<int (*)(const char*, int, ...)>("open64");
  va_list more;
  va_start(more, flags);
  const mode_t mode = va_arg(more, mode_t);
  va_end(more);
  Count();
  return real(path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...) {
  static const auto real = Real<int (*)(int, const char*, int, ...)>("openat");
  va_list more;
  va_start(more, flags);
  const mode_t mode = va_arg(more, mode_t);
  va_end(more);
  Count();
  return real(folder, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...) {
  static const auto real = Real<int (*)(int, const char*, int, ...)>("openat64");
  va_list more;
  va_start(more, flags);
  const mode_t mode = va_arg(more, mode_t);
  va_end(more);
  Count();
  return real(folder, path, flags, mode);
}

int fcntl(int fd, int command, ...) {
  static const auto real = Real<int (*)(int, int, ...)>("fcntl");
  va_list more;
  va_start(more, command);
  // The third argument is handed on as one pointer-sized word, whatever the command.
  void* argument = va_arg(more, void*);
  va_end(more);
  Count();
  return real(fd, command, argument);
}

int fcntl64(int fd, int command, ...) {
  static const auto real = Real<int (*)(int, int, ...)>("fcntl64");
  va_list more;
  va_start(more, command);
  void* argument = va_arg(more, void*);
  va_end(more);
  Count();
  return real(fd, command, argument);
}

int ioctl(int fd, unsigned long request, ...) noexcept {
  static const auto real = Real<int (*)(int, unsigned long, ...)>("ioctl");
  va_list more;
  va_start(more, request);
  void* argument = va_arg(more, void*);
  va_end(more);
  Count();
  return real(fd, request, argument);
}

// A call made through syscall counts as one plain call whatever it does, even a file read or a
// folder listing.
long syscall(long number, ...) noexcept {
  static const auto real = Real<long (*)(long, ...)>("syscall");
  va_list more;
  va_start(more, number);
  // Six longs are taken off the list, as many as a system call can take, and all six are handed on
  // whatever the number uses.
  long a[6];
  for (long& argument : a) argument = va_arg(more, long);
  va_end(more);
  Count();
  return real(number, a[0], a[1], a[2], a[3], a[4], a[5]);
}

// The calls with only named arguments, all alike: counted, then passed on.
#define COUNTED(Result, name, parameters, arguments, flush)   \
  Result name parameters {                                     \
    static const auto real = Real<Result(*) parameters>(#name); \
    Count(flush);                                              \
    return real arguments;                                     \
  }
// A listing begun: the reads of its entries happen inside the C library.
#define COUNTED_LISTING(name, parameters, arguments)          \
  DIR* name parameters {                                      \
    static const auto real = Real<DIR*(*) parameters>(#name); \
    Count(false, true);                                       \
    return real arguments;                                    \
  }
// For these names the system headers declare the function noexcept, and a definition has to match
// its declaration.
#define COUNTED_NOEXCEPT(Result, name, parameters, arguments, flush) \
  Result name parameters noexcept {                                  \
    static const auto real = Real<Result(*) parameters>(#name);       \
    Count(flush);                                                    \
    return real arguments;                                           \
  }

// Only fsync and fdatasync count as flushes, and only opendir and fdopendir count as folder reads;
// getdents64 and closedir add to calls alone.
COUNTED(int, close, (int fd), (fd), false)
COUNTED(ssize_t, read, (int fd, void* b, size_t n), (fd, b, n), false)
COUNTED(ssize_t, write, (int fd, const void* b, size_t n), (fd, b, n), false)
COUNTED(ssize_t, pread, (int fd, void* b, size_t n, off_t at), (fd, b, n, at), false)
COUNTED(ssize_t, pread64, (int fd, void* b, size_t n, off_t at), (fd, b, n, at), false)
COUNTED(ssize_t, pwrite, (int fd, const void* b, size_t n, off_t at), (fd, b, n, at), false)
COUNTED(ssize_t, pwrite64, (int fd, const void* b, size_t n, off_t at), (fd, b, n, at), false)
COUNTED(ssize_t, readv, (int fd, const struct iovec* v, int n), (fd, v, n), false)
COUNTED(ssize_t, writev, (int fd, const struct iovec* v, int n), (fd, v, n), false)
COUNTED_NOEXCEPT(off_t, lseek, (int fd, off_t at, int whence), (fd, at, whence), false)
COUNTED_NOEXCEPT(off_t, lseek64, (int fd, off_t at, int whence), (fd, at, whence), false)
COUNTED_NOEXCEPT(int, fstat, (int fd, struct stat* s), (fd, s), false)
COUNTED_NOEXCEPT(int, fstat64, (int fd, struct stat64* s), (fd, s), false)
COUNTED_NOEXCEPT(int, stat, (const char* p, struct stat* s), (p, s), false)
COUNTED_NOEXCEPT(int, stat64, (const char* p, struct stat64* s), (p, s), false)
COUNTED_NOEXCEPT(int, lstat, (const char* p, struct stat* s), (p, s), false)
COUNTED_NOEXCEPT(int, lstat64, (const char* p, struct stat64* s), (p, s), false)
COUNTED_NOEXCEPT(int, fstatat, (int d, const char* p, struct stat* s, int f), (d, p, s, f), false)
COUNTED_NOEXCEPT(int, fstatat64, (int d, const char* p, struct stat64* s, int f), (d, p, s, f), false)
COUNTED_NOEXCEPT(int, statx, (int d, const char* p, int f, unsigned int m, struct statx* s), (d, p, f, m, s), false)
COUNTED(int, fsync, (int fd), (fd), true)
COUNTED(int, fdatasync, (int fd), (fd), true)
COUNTED_NOEXCEPT(int, ftruncate, (int fd, off_t n), (fd, n), false)
COUNTED_NOEXCEPT(int, ftruncate64, (int fd, off_t n), (fd, n), false)
COUNTED_NOEXCEPT(int, rename, (const char* a, const char* b), (a, b), false)
COUNTED_NOEXCEPT(int, renameat, (int da, const char* a, int db, const char* b), (da, a, db, b), false)
COUNTED_NOEXCEPT(int, renameat2, (int da, const char* a, int db, const char* b, unsigned int f), (da, a, db, b, f), false)
COUNTED_NOEXCEPT(int, unlink, (const char* p), (p), false)
COUNTED_NOEXCEPT(int, unlinkat, (int d, const char* p, int f), (d, p, f), false)
COUNTED_NOEXCEPT(int, mkdir, (const char* p, mode_t m), (p, m), false)
COUNTED_NOEXCEPT(int, mkdirat, (int d, const char* p, mode_t m), (d, p, m), false)
COUNTED_NOEXCEPT(int, rmdir, (const char* p), (p), false)
COUNTED_NOEXCEPT(int, link, (const char* a, const char* b), (a, b), false)
COUNTED_NOEXCEPT(int, linkat, (int da, const char* a, int db, const char* b, int f), (da, a, db, b, f), false)
COUNTED_NOEXCEPT(ssize_t, readlink, (const char* p, char* b, size_t n), (p, b, n), false)
COUNTED_NOEXCEPT(ssize_t, readlinkat, (int d, const char* p, char* b, size_t n), (d, p, b, n), false)
COUNTED_NOEXCEPT(int, access, (const char* p, int m), (p, m), false)
COUNTED_NOEXCEPT(int, faccessat, (int d, const char* p, int m, int f), (d, p, m, f), false)
COUNTED(int, fallocate, (int fd, int m, off_t at, off_t n), (fd, m, at, n), false)
COUNTED_NOEXCEPT(ssize_t, getdents64, (int fd, void* b, size_t n), (fd, b, n), false)
COUNTED_LISTING(opendir, (const char* p), (p))
COUNTED_LISTING(fdopendir, (int fd), (fd))
COUNTED(int, closedir, (DIR* d), (d), false)
COUNTED_NOEXCEPT(char*, getcwd, (char* b, size_t n), (b, n), false)

}  // extern "C"
