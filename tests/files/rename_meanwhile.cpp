/*
 * Replaces renameat2 for the test program. While a step is set, a call with nonzero flags runs the
 * step and then fails with EINVAL. A call without flags, or made while no step is set, goes on to
 * the next renameat2, found once through dlsym with RTLD_NEXT.
 */
#include "tests/files/rename_meanwhile.h"

#include <dlfcn.h>
#include <stdio.h>

#include <cerrno>
#include <utility>

namespace {

std::function<void()>& Meanwhile() {
  static std::function<void()> step;
  return step;
}

}  // namespace

namespace files_test {

void RefuseRenameFlagsAfter(std::function<void()> meanwhile) { Meanwhile() = std::move(meanwhile); }

}  // namespace files_test

extern "C" int renameat2(int from_folder, const char* from, int to_folder, const char* to, unsigned int flags) {
  using Call = int (*)(int, const char*, int, const char*, unsigned int);
  static const auto real = reinterpret_cast<Call>(::dlsym(RTLD_NEXT, "renameat2"));
  if (!Meanwhile() || flags == 0) return real(from_folder, from, to_folder, to, flags);
  Meanwhile()();
  errno = EINVAL;
  return -1;
}
