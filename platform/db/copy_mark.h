// The log mark a copy of a database file carries (log_marks.h): a copy taken
// during a run is given a mark of its own, so it never holds the mark its
// file goes on under.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace db {

// What a copy of `file` about to be taken carries in place of the file's
// mark: `bytes` at `at` of the copy. The mark is one the file neither holds
// nor keeps beside it, so the copy put back over the file never has the
// file's log replayed over it, while the file goes on under its own mark
// (nothing of the file rewritten, no flush of its own).
struct CopyMark {
  std::uintmax_t at = 0;
  std::string bytes;
};
CopyMark MarkForACopyOf(const std::filesystem::path& file);

}  // namespace db
