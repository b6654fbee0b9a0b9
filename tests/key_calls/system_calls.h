// The test program's own C library wrappers of the calls that reach the
// kernel for files (open, stat, read, write, flush, rename, ...; openat2
// through syscall) stand before the C library's and count each call the
// counting thread makes while counting is on. Calls the C library makes
// inside itself (a directory listing's reads) are not seen; none of the
// keys' files work goes that way.
#pragma once

namespace key_calls_test {

struct CallCount {
  int calls = 0;    // every call counted
  int flushes = 0;  // of them fsync and fdatasync
  int folder_reads = 0;  // of them listings begun (opendir, fdopendir)
};

// Counts the calls of this thread from now.
void StartCountingCalls();
// Stops, and tells what was counted since the start.
CallCount StopCountingCalls();

}  // namespace key_calls_test
