#include "fenmar/database_repair.h"

#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "common/media_tables.h"
#include "common/veldo_tables.h"
#include "platform/basic/date_format.h"
#include "platform/basic/text_compare.h"
#include "platform/db/database_files.h"
#include "platform/db/db_error.h"
#include "platform/db/side_files_in_the_way.h"
#include "platform/db/sqlite_file_calls.h"
#include "platform/files/entry_in_the_way.h"
#include "platform/files/not_own_entry.h"
#include "platform/files/own_files.h"
#include "platform/files/posix_file.h"
#include "platform/files/second_name.h"
#include "platform/files/temporary_names.h"

namespace {

namespace fs = std::filesystem;

void Tell(const RepairOptions& options, RepairStep step) {
  if (options.on_step) options.on_step(step);
}

// A message names a file as the till does: every file of a repair lies in
// the data directory, so its own name; a temporary copy is told as the
// database it is made for, never under its temporary name.
std::string TillName(const fs::path& file, std::string_view database_name) {
  const std::string name = file.filename().string();
  return name.find(files::kTemporaryMark) == std::string::npos ? name : std::string(database_name);
}

// A file step that failed: the file, then what stood in its way or why.
db::DbError FileStepFailed(const fs::path& file, std::string_view database_name, const std::error_code& error) {
  const std::string name = TillName(file, database_name);
  return db::DbError(db::error_code::kDiskError, files::WhatStandsInTheWay(name, file, error).value_or(name));
}

void RequireSound(const std::vector<std::string>& problems, const fs::path& file, std::string_view database_name) {
  if (problems.empty()) return;
  throw db::DbError(db::error_code::kCorrupt, TillName(file, database_name) + " is damaged (" + problems.front() +
                                                  "); it was left as it is");
}

// A leftover of a repair that was cut short is never used.
// Anything but a regular file under the name is left alone, and the repair
// stops as on a full disk.
void RemoveIfThere(const fs::path& file, std::string_view database_name) {
  const std::error_code error = files::RemoveOwnFile(file);
  if (error && error != std::errc::no_such_file_or_directory) throw FileStepFailed(file, database_name, error);
}

// A failure is told under the name the file goes to: the database's own,
// or its damaged copy's log.
void MoveFile(const fs::path& from, const fs::path& to, std::string_view database_name) {
  if (const std::error_code error = files::RenameOwnFile(from, to, files::Replace::kAllowed)) {
    throw FileStepFailed(to, database_name, error);
  }
}

void SyncDataDirectory(const files::DataDirectory& data, std::string_view database_name) {
  if (const std::error_code error = files::SyncFolder(data.root())) {
    throw db::DbError(db::error_code::kDiskError,
                      std::string(database_name) + ": the data directory could not be flushed (" +
                          files::CauseWords(error) + ")");
  }
}

// The database with its lock held, or nothing when opening it already
// finds it damaged.
std::unique_ptr<db::HeldDatabaseFile> HoldUnlessDamaged(const fs::path& database, int busy_timeout_ms) {
  try {
    return std::make_unique<db::HeldDatabaseFile>(database, busy_timeout_ms);
  } catch (const db::DbError& error) {
    if (error.code() != db::error_code::kCorrupt) throw;
  }
  return nullptr;
}

// A check that meets a page too damaged to read fails rather than reports.
bool FailsItsCheck(db::HeldDatabaseFile& held) {
  try {
    return !held.IntegrityProblems().empty();
  } catch (const db::DbError& error) {
    if (error.code() != db::error_code::kCorrupt) throw;
  }
  return true;
}

// A second name for the damaged file, <name>.damaged-<stamp> ("-2", "-3",
// ... when taken), made as a link (a copy where the file system has no
// links): the database keeps its own name until its replacement is renamed
// over it.
fs::path KeepDamaged(const fs::path& database, basic::Date now) {
  std::error_code error;
  const files::OwnFolder folder = files::FolderOf(database, &error);
  const std::string name = database.filename().string();
  if (!folder.valid()) throw FileStepFailed(database, name, error);
  if (folder.EntryAt(name) != files::OwnEntry::kFile) throw FileStepFailed(database, name, files::NotOwnEntry());
  const std::string base = name + ".damaged-" + basic::FormatDate(now, "yyyymmdd-hhnnss");
  for (int attempt = 1;; ++attempt) {
    const std::string kept = attempt == 1 ? base : base + "-" + std::to_string(attempt);
    const std::error_code kept_error = files::AddSecondName(folder, name, kept);
    if (!kept_error) return database.parent_path() / kept;
    if (kept_error != std::errc::file_exists) {
      throw FileStepFailed(database.parent_path() / kept, name, kept_error);
    }
  }
}

// The program's own definitions of the file's tables: a damaged file's
// tables are made again from these, never from the file's text.
const std::vector<const db::TableDef*>& KnownTablesOf(std::string_view file_name) {
  return basic::EqualsIgnoringCase(file_name, "veldo.mdb") ? VeldoTables() : MediaTables();
}

}  // namespace

std::filesystem::path CompactedCopyPath(const files::DataDirectory& data, std::string_view file_name) {
  return data.Resolve("C:\\VELDO\\cmp" + std::string(file_name));
}

RepairOutcome RepairAndCompact(const files::DataDirectory& data, std::string_view file_name,
                               const RepairOptions& options) {
  const fs::path database = data.Resolve("C:\\VELDO\\" + std::string(file_name));
  const fs::path compacted = CompactedCopyPath(data, file_name);
  const fs::path replacement = data.root() / files::TemporaryFileName(file_name, "new");
  const fs::path recovered = data.root() / files::TemporaryFileName(file_name, "recovered");
  RepairOutcome outcome;
  // Every file SQLite makes or opens here is walked from the data directory
  // held open, and only a regular file is opened: the till's own database,
  // with no link, pipe or device where its journal, log or shared memory
  // lies, is repaired; what stands in the way is named.
  const db::SqliteFilesBelow through_the_data_directory(data);
  const fs::path log = database.string() + "-wal";
  if (files::OwnEntryAt(database) == files::OwnEntry::kOther) {
    throw db::DbError(db::error_code::kInvalidOperation,
                      *files::WhatStandsInTheWay(file_name, database, files::NotOwnEntry()));
  }
  if (const std::optional<std::string> in_the_way = db::SideFileInTheWay(database)) {
    throw db::DbError(db::error_code::kInvalidOperation, *in_the_way);
  }

  std::unique_ptr<db::HeldDatabaseFile> held = HoldUnlessDamaged(database, options.busy_timeout_ms);
  Tell(options, RepairStep::kChecking);
  if (!held || FailsItsCheck(*held)) {
    held.reset();
    RemoveIfThere(recovered, file_name);
    Tell(options, RepairStep::kSalvaging);
    outcome.salvage = db::SalvageDatabase(database, recovered, KnownTablesOf(file_name), options.busy_timeout_ms);
    if (outcome.salvage->tables.empty()) {
      RemoveIfThere(recovered, file_name);
      throw db::DbError(db::error_code::kCorrupt, std::string(file_name) + ": no table could be recovered");
    }
    held = std::make_unique<db::HeldDatabaseFile>(recovered, options.busy_timeout_ms);
    RequireSound(held->IntegrityProblems(), recovered, file_name);
  }

  RemoveIfThere(compacted, file_name);
  Tell(options, RepairStep::kCompacting);
  held->CompactInto(compacted);
  RequireSound(db::IntegrityProblemsOf(compacted, options.busy_timeout_ms), compacted, file_name);

  RemoveIfThere(replacement, file_name);
  db::HeldDatabaseFile(compacted, options.busy_timeout_ms).CompactInto(replacement);
  RequireSound(db::IntegrityProblemsOf(replacement, options.busy_timeout_ms), replacement, file_name);
  // Closed before the rename: closing writes a write-ahead log the till left
  // back into the old file and removes it, so no log of the old file is
  // ever found beside its replacement.
  held.reset();
  if (outcome.salvage) {
    RemoveIfThere(recovered, file_name);
    Tell(options, RepairStep::kKeepingDamaged);
    outcome.damaged_kept_as = KeepDamaged(database, options.now);
  }
  // A log still beside the file belongs to the old file: it goes with the
  // damaged copy, or, when it could not be written back, stops the repair.
  if (files::OwnEntryAt(log) != files::OwnEntry::kNone) {
    if (outcome.damaged_kept_as.empty()) {
      RemoveIfThere(replacement, file_name);
      throw db::DbError(db::error_code::kInvalidOperation, std::string(file_name) +
                                                               ": its write-ahead log could not be written back; it "
                                                               "was left as it is");
    }
    MoveFile(log, outcome.damaged_kept_as.string() + "-wal", file_name);
  }
  Tell(options, RepairStep::kReplacing);
  MoveFile(replacement, database, file_name);
  SyncDataDirectory(data, file_name);
  return outcome;
}
