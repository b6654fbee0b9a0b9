// The page cache the till gives each database file, for a plain program's
// own connection: with less, the plain side reads again from the file what
// the till keeps in memory, and a comparison measures that instead.
#pragma once

#include <string>

#include "platform/db/page_cache.h"

// The statement giving `schema` ("main" or an attached file's name) the
// till's page cache.
inline std::string TillPageCache(const std::string& schema) {
  return "PRAGMA " + schema + ".cache_size=" + std::to_string(-db::kPageCacheKib) + ";";
}
