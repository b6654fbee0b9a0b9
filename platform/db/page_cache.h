// How much of a database file the till keeps in memory.
#pragma once

namespace db {

// The pages each open database file keeps in memory, in KiB: 64 MiB holds a
// catalogue of 100,000 products, so look-ups read no pages from the file.
inline constexpr int kPageCacheKib = 64 * 1024;

}  // namespace db
