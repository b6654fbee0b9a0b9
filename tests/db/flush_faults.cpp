#include "tests/db/flush_faults.h"

#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

namespace {

bool armed = false;
int counted = 0;
int kill_at = 0;

void Count() {
  if (!armed) return;
  if (++counted == kill_at) ::raise(SIGKILL);
}

template <class Function>
Function Real(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

namespace db_test {

void ArmFlushKill(int at) {
  counted = 0;
  kill_at = at;
  armed = true;
}

int DisarmFlushKill() {
  armed = false;
  return counted;
}

}  // namespace db_test

extern "C" {

int fsync(int fd) {
  static const auto real = Real<int (*)(int)>("fsync");
  Count();
  return real(fd);
}

int fdatasync(int fd) {
  static const auto real = Real<int (*)(int)>("fdatasync");
  Count();
  return real(fd);
}

}  // extern "C"
