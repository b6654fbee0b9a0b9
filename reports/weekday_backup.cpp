#include "reports/weekday_backup.h"

#include <array>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "common/database_files.h"
#include "platform/files/directories.h"
#include "platform/files/own_files.h"
#include "platform/files/posix_file.h"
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

std::string AsideName(const std::string& day) { return files::TemporaryFileName(day, "old"); }

// A file system that cannot swap two names: the old copy goes aside under
// a name the next backup puts back should the day be found without one,
// then the new one takes the day's name, then the old one its name.
std::error_code SwapThroughAside(const files::OwnFolder& root, const std::string& fresh, const std::string& day) {
  const std::string aside = AsideName(day);
  if (!RemoveBackupFolder(root.path() / aside)) return std::make_error_code(std::errc::directory_not_empty);
  if (std::error_code error = root.RenameFolder(day, root, aside, files::Replace::kNever)) return error;
  (void)root.Sync();
  if (std::error_code error = root.RenameFolder(fresh, root, day, files::Replace::kNever)) {
    (void)root.RenameFolder(aside, root, day, files::Replace::kNever);
    return error;
  }
  (void)root.Sync();
  if (!root.RenameFolder(aside, root, fresh, files::Replace::kNever)) return {};
  return RemoveBackupFolder(root.path() / aside) ? std::error_code() : std::make_error_code(std::errc::directory_not_empty);
}

// The new copy takes the day's name in one step: the old one, where there
// is one, takes the new copy's name in the same step, so the day always
// has a whole copy. Both names are taken in C:\BACKUP held open, so a link
// put in its place meanwhile is never followed.
std::error_code PutInPlace(const fs::path& backup_root, const std::string& fresh, const std::string& day,
                           bool old_copy_there) {
  std::error_code error;
  const files::OwnFolder root = files::OwnFolder::Open(backup_root, &error);
  if (!root.valid()) return error;
  if (!old_copy_there) return root.RenameFolder(fresh, root, day, files::Replace::kNever);
  error = root.ExchangeFolders(fresh, day);
  if (error != std::errc::operation_not_supported) return error;
  return SwapThroughAside(root, fresh, day);
}

// The old copy of a swap through a third name cut short goes back.
void PutBackCopySetAside(const fs::path& root, const std::string& day) {
  const fs::path aside = root / AsideName(day);
  if (IsFolder(root / day) || !IsFolder(aside)) return;
  if (!files::RenameOwnFolder(aside, root / day, files::Replace::kNever)) (void)files::SyncFolder(root);
}

// What a backup of `day` cut short left under its temporary names: the
// old copy set aside goes back where the day has none; a new copy not yet
// in place (whole or not: nothing tells) and an old one already replaced
// are removed. The day keeps the copy it had, or the new one that took its
// place: a backup is all or nothing.
void TidyDay(const fs::path& root, const std::string& day, std::vector<std::string>& failures) {
  PutBackCopySetAside(root, day);
  std::vector<fs::path> litter = {root / files::TemporaryFileName(day, "new")};
  if (IsFolder(root / day)) litter.push_back(root / AsideName(day));
  for (const fs::path& folder : litter) {
    // Only the program's own folders: anything else at the name is left alone.
    if (!IsFolder(folder)) continue;
    if (!RemoveBackupFolder(folder)) failures.push_back(folder.string());
  }
}

}  // namespace

std::vector<std::string> RemoveBackupsCutShort(const files::DataDirectory& data) {
  std::vector<std::string> failures;
  const fs::path root = data.BackupRoot();
  if (!IsFolder(root)) return failures;
  for (const char* day : kWeekdays) TidyDay(root, day, failures);
  return failures;
}

std::string WeekdayFolderName(basic::Date date) { return kWeekdays[static_cast<std::size_t>(basic::Weekday(date) - 1)]; }

std::string MakeWeekdayBackup(const files::DataDirectory& data, db::Database& databases, basic::Date today,
                              const BackupStepHook& after_step) {
  const fs::path root = data.BackupRoot();
  if (std::string failure = EnsureBackupRoot(root); !failure.empty()) return failure;
  const std::string day = WeekdayFolderName(today);
  // What earlier backups cut short left, of any day: this one's new copy
  // is made afresh.
  std::vector<std::string> litter_left;
  for (const char* weekday : kWeekdays) TidyDay(root, weekday, litter_left);
  const std::string fresh_name = files::TemporaryFileName(day, "new");
  const fs::path fresh = root / fresh_name;
  std::error_code error;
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
  if (const std::error_code failed = PutInPlace(root, fresh_name, day, old_copy_there)) {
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
