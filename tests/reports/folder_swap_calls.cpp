/*
 * Runs the armed step when this process swaps two names with renameat2 and RENAME_EXCHANGE, then
 * passes every call, armed or not, on to the next renameat2 that dlsym finds.
 */
#include "tests/reports/folder_swap_calls.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>

#include <utility>

namespace {

std::function<void()>& Armed() {
  static std::function<void()> step;
  return step;
}

}  // namespace

namespace reports_test {

void BeforeNextNameSwap(std::function<void()> step) { Armed() = std::move(step); }

}  // namespace reports_test

extern "C" int renameat2(int old_folder, const char* old_name, int new_folder, const char* new_name,
                         unsigned int flags) {
  using Real = int (*)(int, const char*, int, const char*, unsigned int);
  static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "renameat2"));
  // The slot is emptied before the step runs, so it fires once.
  if ((flags & RENAME_EXCHANGE) && Armed()) std::exchange(Armed(), {})();
  return real(old_folder, old_name, new_folder, new_name, flags);
}
