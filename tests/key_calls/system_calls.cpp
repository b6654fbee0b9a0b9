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

std::atomic<bool> counting{false};
pthread_t counting_thread;
int calls = 0;
int flushes = 0;

void Count(bool flush = false) {
  if (!counting.load(std::memory_order_relaxed) || !pthread_equal(pthread_self(), counting_thread)) return;
  ++calls;
  if (flush) ++flushes;
}

template <class Function>
Function Real(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

namespace key_calls_test {

void StartCountingCalls() {
  calls = 0;
  flushes = 0;
  counting_thread = pthread_self();
  counting = true;
}

CallCount StopCountingCalls() {
  counting = false;
  return {calls, flushes};
}

}  // namespace key_calls_test

extern "C" {

// The calls that take a mode or an argument of their own after the last named one.
int open(const char* path, int flags, ...) {
  static const auto real = Real<int (*)(const char*, int, ...)>("open");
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

long syscall(long number, ...) noexcept {
  static const auto real = Real<long (*)(long, ...)>("syscall");
  va_list more;
  va_start(more, number);
  long a[6];
  for (long& argument : a) argument = va_arg(more, long);
  va_end(more);
  Count();
  return real(number, a[0], a[1], a[2], a[3], a[4], a[5]);
}

int close(int fd) {
  static const auto real = Real<int (*)(int fd)>("close");
  Count();
  return real(fd);
}

ssize_t read(int fd, void* b, size_t n) {
  static const auto real = Real<ssize_t (*)(int fd, void* b, size_t n)>("read");
  Count();
  return real(fd, b, n);
}

ssize_t write(int fd, const void* b, size_t n) {
  static const auto real = Real<ssize_t (*)(int fd, const void* b, size_t n)>("write");
  Count();
  return real(fd, b, n);
}

ssize_t pread(int fd, void* b, size_t n, off_t at) {
  static const auto real = Real<ssize_t (*)(int fd, void* b, size_t n, off_t at)>("pread");
  Count();
  return real(fd, b, n, at);
}

ssize_t pread64(int fd, void* b, size_t n, off_t at) {
  static const auto real = Real<ssize_t (*)(int fd, void* b, size_t n, off_t at)>("pread64");
  Count();
  return real(fd, b, n, at);
}

ssize_t pwrite(int fd, const void* b, size_t n, off_t at) {
  static const auto real = Real<ssize_t (*)(int fd, const void* b, size_t n, off_t at)>("pwrite");
  Count();
  return real(fd, b, n, at);
}

ssize_t pwrite64(int fd, const void* b, size_t n, off_t at) {
  static const auto real = Real<ssize_t (*)(int fd, const void* b, size_t n, off_t at)>("pwrite64");
  Count();
  return real(fd, b, n, at);
}

ssize_t readv(int fd, const struct iovec* v, int n) {
  static const auto real = Real<ssize_t (*)(int fd, const struct iovec* v, int n)>("readv");
  Count();
  return real(fd, v, n);
}

ssize_t writev(int fd, const struct iovec* v, int n) {
  static const auto real = Real<ssize_t (*)(int fd, const struct iovec* v, int n)>("writev");
  Count();
  return real(fd, v, n);
}

off_t lseek(int fd, off_t at, int whence) noexcept {
  static const auto real = Real<off_t (*)(int fd, off_t at, int whence)>("lseek");
  Count();
  return real(fd, at, whence);
}

off_t lseek64(int fd, off_t at, int whence) noexcept {
  static const auto real = Real<off_t (*)(int fd, off_t at, int whence)>("lseek64");
  Count();
  return real(fd, at, whence);
}

int fstat(int fd, struct stat* s) noexcept {
  static const auto real = Real<int (*)(int fd, struct stat* s)>("fstat");
  Count();
  return real(fd, s);
}

int fstat64(int fd, struct stat64* s) noexcept {
  static const auto real = Real<int (*)(int fd, struct stat64* s)>("fstat64");
  Count();
  return real(fd, s);
}

int stat(const char* p, struct stat* s) noexcept {
  static const auto real = Real<int (*)(const char* p, struct stat* s)>("stat");
  Count();
  return real(p, s);
}

int stat64(const char* p, struct stat64* s) noexcept {
  static const auto real = Real<int (*)(const char* p, struct stat64* s)>("stat64");
  Count();
  return real(p, s);
}

int lstat(const char* p, struct stat* s) noexcept {
  static const auto real = Real<int (*)(const char* p, struct stat* s)>("lstat");
  Count();
  return real(p, s);
}

int lstat64(const char* p, struct stat64* s) noexcept {
  static const auto real = Real<int (*)(const char* p, struct stat64* s)>("lstat64");
  Count();
  return real(p, s);
}

int fstatat(int d, const char* p, struct stat* s, int f) noexcept {
  static const auto real = Real<int (*)(int d, const char* p, struct stat* s, int f)>("fstatat");
  Count();
  return real(d, p, s, f);
}

int fstatat64(int d, const char* p, struct stat64* s, int f) noexcept {
  static const auto real = Real<int (*)(int d, const char* p, struct stat64* s, int f)>("fstatat64");
  Count();
  return real(d, p, s, f);
}

int statx(int d, const char* p, int f, unsigned int m, struct statx* s) noexcept {
  static const auto real = Real<int (*)(int d, const char* p, int f, unsigned int m, struct statx* s)>("statx");
  Count();
  return real(d, p, f, m, s);
}

int fsync(int fd) {
  static const auto real = Real<int (*)(int fd)>("fsync");
  Count(true);
  return real(fd);
}

int fdatasync(int fd) {
  static const auto real = Real<int (*)(int fd)>("fdatasync");
  Count(true);
  return real(fd);
}

int ftruncate(int fd, off_t n) noexcept {
  static const auto real = Real<int (*)(int fd, off_t n)>("ftruncate");
  Count();
  return real(fd, n);
}

int ftruncate64(int fd, off_t n) noexcept {
  static const auto real = Real<int (*)(int fd, off_t n)>("ftruncate64");
  Count();
  return real(fd, n);
}

int rename(const char* a, const char* b) noexcept {
  static const auto real = Real<int (*)(const char* a, const char* b)>("rename");
  Count();
  return real(a, b);
}

int renameat(int da, const char* a, int db, const char* b) noexcept {
  static const auto real = Real<int (*)(int da, const char* a, int db, const char* b)>("renameat");
  Count();
  return real(da, a, db, b);
}

int renameat2(int da, const char* a, int db, const char* b, unsigned int f) noexcept {
  static const auto real = Real<int (*)(int da, const char* a, int db, const char* b, unsigned int f)>("renameat2");
  Count();
  return real(da, a, db, b, f);
}

int unlink(const char* p) noexcept {
  static const auto real = Real<int (*)(const char* p)>("unlink");
  Count();
  return real(p);
}

int unlinkat(int d, const char* p, int f) noexcept {
  static const auto real = Real<int (*)(int d, const char* p, int f)>("unlinkat");
  Count();
  return real(d, p, f);
}

int mkdir(const char* p, mode_t m) noexcept {
  static const auto real = Real<int (*)(const char* p, mode_t m)>("mkdir");
  Count();
  return real(p, m);
}

int mkdirat(int d, const char* p, mode_t m) noexcept {
  static const auto real = Real<int (*)(int d, const char* p, mode_t m)>("mkdirat");
  Count();
  return real(d, p, m);
}

int rmdir(const char* p) noexcept {
  static const auto real = Real<int (*)(const char* p)>("rmdir");
  Count();
  return real(p);
}

int link(const char* a, const char* b) noexcept {
  static const auto real = Real<int (*)(const char* a, const char* b)>("link");
  Count();
  return real(a, b);
}

int linkat(int da, const char* a, int db, const char* b, int f) noexcept {
  static const auto real = Real<int (*)(int da, const char* a, int db, const char* b, int f)>("linkat");
  Count();
  return real(da, a, db, b, f);
}

ssize_t readlink(const char* p, char* b, size_t n) noexcept {
  static const auto real = Real<ssize_t (*)(const char* p, char* b, size_t n)>("readlink");
  Count();
  return real(p, b, n);
}

ssize_t readlinkat(int d, const char* p, char* b, size_t n) noexcept {
  static const auto real = Real<ssize_t (*)(int d, const char* p, char* b, size_t n)>("readlinkat");
  Count();
  return real(d, p, b, n);
}

int access(const char* p, int m) noexcept {
  static const auto real = Real<int (*)(const char* p, int m)>("access");
  Count();
  return real(p, m);
}

int faccessat(int d, const char* p, int m, int f) noexcept {
  static const auto real = Real<int (*)(int d, const char* p, int m, int f)>("faccessat");
  Count();
  return real(d, p, m, f);
}

int fallocate(int fd, int m, off_t at, off_t n) {
  static const auto real = Real<int (*)(int fd, int m, off_t at, off_t n)>("fallocate");
  Count();
  return real(fd, m, at, n);
}

ssize_t getdents64(int fd, void* b, size_t n) noexcept {
  static const auto real = Real<ssize_t (*)(int fd, void* b, size_t n)>("getdents64");
  Count();
  return real(fd, b, n);
}

DIR* opendir(const char* p) {
  static const auto real = Real<DIR* (*)(const char* p)>("opendir");
  Count();
  return real(p);
}

DIR* fdopendir(int fd) {
  static const auto real = Real<DIR* (*)(int fd)>("fdopendir");
  Count();
  return real(fd);
}

int closedir(DIR* d) {
  static const auto real = Real<int (*)(DIR* d)>("closedir");
  Count();
  return real(d);
}

char* getcwd(char* b, size_t n) noexcept {
  static const auto real = Real<char* (*)(char* b, size_t n)>("getcwd");
  Count();
  return real(b, n);
}

}  // extern "C"
