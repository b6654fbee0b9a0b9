#include "fenmar/daily_copies.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "common/database_files.h"
#include "common/day_codes.h"
#include "platform/basic/text_compare.h"
#include "platform/db/database_files.h"
#include "platform/db/db_error.h"
#include "platform/db/side_files_in_the_way.h"
#include "platform/db/sqlite_file_calls.h"
#include "platform/files/directories.h"
#include "platform/files/entry_in_the_way.h"
#include "platform/files/file_date.h"
#include "platform/files/not_own_entry.h"
#include "platform/files/own_files.h"
#include "platform/files/posix_file.h"
#include "platform/files/temporary_names.h"

namespace {

std::string StemInCapitals(std::string_view file_name) {
  return basic::UCase(std::filesystem::path(file_name).stem().string());
}

// A damaged database, found when it is opened or by its check.
class DamagedDatabase : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::unique_ptr<db::HeldDatabaseFile> HoldSoundDatabase(const std::filesystem::path& database, int busy_timeout_ms) {
  try {
    auto held = std::make_unique<db::HeldDatabaseFile>(database, busy_timeout_ms);
    if (!held->IntegrityProblems().empty()) throw DamagedDatabase(database.filename().string() + " is damaged");
    return held;
  } catch (const db::DbError& error) {
    if (error.code() == db::error_code::kCorrupt) throw DamagedDatabase(error.what());
    throw;
  }
}

// The folder of the copies as the till names it: messages never give the
// disk's absolute path, nor the temporary name a copy is made under.
constexpr std::string_view kCopyFolderName = "BACK\\REPAIR";

std::string CopyName(const std::filesystem::path& copy) {
  return std::string(kCopyFolderName) + "\\" + copy.filename().string();
}

// What stands in the way of `file`, named `name`, for the operator.
std::runtime_error InTheWay(std::string_view name, const std::filesystem::path& file, const std::error_code& error) {
  return std::runtime_error(files::WhatStandsInTheWay(name, file, error).value_or(std::string(name)));
}

// Written beside the copy under a name no day's copy has, then renamed; the
// caller flushes the folder once for all the day's copies. Whatever fails is
// told under the copy's own name.
void WriteCopy(const std::filesystem::path& database, const std::filesystem::path& copy, basic::Date now,
               int busy_timeout_ms) {
  const std::filesystem::path partial = copy.parent_path() / files::TemporaryFileName(copy.filename().string(), "part");
  const std::string name = CopyName(copy);
  // A link or a pipe left in the way is not the till's: no copy through it.
  if (const std::error_code error = files::RemoveOwnFile(partial);
      error && error != std::errc::no_such_file_or_directory) {
    throw InTheWay(name, partial, error);
  }
  try {
    if (const std::error_code error = HoldSoundDatabase(database, busy_timeout_ms)->CopyInto(partial)) {
      throw InTheWay(name, partial, error);
    }
    // The copy's time is the day it holds, as the program's clock tells it.
    if (!files::SetWrittenAt(partial, now)) throw std::runtime_error(name + ": its date could not be set");
    // An older copy under the name is replaced; a link or a pipe there is not.
    if (const std::error_code error = files::RenameOwnFile(partial, copy, files::Replace::kAllowed)) {
      throw InTheWay(name, copy, error);
    }
  } catch (...) {
    (void)files::RemoveOwnFile(partial);
    throw;
  }
}

}  // namespace

std::filesystem::path DailyCopyFolder(const files::DataDirectory& data) {
  return data.Resolve("C:\\VELDO\\BACK\\REPAIR");
}

std::filesystem::path DailyCopyPath(const files::DataDirectory& data, std::string_view file_name,
                                    basic::Date today) {
  return data.Resolve("C:\\VELDO\\BACK\\REPAIR\\" + StemInCapitals(file_name) + ReportDayCode(today) + ".MDB");
}

std::vector<DailyCopyFailure> MakeDailyCopies(const files::DataDirectory& data, basic::Date now, int busy_timeout_ms) {
  std::vector<DailyCopyFailure> failed;
  // Every file SQLite makes or opens here is walked from the data directory held open.
  const db::SqliteFilesBelow through_the_data_directory(data);
  std::error_code folder_error;
  const bool have_folder = files::EnsureDirectory(DailyCopyFolder(data), &folder_error);
  const std::filesystem::path databases[] = {MediaDatabasePath(data), VeldoDatabasePath(data)};
  bool copied = false;
  for (const std::filesystem::path& database : databases) {
    const files::OwnEntry entry = files::OwnEntryAt(database);
    if (entry == files::OwnEntry::kNone) continue;
    const std::string name = basic::UCase(database.filename().string());
    // A link or a pipe in the database's place is no database of the till's.
    if (entry != files::OwnEntry::kFile) {
      failed.push_back({name, false, InTheWay(database.filename().string(), database, files::NotOwnEntry()).what()});
      continue;
    }
    const std::filesystem::path copy = DailyCopyPath(data, database.filename().string(), now);
    if (files::WrittenOn(copy, now)) continue;
    if (const std::optional<std::string> in_the_way = db::SideFileInTheWay(database)) {
      failed.push_back({name, false, *in_the_way});
      continue;
    }
    try {
      if (!have_folder) {
        throw InTheWay(kCopyFolderName, DailyCopyFolder(data), folder_error ? folder_error : files::NotOwnEntry());
      }
      WriteCopy(database, copy, now, busy_timeout_ms);
      copied = true;
    } catch (const DamagedDatabase& error) {
      failed.push_back({name, true, error.what()});
    } catch (const std::exception& error) {
      failed.push_back({name, false, error.what()});
    }
  }
  // The day's new names, both in one flush of their folder.
  if (copied) (void)files::SyncFolder(DailyCopyFolder(data));
  return failed;
}
