#include "app/files_the_till_may_not_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <optional>

#include "common/database_files.h"
#include "common/day_journal.h"
#include "common/sale_record.h"
#include "platform/files/own_files.h"
#include "platform/files/refused_rights.h"

namespace {

// `file`, the till's `name` of it, refused where it is a regular file the
// till's user may not both read and write; nothing is followed. Walked from
// the data directory held open: a few calls a file.
void CheckFile(const files::DataDirectory& data, const std::filesystem::path& file, const std::string& name,
               std::vector<FileRefused>& refused) {
  if (file.empty()) return;
  const std::shared_ptr<const files::OwnFolder> held = data.Folder();
  files::OwnFolder opened;
  std::error_code error;
  const files::OwnFolder& folder = files::FolderOf(*held, file, opened, &error);
  if (!folder.valid()) return;
  const std::string entry = file.filename().string();
  const std::optional<struct stat> status = folder.FileStatus(entry);
  if (!status) return;
  if (::faccessat(folder.fd(), entry.c_str(), R_OK | W_OK, AT_EACCESS) == 0) return;
  refused.push_back({name, status->st_uid, static_cast<mode_t>(status->st_mode & 07777)});
}

}  // namespace

std::vector<FileRefused> FilesTheTillMayNotOpen(const files::DataDirectory& data, basic::Date now) {
  std::vector<FileRefused> refused;
  // The databases' side files go under the exact names SQLite gives them.
  for (const std::filesystem::path& database : {MediaDatabasePath(data), VeldoDatabasePath(data)}) {
    for (const char* side : {"", "-wal", "-shm", "-journal", "-mark"}) {
      const std::string name = database.filename().string() + side;
      CheckFile(data, database.parent_path() / name, name, refused);
    }
  }
  CheckFile(data, SaleNewPath(data), "SALE.NEW", refused);
  const std::filesystem::path journal = DayJournalPath(data, now);
  CheckFile(data, journal, "JNL\\" + journal.filename().string(), refused);
  for (const char* file : {"CONFIG.INI", "BUTTONS.INF"}) CheckFile(data, data.Resolve(file), file, refused);
  return refused;
}

std::string FilesRefusedMessage(const std::vector<FileRefused>& refused) {
  if (refused.empty()) return "";
  std::string message = "The till (user " + files::UserName(::geteuid()) + ") may not open these files of its own:";
  for (const FileRefused& file : refused) message += "\n" + file.name + " (" + files::OwnerAndMode(file.owner, file.mode) + ")";
  message += "\nGive each back to the till as the system's administrator: " + files::GiveBackCommands("<file>") +
             ", in the data directory. Until then a key that needs one of them is refused.";
  return message;
}
