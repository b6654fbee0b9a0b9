// The C library's memory thresholds, fixed for the life of the program.
#pragma once

#include <malloc.h>

// glibc moves its mmap and trim thresholds with the largest block freed so
// far, so a form that lists a large file (the journal viewer's 30,000 rows)
// would hand its few MB back to the system on closing and fault them in
// again at the next open, or not, depending on which block happened to be
// freed first. Fixed thresholds keep up to 32 MB of what was freed for the
// next use; a larger peak (an import) is still given back.
inline void FixAllocatorThresholds() {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 32 << 20);
}
