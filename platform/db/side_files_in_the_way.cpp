#include "platform/db/side_files_in_the_way.h"

#include "platform/files/entry_in_the_way.h"
#include "platform/files/own_files.h"
#include "platform/files/refused_rights.h"

namespace db {

std::optional<std::string> SideFileInTheWay(const std::filesystem::path& database) {
  if (database.empty()) return std::nullopt;
  const files::OwnFolder folder = files::FolderOf(database);
  if (!folder.valid()) return std::nullopt;
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    // Named as the till names it: the file beside the database, by its name.
    const std::string name = database.filename().string() + suffix;
    const files::OwnEntry entry = folder.EntryAt(name);
    if (entry == files::OwnEntry::kNone) continue;
    if (entry == files::OwnEntry::kFile) {
      if (const std::optional<std::string> refused = files::RightsRefused(folder, name)) {
        return name + ": " + *refused + "; give it back to the till as the system's administrator: " +
               files::GiveBackCommands(name) + ", in the data directory";
      }
      continue;
    }
    // In the words every message of the till's files uses: a folder is
    // called a folder.
    return files::WhatStandsInTheWay(name, database.parent_path() / name).value_or(name + ": no file stands at its name");
  }
  return std::nullopt;
}

}  // namespace db
