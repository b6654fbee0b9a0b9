#include "platform/db/database_files.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/db/copy_mark.h"
#include "platform/db/db_error.h"
#include "platform/db/owner_only_files.h"
#include "platform/db/sqlite_connection.h"
#include "platform/files/file_modes.h"
#include "platform/files/own_files.h"
#include "platform/files/patched_copy.h"
#include "platform/files/posix_file.h"

namespace db {
namespace {

// SQLite writes a VACUUM INTO target without syncing it; a copy that is to
// replace a database must be on disk first.
void FlushFile(const std::filesystem::path& file) {
  std::error_code error;
  files::FileDescriptor descriptor = files::OpenOwnFile(file, O_RDONLY, &error);
  if (descriptor.valid() && ::fsync(descriptor.get()) != 0) error = files::LastError();
  if (error) throw DbError(error_code::kDiskError, file.string() + " could not be written to disk: " + error.message());
}

void RefuseExistingTarget(const std::filesystem::path& target) {
  if (files::OwnEntryAt(target) != files::OwnEntry::kNone) {
    throw DbError(error_code::kInvalidOperation, target.string() + " already exists; it was left as it is");
  }
}

}  // namespace

HeldDatabaseFile::HeldDatabaseFile(const std::filesystem::path& file, int busy_timeout_ms)
    : connection_(std::make_unique<Connection>(file, false, busy_timeout_ms)) {
  // In exclusive mode the write lock a transaction takes is kept after it
  // commits, until the connection closes.
  connection_->Exec("PRAGMA locking_mode=EXCLUSIVE");
  connection_->Exec("BEGIN EXCLUSIVE");
  connection_->Exec("COMMIT");
}

HeldDatabaseFile::~HeldDatabaseFile() = default;

std::vector<std::string> HeldDatabaseFile::IntegrityProblems() {
  std::vector<std::string> problems;
  Statement check = connection_->Prepare("PRAGMA integrity_check");
  while (check.Step()) {
    const StoredValue value = check.Column(0);
    const auto* text = std::get_if<std::string>(&value);
    if (text == nullptr || *text != "ok") problems.push_back(text != nullptr ? *text : "unreadable check result");
  }
  return problems;
}

void HeldDatabaseFile::CompactInto(const std::filesystem::path& target) {
  RefuseExistingTarget(target);
  connection_->Run("VACUUM INTO ?1", {StoredValue{target.string()}});
  FlushFile(target);
}

std::error_code HeldDatabaseFile::CopyInto(const std::filesystem::path& target) {
  // Nothing but the file itself is copied: a log that holds pages goes back first.
  connection_->Exec("PRAGMA wal_checkpoint(TRUNCATE)");
  const std::filesystem::path& file = connection_->path();
  // The copy gets a mark of its own: put back, its file's log is not its.
  const CopyMark mark = MarkForACopyOf(file);
  return files::CopyFileDurablyWith(file, target, mark.at, mark.bytes);
}

void BackupSchemaInto(sqlite3* source, const std::string& schema, const std::filesystem::path& target) {
  sqlite3* copy = nullptr;
  UseOwnerOnlyFiles();
  // A link at the copy's name is never written through.
  int rc = sqlite3_open_v2(target.c_str(), &copy,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                           nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, schema.c_str());
    if (backup == nullptr) {
      rc = sqlite3_errcode(copy);
    } else {
      (void)sqlite3_backup_step(backup, -1);
      rc = sqlite3_backup_finish(backup);
    }
  }
  const std::string detail = copy != nullptr ? sqlite3_errmsg(copy) : sqlite3_errstr(rc);
  sqlite3_close(copy);
  if (rc != SQLITE_OK) {
    const char* file = sqlite3_db_filename(source, schema.c_str());
    throw DbError(ErrorCodeOf(rc), std::string("copying ") + (file != nullptr ? file : schema) + " to " +
                                       target.string() + " failed: " + detail);
  }
  // The copy is the system's own file even when an older one stood there.
  if (const files::FileDescriptor own = files::OpenOwnFile(target, O_RDONLY); own.valid()) {
    (void)::fchmod(own.get(), files::kNewFileMode);
  }
  FlushFile(target);
}

std::vector<std::string> IntegrityProblemsOf(const std::filesystem::path& file, int busy_timeout_ms) {
  return HeldDatabaseFile(file, busy_timeout_ms).IntegrityProblems();
}

}  // namespace db
