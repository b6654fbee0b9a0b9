// The test programs' own fsync and ftruncate stand before the C library's:
// they fail for SALE.NEW while a fault is armed, and pass everything else on.
#include "tests/tabs/sale_file_faults.h"

#include <dlfcn.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

namespace {

int failing_syncs = 0;
int failing_cuts = 0;

bool IsSaleFile(int fd) {
  char target[4096];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
  return length > 0 && std::string_view(target, static_cast<std::size_t>(length)).ends_with("/SALE.NEW");
}

bool Fails(int& armed, int fd) {
  if (armed == 0 || !IsSaleFile(fd)) return false;
  --armed;
  errno = EIO;
  return true;
}

}  // namespace

namespace sale_test {

void FailSaleFileWrites(int syncs, int cuts) {
  failing_syncs = syncs;
  failing_cuts = cuts;
}

}  // namespace sale_test

extern "C" int fsync(int fd) {
  static const auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
  return Fails(failing_syncs, fd) ? -1 : real(fd);
}

extern "C" int ftruncate(int fd, off_t length) {
  static const auto real = reinterpret_cast<int (*)(int, off_t)>(::dlsym(RTLD_NEXT, "ftruncate"));
  return Fails(failing_cuts, fd) ? -1 : real(fd, length);
}
