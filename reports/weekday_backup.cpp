#include "reports/weekday_backup.h"

#include <array>
#include <string_view>
#include <utility>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "common/database_files.h"
#include "platform/basic/date_format.h"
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

// The till's name of an entry of C:\BACKUP: "backup\THURSDAY\media.mdb".
std::string BackupName(const std::string& below) { return "backup\\" + below; }

// C:\BACKUP with its seven day folders, made only when C:\BACKUP is missing.
std::string EnsureBackupRoot(const fs::path& root) {
  std::error_code error;
  if (files::OwnEntryAt(root) != files::OwnEntry::kNone) return "";
  if (!files::EnsureDirectory(root, &error)) return "backup could not be made: " + error.message();
  for (const char* day : kWeekdays) {
    if (!files::EnsureDirectory(root / day, &error)) return BackupName(day) + " could not be made";
  }
  (void)files::SyncFolder(root);
  (void)files::SyncFolder(root.parent_path());
  return "";
}

std::string AsideName(const std::string& day) { return files::TemporaryFileName(day, "old"); }

// The name of its own a folder of `day` that cannot be cleared is kept
// under: DAY.yyyymmdd, with "-2", "-3", ... when that one is taken.
std::error_code KeepUnderOwnName(const files::OwnFolder& root, const std::string& name, const std::string& day,
                                 basic::Date today, std::string& kept_as) {
  const std::string stamp = day + "." + basic::FormatDate(today, "yyyymmdd");
  std::error_code error;
  for (int count = 1; count < 100; ++count) {
    kept_as = count == 1 ? stamp : stamp + "-" + std::to_string(count);
    error = root.RenameFolder(name, root, kept_as, files::Replace::kNever);
    if (error != std::errc::file_exists && error != std::errc::directory_not_empty) return error;
  }
  return error;
}

// Clears the folder `name` of C:\BACKUP: removed, or where something in it
// stands in the way, moved aside under a name of its own and named in
// `backup`. False when it is still under `name`.
bool ClearFolder(const fs::path& backup_root, const std::string& name, const std::string& was, basic::Date today,
                 WeekdayBackup& backup) {
  if (RemoveBackupFolder(backup_root / name)) return true;
  std::error_code error;
  const files::OwnFolder root = files::OwnFolder::Open(backup_root, &error);
  BackupFolderKept kept{was, "", EntriesLeftIn(backup_root / name)};
  if (root.valid()) error = KeepUnderOwnName(root, name, backup.day, today, kept.kept_as);
  const bool moved = root.valid() && !error;
  if (moved) (void)root.Sync();
  // Not even moved: it is named where it stands.
  kept.kept_as = BackupName(moved ? kept.kept_as : name);
  backup.kept.push_back(std::move(kept));
  return moved;
}

// A file system that cannot swap two names: the old copy goes aside under
// a name the next backup puts back should the day be found without one,
// then the new one takes the day's name. The old copy's name then, in `old_copy`.
std::error_code SwapThroughAside(const files::OwnFolder& root, const std::string& fresh, const std::string& day,
                                 std::string& old_copy) {
  const std::string aside = AsideName(day);
  if (root.EntryAt(aside) != files::OwnEntry::kNone) return std::make_error_code(std::errc::file_exists);
  if (std::error_code error = root.RenameFolder(day, root, aside, files::Replace::kNever)) return error;
  (void)root.Sync();
  if (std::error_code error = root.RenameFolder(fresh, root, day, files::Replace::kNever)) {
    (void)root.RenameFolder(aside, root, day, files::Replace::kNever);
    return error;
  }
  old_copy = aside;
  return {};
}

// The new copy takes the day's name in one step: the old one, where there
// is one, takes the new copy's name in the same step, so the day always
// has a whole copy. Both names are taken in C:\BACKUP held open, so a link
// put in its place meanwhile is never followed. The old copy's name then,
// in `old_copy`.
std::error_code PutInPlace(const fs::path& backup_root, const std::string& fresh, const std::string& day,
                           bool old_copy_there, std::string& old_copy) {
  std::error_code error;
  const files::OwnFolder root = files::OwnFolder::Open(backup_root, &error);
  if (!root.valid()) return error;
  if (!old_copy_there) return root.RenameFolder(fresh, root, day, files::Replace::kNever);
  error = root.ExchangeFolders(fresh, day);
  if (error != std::errc::operation_not_supported) {
    if (!error) old_copy = fresh;
    return error;
  }
  return SwapThroughAside(root, fresh, day, old_copy);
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
// place: a backup is all or nothing. Returns the names of the folders that
// could not be removed.
std::vector<std::string> TidyDay(const fs::path& root, const std::string& day) {
  PutBackCopySetAside(root, day);
  std::vector<std::string> litter = {files::TemporaryFileName(day, "new")};
  if (IsFolder(root / day)) litter.push_back(AsideName(day));
  std::vector<std::string> stuck;
  for (const std::string& folder : litter) {
    // Only the program's own folders: anything else at the name is left alone.
    if (!IsFolder(root / folder)) continue;
    if (!RemoveBackupFolder(root / folder)) stuck.push_back(folder);
  }
  return stuck;
}

// The litter earlier backups of any day left; what cannot be removed is
// kept aside, so no later backup is stopped by it.
void TidyEveryDay(const fs::path& root, basic::Date today, WeekdayBackup& backup) {
  for (const char* weekday : kWeekdays) {
    for (const std::string& folder : TidyDay(root, weekday)) {
      (void)ClearFolder(root, folder, "A copy a backup cut short left", today, backup);
    }
  }
}

// What the database copy failed with, without the paths it names.
std::string CopyFailureCause(const std::exception& error) {
  const std::string what = error.what();
  const std::size_t at = what.rfind(": ");
  return at == std::string::npos ? what : what.substr(at + 2);
}

// The day's new copy in `fresh`: TAB as far as it is the till's own, both databases.
void MakeNewCopy(const files::DataDirectory& data, db::Database& databases, const fs::path& fresh,
                 WeekdayBackup& backup) {
  const fs::path tab = data.Resolve("TAB");
  std::error_code error;
  if (files::OwnEntryAt(tab) == files::OwnEntry::kNone) {
    if (!files::EnsureDirectory(fresh / "TAB", &error)) {
      backup.failure = "the copy of TAB could not be written (" + error.message() + ")";
    }
  } else {
    FolderCopy copy = CopyOwnFolderTree(tab, fresh / "TAB", "TAB");
    backup.failure = std::move(copy.failure);
    backup.left_out = std::move(copy.left_out);
  }
  if (!backup.failure.empty()) return;
  const std::pair<std::string_view, const char*> copies[] = {{kMediaAlias, "media.mdb"}, {"main", "veldo.mdb"}};
  for (const auto& [schema, file] : copies) {
    try {
      databases.CopyFileInto(schema, fresh / file);
    } catch (const std::exception& e) {
      backup.failure = std::string(file) + " could not be copied (" + CopyFailureCause(e) + ")";
      return;
    }
  }
  if (const std::error_code failed = files::SyncFolder(fresh)) {
    backup.failure = "the new copy could not be written (" + failed.message() + ")";
  }
}

std::string JoinedWithCommas(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : ", ") + part;
  return joined;
}

}  // namespace

std::vector<std::string> RemoveBackupsCutShort(const files::DataDirectory& data) {
  std::vector<std::string> failures;
  const fs::path root = data.BackupRoot();
  if (!IsFolder(root)) return failures;
  for (const char* day : kWeekdays) {
    for (const std::string& folder : TidyDay(root, day)) failures.push_back(BackupName(folder));
  }
  return failures;
}

std::string WeekdayFolderName(basic::Date date) { return kWeekdays[static_cast<std::size_t>(basic::Weekday(date) - 1)]; }

std::string WeekdayBackup::Message() const {
  std::string message;
  if (!failure.empty()) {
    message = "The day's backup was not made: " + failure + ".";
  } else if (!left_out.empty() || !kept.empty() || !unflushed.empty()) {
    message = "The day's backup was made in " + BackupName(day) + ".";
  }
  if (!left_out.empty()) message += " Left out of it: " + JoinedWithCommas(left_out) + ".";
  for (const BackupFolderKept& folder : kept) {
    message += " " + folder.was + " could not be removed whole";
    if (!folder.holds.empty()) message += ", for " + JoinedWithCommas(folder.holds) + " in it";
    message += ": it is kept as " + folder.kept_as + ".";
  }
  if (!unflushed.empty()) message += " It may not be on the disk yet: " + unflushed + ".";
  return message;
}

WeekdayBackup MakeWeekdayBackup(const files::DataDirectory& data, db::Database& databases, basic::Date today,
                                const BackupStepHook& after_step) {
  WeekdayBackup backup;
  backup.day = WeekdayFolderName(today);
  const fs::path root = data.BackupRoot();
  if (backup.failure = EnsureBackupRoot(root); !backup.failure.empty()) return backup;
  const std::string& day = backup.day;
  // What earlier backups cut short left, of any day: this one's new copy
  // is made afresh.
  TidyEveryDay(root, today, backup);
  const std::string fresh_name = files::TemporaryFileName(day, "new");
  const fs::path fresh = root / fresh_name;
  std::error_code error;
  if (!RemoveBackupFolder(fresh) || !files::EnsureDirectory(fresh, &error)) {
    backup.failure = "the new copy could not be started in " + BackupName(fresh_name);
    return backup;
  }
  MakeNewCopy(data, databases, fresh, backup);
  if (!backup.made()) {
    RemoveBackupFolder(fresh);
    return backup;
  }
  After(after_step, BackupStep::kNewCopyMade);
  const bool old_copy_there = IsFolder(root / day);
  std::string old_copy;
  if (const std::error_code failed = PutInPlace(root, fresh_name, day, old_copy_there, old_copy)) {
    RemoveBackupFolder(fresh);
    backup.failure = "the new copy could not take the place of " + BackupName(day) + " (" + failed.message() + ")";
    return backup;
  }
  if (const std::error_code failed = files::SyncFolder(root)) {
    backup.unflushed = failed.message();
    return backup;
  }
  After(after_step, BackupStep::kNewCopyInPlace);
  if (!old_copy.empty()) (void)ClearFolder(root, old_copy, "The copy of a week ago", today, backup);
  return backup;
}
