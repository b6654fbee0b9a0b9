#include "platform/db/side_files_in_the_way.h"

#include "platform/files/entry_in_the_way.h"
#include "platform/files/own_files.h"

namespace db {

std::optional<std::string> SideFileInTheWay(const std::filesystem::path& database) {
  if (database.empty()) return std::nullopt;
  const files::OwnFolder folder = files::FolderOf(database);
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    const std::string name = database.filename().string() + suffix;
    const files::OwnEntry entry = folder.valid() ? folder.EntryAt(name) : files::OwnEntry::kNone;
    if (entry != files::OwnEntry::kNone && entry != files::OwnEntry::kFile) {
      const std::filesystem::path side = database.parent_path() / name;
      // In the words every message of the till's files uses: a folder is
      // called a folder.
      return files::WhatStandsInTheWay(side.string(), side).value_or(side.string() + ": no file stands at its name");
    }
  }
  return std::nullopt;
}

}  // namespace db
