// A database file's own bytes, read or written beside this program's
// connections to it. Closing a descriptor of the file opened by hand would
// drop every lock the program holds on it, a connection's too (record locks
// belong to the process, not to the descriptor): another program could then
// write the file under the connection. So these go through SQLite's own
// file layer, which keeps its descriptor open until the program's last lock
// of the file is gone.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace db {

// The first `length` bytes of the regular file `file`; nothing when it
// cannot be read or is shorter.
std::optional<std::string> ReadFileStart(const std::filesystem::path& file, std::size_t length);

// The regular file `file` (whatever names it has) opened for writing and locked as a
// writing connection locks it, for as long as this lives. Not locked() when
// it cannot be written or a connection, in this program or another, has it.
class LockedDatabaseFile {
 public:
  explicit LockedDatabaseFile(const std::filesystem::path& file);
  ~LockedDatabaseFile();
  LockedDatabaseFile(const LockedDatabaseFile&) = delete;
  LockedDatabaseFile& operator=(const LockedDatabaseFile&) = delete;

  bool locked() const { return locked_; }
  bool Write(std::string_view bytes, std::int64_t at);

 private:
  sqlite3_filename name_ = nullptr;  // SQLite's file layer keeps the name it was opened by
  std::unique_ptr<char[]> storage_;
  sqlite3_file* file_ = nullptr;
  bool locked_ = false;
};

}  // namespace db
