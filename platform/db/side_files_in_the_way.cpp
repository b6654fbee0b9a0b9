#include "platform/db/side_files_in_the_way.h"

#include "platform/files/not_own_entry.h"
#include "platform/files/own_files.h"

namespace db {

std::optional<std::string> SideFileInTheWay(const std::filesystem::path& database) {
  if (database.empty()) return std::nullopt;
  const files::OwnFolder folder = files::FolderOf(database);
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    const std::string name = database.filename().string() + suffix;
    const files::OwnEntry entry = folder.valid() ? folder.EntryAt(name) : files::OwnEntry::kNone;
    if (entry != files::OwnEntry::kNone && entry != files::OwnEntry::kFile) {
      return (database.parent_path() / name).string() + " stands in the way: " + files::NotOwnEntry().message();
    }
  }
  return std::nullopt;
}

}  // namespace db
