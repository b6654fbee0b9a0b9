#include "reports/weekday_backup.h"

#include <array>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "common/database_files.h"
#include "platform/files/directories.h"
#include "platform/files/own_files.h"
#include "platform/files/temporary_names.h"
#include "reports/backup_folders.h"

namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 7> kWeekdays = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                                  "THURSDAY", "FRIDAY", "SATURDAY"};

// C:\BACKUP with its seven day folders, made only when C:\BACKUP is missing.
std::string EnsureBackupRoot(const fs::path& root) {
  std::error_code error;
  if (files::OwnEntryAt(root) != files::OwnEntry::kNone) return "";
  if (!files::EnsureDirectory(root, &error)) return "C:\\BACKUP could not be made: " + error.message();
  for (const char* day : kWeekdays) {
    if (!files::EnsureDirectory(root / day, &error)) return "C:\\BACKUP\\" + std::string(day) + " could not be made";
  }
  return "";
}

// The TAB folder with its subfolders; an empty one when the till has none.
void CopyTabFolder(const files::DataDirectory& data, const fs::path& target) {
  const fs::path source = data.Resolve("TAB");
  std::error_code error;
  if (files::OwnEntryAt(source) == files::OwnEntry::kNone) {
    if (!files::EnsureDirectory(target, &error)) throw std::runtime_error(target.string() + ": " + error.message());
    return;
  }
  if (std::string failure = CopyOwnFolderTree(source, target); !failure.empty()) throw std::runtime_error(failure);
}

}  // namespace

std::string WeekdayFolderName(basic::Date date) { return kWeekdays[static_cast<std::size_t>(basic::Weekday(date) - 1)]; }

std::string MakeWeekdayBackup(const files::DataDirectory& data, db::Database& databases, basic::Date today) {
  const fs::path root = data.BackupRoot();
  if (std::string failure = EnsureBackupRoot(root); !failure.empty()) return failure;
  const std::string day = WeekdayFolderName(today);
  const fs::path fresh = root / files::TemporaryFileName(day, "new");
  std::error_code error;
  if (!RemoveBackupFolder(fresh) || !files::EnsureDirectory(fresh, &error)) {
    return "the new copy could not be started in " + fresh.string();
  }
  try {
    CopyTabFolder(data, fresh / "TAB");
    databases.CopyFileInto(kMediaAlias, fresh / "media.mdb");
    databases.CopyFileInto("main", fresh / "veldo.mdb");
  } catch (const std::exception& e) {
    RemoveBackupFolder(fresh);
    return e.what();
  }
  const fs::path old_copy = data.Resolve("C:\\BACKUP\\" + day);
  // What could not be removed of it is not the till's own: the new copy
  // stays beside it rather than leave the day with no whole copy.
  if (!RemoveBackupFolder(old_copy)) {
    return "the copy of a week ago in " + old_copy.string() + " could not be removed; the new copy stays in " +
           fresh.string();
  }
  error = files::RenameOwnFolder(fresh, root / day, files::Replace::kNever);
  if (error) return "the new copy stays in " + fresh.string() + ": " + error.message();
  return "";
}
