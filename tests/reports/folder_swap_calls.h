// The test program's own renameat2 stands before the C library's: a test
// arms a step to run just before the next swap of two names, so a folder
// can be replaced between the checks before the swap and the swap itself.
#pragma once

#include <functional>

namespace reports_test {

// `step` runs once, right before the next RENAME_EXCHANGE.
void BeforeNextNameSwap(std::function<void()> step);

}  // namespace reports_test
