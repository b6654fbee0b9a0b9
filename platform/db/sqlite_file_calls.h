// SQLite's own file system opens a database, its journal, its write-ahead
// log and shared memory, a super-journal and the folder it flushes by their
// paths: a link put at any part of a path meanwhile is followed, and
// whatever stands at a name is opened (a pipe holds the open, a device may
// act on it). So the calls it makes for those files are the door's
// (own_folder.h) instead: walked without following a link, from the data
// directory held open where the file lies below it, only a regular file or
// a real folder opened, every file made owner-only (0600) and removed only
// when it is a regular file. SQLite's own temporary files (named by it, in
// the system's temporary folder) and the devices it reads (/dev/urandom,
// /dev/null) are not the till's files and open as SQLite opens them.
#pragma once

#include <filesystem>

#include "platform/files/data_directory.h"

namespace db {

// Puts the door's calls in place of SQLite's own; once per process, before
// the first connection (UseOwnerOnlyFiles does it).
void UseDoorForSqliteFiles();

// While one lives, SQLite's files below `data`'s folder are walked from the
// folder it holds open (DataDirectory::Folder): a file of the data directory
// itself costs no walk, and a link put at a part of the data directory's own
// path after the start changes nothing. Files elsewhere are walked from "/".
class SqliteFilesBelow {
 public:
  explicit SqliteFilesBelow(const files::DataDirectory& data);
  ~SqliteFilesBelow();
  SqliteFilesBelow(const SqliteFilesBelow&) = delete;
  SqliteFilesBelow& operator=(const SqliteFilesBelow&) = delete;

 private:
  std::filesystem::path root_;
};

// While one lives on this thread, SQLite's opens are its own: it names a
// temporary file of its own in the system's temporary folder.
class SqliteTemporaryFileOpen {
 public:
  SqliteTemporaryFileOpen();
  ~SqliteTemporaryFileOpen();
  SqliteTemporaryFileOpen(const SqliteTemporaryFileOpen&) = delete;
  SqliteTemporaryFileOpen& operator=(const SqliteTemporaryFileOpen&) = delete;
};

}  // namespace db
