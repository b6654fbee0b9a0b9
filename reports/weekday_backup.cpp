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

void After(const BackupStepHook& hook, BackupStep step) {
  if (hook) hook(step);
}

bool IsFolder(const fs::path& path) { return files::OwnEntryAt(path) == files::OwnEntry::kFolder; }

// C:\BACKUP with its seven day folders, made only when C:\BACKUP is missing.
std::string EnsureBackupRoot(const fs::path& root) {
  std::error_code error;
  if (files::OwnEntryAt(root) != files::OwnEntry::kNone) return "";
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

// The TAB folder with its subfolders; an empty one when the till has none.
void CopyTabFolder(const files::DataDirectory& data, const fs::path& target) {
  const fs::path source = data.Resolve("TAB");
  std::error_code error;
  if (files::OwnEntryAt(source) == files::OwnEntry::kNone) {
    if (!files::EnsureDirectory(target, &error)) Throw("cannot make", target, error);
    return;
  }
  if (std::string failure = CopyOwnFolderTree(source, target); !failure.empty()) throw std::runtime_error(failure);
}

fs::path AsideName(const fs::path& day) {
  return day.parent_path() / files::TemporaryFileName(day.filename().string(), "old");
}

// The new copy takes the day's name in one step: the old one, where there
// is one, takes the new copy's name in the same step, so the day always
// has a whole copy.
std::error_code PutInPlace(const fs::path& fresh, const fs::path& day, bool old_copy_there) {
  if (!old_copy_there) return files::RenameOwnFolder(fresh, day, files::Replace::kNever);
  const std::error_code swapped = files::SwapOwnFolders(fresh, day);
  if (swapped != std::errc::invalid_argument) return swapped;
  // A file system that cannot swap two names: the old copy goes aside under
  // a name the next backup puts back should the day be found without one,
  // then the new one takes the day's name, then the old one its name.
  const fs::path aside = AsideName(day);
  if (!RemoveBackupFolder(aside)) return std::make_error_code(std::errc::directory_not_empty);
  if (std::error_code error = files::RenameOwnFolder(day, aside, files::Replace::kNever)) return error;
  (void)files::SyncFolder(day.parent_path());
  if (std::error_code error = files::RenameOwnFolder(fresh, day, files::Replace::kNever)) {
    (void)files::RenameOwnFolder(aside, day, files::Replace::kNever);
    return error;
  }
  (void)files::SyncFolder(day.parent_path());
  if (!files::RenameOwnFolder(aside, fresh, files::Replace::kNever)) return {};
  return RemoveBackupFolder(aside) ? std::error_code() : std::make_error_code(std::errc::directory_not_empty);
}

// The old copy of a swap through a third name cut short goes back.
void PutBackCopySetAside(const fs::path& day) {
  const fs::path aside = AsideName(day);
  if (IsFolder(day) || !IsFolder(aside)) return;
  if (!files::RenameOwnFolder(aside, day, files::Replace::kNever)) (void)files::SyncFolder(day.parent_path());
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
  if (!RemoveBackupFolder(fresh) || !files::EnsureDirectory(fresh, &error)) {
    return "the new copy could not be started in " + fresh.string();
  }
  try {
    CopyTabFolder(data, fresh / "TAB");
    databases.CopyFileInto(kMediaAlias, fresh / "media.mdb");
    databases.CopyFileInto("main", fresh / "veldo.mdb");
    if (const std::error_code failed = files::SyncFolder(fresh)) Throw("cannot write", fresh, failed);
  } catch (const std::exception& e) {
    RemoveBackupFolder(fresh);
    return e.what();
  }
  After(after_step, BackupStep::kNewCopyMade);
  const fs::path day_folder = root / day;
  const bool old_copy_there = IsFolder(day_folder);
  if (const std::error_code failed = PutInPlace(fresh, day_folder, old_copy_there)) {
    RemoveBackupFolder(fresh);
    return "the new copy could not take the place of " + day_folder.string() + ": " + failed.message();
  }
  if (const std::error_code failed = files::SyncFolder(root)) {
    return "the new copy in " + day_folder.string() + " may not be on the disk: " + failed.message();
  }
  After(after_step, BackupStep::kNewCopyInPlace);
  // `fresh` now holds the copy of a week ago.
  if (old_copy_there && !RemoveBackupFolder(fresh)) {
    return "the copy of a week ago could not be removed from " + fresh.string();
  }
  return "";
}
