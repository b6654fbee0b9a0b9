// The disk flushes (fsync, fdatasync) of a benchmark program, SQLite's
// included: the program's own definitions of the two calls stand in front
// of the C library's and count each. Include it in one source file of a
// program, and only in a program of one thread.
#pragma once

#include <sys/syscall.h>
#include <unistd.h>

inline long flushes = 0;

extern "C" int fsync(int fd) {
  ++flushes;
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int fdatasync(int fd) {
  ++flushes;
  return static_cast<int>(::syscall(SYS_fdatasync, fd));
}
