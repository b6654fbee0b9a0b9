#include "reports/weekday_backup.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "common/database_files.h"
#include "platform/files/directories.h"
#include "platform/files/temporary_names.h"

namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 7> kWeekdays = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                                  "THURSDAY", "FRIDAY", "SATURDAY"};

// A folder with all it holds, read-only files and folders included.
bool RemoveFolder(const fs::path& folder) {
  std::error_code error;
  if (!fs::exists(fs::symlink_status(folder, error))) return true;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->is_directory(error) && !it->is_symlink(error)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
  }
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, error);
  error.clear();
  fs::remove_all(folder, error);
  return !error;
}

// C:\BACKUP with its seven day folders, made only when C:\BACKUP is missing.
std::string EnsureBackupRoot(const fs::path& root) {
  std::error_code error;
  if (fs::exists(root, error)) return "";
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
  if (!fs::is_directory(source, error)) {
    fs::create_directories(target);
    return;
  }
  fs::copy(source, target, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

}  // namespace

std::string WeekdayFolderName(basic::Date date) { return kWeekdays[static_cast<std::size_t>(basic::Weekday(date) - 1)]; }

std::string MakeWeekdayBackup(const files::DataDirectory& data, db::Database& databases, basic::Date today) {
  const fs::path root = data.BackupRoot();
  if (std::string failure = EnsureBackupRoot(root); !failure.empty()) return failure;
  const std::string day = WeekdayFolderName(today);
  const fs::path fresh = root / files::TemporaryFileName(day, "new");
  std::error_code error;
  if (!RemoveFolder(fresh) || !files::EnsureDirectory(fresh, &error)) {
    return "the new copy could not be started in " + fresh.string();
  }
  try {
    CopyTabFolder(data, fresh / "TAB");
    databases.CopyFileInto(kMediaAlias, fresh / "media.mdb");
    databases.CopyFileInto("main", fresh / "veldo.mdb");
  } catch (const std::exception& e) {
    RemoveFolder(fresh);
    return e.what();
  }
  const fs::path old_copy = data.Resolve("C:\\BACKUP\\" + day);
  if (!RemoveFolder(old_copy)) {
    RemoveFolder(fresh);
    return "the copy of a week ago in " + old_copy.string() + " could not be removed";
  }
  fs::rename(fresh, root / day, error);
  if (error) return "the new copy stays in " + fresh.string() + ": " + error.message();
  return "";
}
