// The test program's own renameat2 stands before the C library's: while a
// step is set, a rename with flags runs the step first (another till taking
// the name at that very moment) and is then refused as NFS refuses flags.
#pragma once

#include <functional>

namespace files_test {

// Sets the step (empty: renameat2 is the C library's again).
void RefuseRenameFlagsAfter(std::function<void()> meanwhile);

}  // namespace files_test
