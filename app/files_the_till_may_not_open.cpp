#include "app/files_the_till_may_not_open.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "common/day_journal.h"
#include "platform/files/own_files.h"

namespace {

std::string UserName(uid_t uid) {
  if (const passwd* user = ::getpwuid(uid)) return user->pw_name;
  return std::to_string(uid);
}

std::string ModeText(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

// `name` refused, where it is a regular file the till's user may not both
// read and write; nothing is followed.
void CheckFile(const files::DataDirectory& data, const std::string& name, std::vector<FileRefused>& refused) {
  const std::filesystem::path file = data.Resolve(name);
  if (file.empty()) return;
  std::error_code error;
  const files::OwnFolder folder = files::FolderOf(file, &error);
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
  for (const char* database : {"media.mdb", "veldo.mdb"}) {
    CheckFile(data, database, refused);
    for (const char* side : {"-wal", "-shm", "-journal", "-mark"}) CheckFile(data, std::string(database) + side, refused);
  }
  CheckFile(data, "SALE.NEW", refused);
  const std::filesystem::path journal = DayJournalPath(data, now);
  CheckFile(data, "JNL\\" + journal.filename().string(), refused);
  CheckFile(data, "CONFIG.INI", refused);
  CheckFile(data, "BUTTONS.INF", refused);
  return refused;
}

std::string FilesRefusedMessage(const std::vector<FileRefused>& refused) {
  if (refused.empty()) return "";
  const std::string till_user = UserName(::geteuid());
  std::string message = "The till (user " + till_user + ") may not open these files of its own:";
  for (const FileRefused& file : refused) {
    message += "\n" + file.name + " (owner " + UserName(file.owner) + ", mode " + ModeText(file.mode) + ")";
  }
  message += "\nGive each back to the till as the system's administrator: chown " + till_user +
             " <file> and chmod 600 <file>, in the data directory. Until then a key that needs one of them is refused.";
  return message;
}
