// Whole database files, worked on while no other program may touch them:
// checked, compacted and copied. The maintenance program's daily copies and
// its repair use these.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace db {

class Connection;

// An existing database file opened with its write lock taken, held until
// the object goes: no other connection, in this program or another, can read
// or write the file meanwhile. A transaction that a crash cut short is
// rolled back first, as every open does.
class HeldDatabaseFile {
 public:
  // Throws DbError naming the file when it is missing (3024), not a database
  // (3343), damaged past reading (3049) or in use by another connection (3051).
  HeldDatabaseFile(const std::filesystem::path& file, int busy_timeout_ms);
  ~HeldDatabaseFile();
  HeldDatabaseFile(const HeldDatabaseFile&) = delete;
  HeldDatabaseFile& operator=(const HeldDatabaseFile&) = delete;

  // What a full integrity check finds wrong; empty when every page and
  // index reads back sound.
  std::vector<std::string> IntegrityProblems();

  // Writes a compacted copy to `target`, which must not exist, and flushes
  // it to disk. Throws DbError.
  void CompactInto(const std::filesystem::path& target);

  // Copies the file whole into `target` (made, or overwritten), what its
  // write-ahead log holds written back into it first, and flushes the copy
  // to disk. The copy carries a log mark of its own (copy_mark.h), so the
  // file itself is left as it is: no commit, no flush of its own. Returns
  // the error of the copy's reading or writing, for the caller to name its
  // own file with; throws DbError when the log cannot be written back.
  [[nodiscard]] std::error_code CopyInto(const std::filesystem::path& target);

 private:
  std::unique_ptr<Connection> connection_;
};

// The integrity problems of a file no one else holds (a copy just made).
// Throws DbError as HeldDatabaseFile does.
std::vector<std::string> IntegrityProblemsOf(const std::filesystem::path& file, int busy_timeout_ms);

}  // namespace db
