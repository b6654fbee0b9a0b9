#include "reports/weekday_backup.h"

#include <fcntl.h>
#include <stdio.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "common/database_files.h"
#include "platform/files/directories.h"
#include "platform/files/posix_file.h"
#include "platform/files/temporary_names.h"

namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 7> kWeekdays = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                                  "THURSDAY", "FRIDAY", "SATURDAY"};

void After(const BackupStepHook& hook, BackupStep step) {
  if (hook) hook(step);
}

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

bool IsFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(fs::symlink_status(path, error));
}

// C:\BACKUP with its seven day folders, made only when C:\BACKUP is missing.
std::string EnsureBackupRoot(const fs::path& root) {
  std::error_code error;
  if (fs::exists(root, error)) return "";
  if (!files::EnsureDirectory(root, &error)) return "C:\\BACKUP could not be made: " + error.message();
  for (const char* day : kWeekdays) {
    if (!files::EnsureDirectory(root / day, &error)) return "C:\\BACKUP\\" + std::string(day) + " could not be made";
  }
  (void)files::SyncFolder(root);
  (void)files::SyncFolder(root.parent_path());
  return "";
}

void Throw(const std::string& doing, const fs::path& path, std::error_code error) {
  throw std::runtime_error(doing + " " + path.string() + ": " + error.message());
}

// The files and folders of `source` into the new folder `target`, each on
// the disk before the copy counts. Links and anything but regular files
// and folders are not the till's: they are not copied.
void CopyFolderDurably(const fs::path& source, const fs::path& target) {
  std::error_code error;
  if (!files::EnsureDirectory(target, &error)) Throw("cannot make", target, error);
  for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
    const fs::file_status status = entry.symlink_status();
    const fs::path to = target / entry.path().filename();
    if (fs::is_directory(status)) {
      CopyFolderDurably(entry.path(), to);
    } else if (fs::is_regular_file(status)) {
      if (const std::error_code failed = files::CopyFileDurably(entry.path(), to)) Throw("cannot copy", to, failed);
    }
  }
  if (const std::error_code failed = files::SyncFolder(target)) Throw("cannot write", target, failed);
}

// The TAB folder with its subfolders; an empty one when the till has none.
void CopyTabFolder(const files::DataDirectory& data, const fs::path& target) {
  const fs::path source = data.Resolve("TAB");
  if (!IsFolder(source)) {
    std::error_code error;
    if (!files::EnsureDirectory(target, &error)) Throw("cannot make", target, error);
    return;
  }
  CopyFolderDurably(source, target);
}

fs::path AsideName(const fs::path& day) {
  return day.parent_path() / files::TemporaryFileName(day.filename().string(), "old");
}

// The new copy takes the day's name in one step: the old one, where there
// is one, takes the new copy's name in the same step, so the day always
// has a whole copy. False with errno set on failure.
bool PutInPlace(const fs::path& fresh, const fs::path& day, bool old_copy_there) {
  const unsigned flags = old_copy_there ? RENAME_EXCHANGE : RENAME_NOREPLACE;
  if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, day.c_str(), flags) == 0) return true;
  if (errno != EINVAL || !old_copy_there) return false;
  // A file system that cannot swap two names: the old copy goes aside under
  // a name the next backup puts back should the day be found without one,
  // then the new one takes the day's name, then the old one its name.
  const fs::path aside = AsideName(day);
  if (!RemoveFolder(aside) || ::rename(day.c_str(), aside.c_str()) != 0) return false;
  (void)files::SyncFolder(day.parent_path());
  if (::rename(fresh.c_str(), day.c_str()) != 0) {
    const int failed = errno;
    (void)::rename(aside.c_str(), day.c_str());
    errno = failed;
    return false;
  }
  (void)files::SyncFolder(day.parent_path());
  return ::rename(aside.c_str(), fresh.c_str()) == 0 || RemoveFolder(aside);
}

// The old copy of a swap through a third name cut short goes back.
void PutBackCopySetAside(const fs::path& day) {
  const fs::path aside = AsideName(day);
  if (IsFolder(day) || !IsFolder(aside)) return;
  if (::rename(aside.c_str(), day.c_str()) == 0) (void)files::SyncFolder(day.parent_path());
}

}  // namespace

std::string WeekdayFolderName(basic::Date date) { return kWeekdays[static_cast<std::size_t>(basic::Weekday(date) - 1)]; }

std::string MakeWeekdayBackup(const files::DataDirectory& data, db::Database& databases, basic::Date today,
                              const BackupStepHook& after_step) {
  const fs::path root = data.BackupRoot();
  if (std::string failure = EnsureBackupRoot(root); !failure.empty()) return failure;
  const std::string day = WeekdayFolderName(today);
  PutBackCopySetAside(root / day);
  const fs::path fresh = root / files::TemporaryFileName(day, "new");
  std::error_code error;
  // A copy left under the new copy's name by a backup cut short is whole or
  // not; either way a new one is made.
  if (!RemoveFolder(fresh) || !files::EnsureDirectory(fresh, &error)) {
    return "the new copy could not be started in " + fresh.string();
  }
  try {
    CopyTabFolder(data, fresh / "TAB");
    databases.CopyFileInto(kMediaAlias, fresh / "media.mdb");
    databases.CopyFileInto("main", fresh / "veldo.mdb");
    if (const std::error_code failed = files::SyncFolder(fresh)) Throw("cannot write", fresh, failed);
  } catch (const std::exception& e) {
    RemoveFolder(fresh);
    return e.what();
  }
  After(after_step, BackupStep::kNewCopyMade);
  const fs::path day_folder = root / day;
  const bool old_copy_there = IsFolder(day_folder);
  if (!PutInPlace(fresh, day_folder, old_copy_there)) {
    const std::error_code failed = files::LastError();
    RemoveFolder(fresh);
    return "the new copy could not take the place of " + day_folder.string() + ": " + failed.message();
  }
  if (const std::error_code failed = files::SyncFolder(root)) {
    return "the new copy in " + day_folder.string() + " may not be on the disk: " + failed.message();
  }
  After(after_step, BackupStep::kNewCopyInPlace);
  // `fresh` now holds the copy of a week ago.
  if (old_copy_there && !RemoveFolder(fresh)) {
    return "the copy of a week ago could not be removed from " + fresh.string();
  }
  return "";
}
