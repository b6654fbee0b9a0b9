/*
 * Locates the two database files, opens them as one connection with media.mdb attached, and runs
 * the start-up checks. Each function takes the files in the same order, veldo.mdb then media.mdb.
 * CheckTillDatabases relies on the schema names OpenTillDatabases sets up: main for veldo.mdb and
 * kMediaAlias for media.mdb.
 */
#include "common/database_files.h"

#include <system_error>
#include <utility>

#include "platform/files/own_files.h"

std::filesystem::path VeldoDatabasePath(const files::DataDirectory& data) {
  return data.Resolve(kVeldoFileName);
}

std::filesystem::path MediaDatabasePath(const files::DataDirectory& data) {
  return data.Resolve(kMediaFileName);
}

db::Database OpenTillDatabases(const files::DataDirectory& data, const db::OpenOptions& options) {
  // Works on a copy, so the caller's options keep their own data_directory.
  db::OpenOptions in_data_directory = options;
  in_data_directory.data_directory = data;
  db::Database database = db::Database::Open(VeldoDatabasePath(data), in_data_directory);
  database.Attach(MediaDatabasePath(data), kMediaAlias);
  return database;
}

db::OpenOptions TillDatabaseOptions() {
  db::OpenOptions options;
  options.exclusive_lock = true;
  options.journal = db::JournalMode::Wal;
  return options;
}

std::optional<std::string_view> DatabaseMissingBesideTheOther(const files::DataDirectory& data) {
  // Anything OwnEntryAt finds other than kNone counts as present, not only a file.
  const bool veldo = files::OwnEntryAt(VeldoDatabasePath(data)) != files::OwnEntry::kNone;
  const bool media = files::OwnEntryAt(MediaDatabasePath(data)) != files::OwnEntry::kNone;
  if (veldo && !media) return kMediaFileName;
  if (media && !veldo) return kVeldoFileName;
  return std::nullopt;
}

std::vector<DatabaseDamage> CheckTillDatabases(db::Database& databases) {
  std::vector<DatabaseDamage> damaged;
  for (const auto& [file, schema] : {std::pair{kVeldoFileName, std::string_view("main")},
                                     std::pair{kMediaFileName, kMediaAlias}}) {
    std::vector<std::string> findings = databases.QuickCheck(schema);
    // A file enters the result only when its check returned findings.
    if (!findings.empty()) damaged.push_back({file, std::move(findings)});
  }
  return damaged;
}

std::vector<db::LogSetAside> SetAsideLogsNotOfTheirFiles(const files::DataDirectory& data) {
  std::vector<db::LogSetAside> set_aside;
  // Set-aside logs of veldo.mdb come first, then those of media.mdb.
  for (const std::filesystem::path& file : {VeldoDatabasePath(data), MediaDatabasePath(data)}) {
    for (db::LogSetAside& log : db::SetAsideLogsNotOf(file)) set_aside.push_back(std::move(log));
  }
  return set_aside;
}
