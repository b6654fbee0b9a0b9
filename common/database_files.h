// The two database files of the data directory and the connection the
// running till keeps to them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/log_marks.h"
#include "platform/files/data_directory.h"

inline constexpr std::string_view kVeldoFileName = "veldo.mdb";  // products
inline constexpr std::string_view kMediaFileName = "media.mdb";  // settings and totals
// The name media.mdb is attached under in OpenTillDatabases.
inline constexpr std::string_view kMediaAlias = "media";

// Their paths, matched in any letter case like every file of the data directory.
std::filesystem::path VeldoDatabasePath(const files::DataDirectory& data);
std::filesystem::path MediaDatabasePath(const files::DataDirectory& data);

// veldo.mdb with media.mdb attached: one connection in which the tables of
// both files open by their own names and one transaction covers both (a sale
// books its totals in media.mdb and its product counters in veldo.mdb, and
// must land in both or neither). Throws db::DbError naming the file that is
// missing, not a database, damaged or locked.
//
// The till keeps one such connection for as long as it runs. With
// options.exclusive_lock the files stay locked meanwhile, which makes each
// look-up several times faster (no file locking per statement) and keeps the
// maintenance program out while the till runs; every other connection to
// the files then fails with "locked", so open this once and share it.
db::Database OpenTillDatabases(const files::DataDirectory& data, const db::OpenOptions& options = {});

// The options the running till opens them with: exclusive_lock, and a
// write-ahead log (a commit of one file is one disk flush; a transaction
// over both files goes back to the rollback journal for its commit, see
// db::TransactionSpan). Nothing else
// reaches the files while it runs (the maintenance program and a second
// copy are kept out by the data directory's lock), and anything that must,
// such as the scenario runner, goes through the till's own connection.
db::OpenOptions TillDatabaseOptions();

// The name of the one database file that is missing while the other is there;
// nothing when both are there or both are missing (a new data directory,
// which gets fresh files). A lone file must not be given an empty partner:
// an empty media.mdb lets clerk 1 in with the default password and every
// right, an empty veldo.mdb knows no product.
std::optional<std::string_view> DatabaseMissingBesideTheOther(const files::DataDirectory& data);

// What SQLite's quick check finds wrong with one of the two files.
struct DatabaseDamage {
  std::string_view file;  // kVeldoFileName or kMediaFileName
  std::vector<std::string> findings;
};

// Quick-checks both files of a connection OpenTillDatabases made, reading
// every page; one entry per damaged file, none when both are sound.
std::vector<DatabaseDamage> CheckTillDatabases(db::Database& databases);

// Before either file is opened: a write-ahead log or journal left beside a
// file that is not that file's (a copy put back over it by hand) is set
// aside, never replayed over the copy (db::SetAsideLogsNotOf).
std::vector<db::LogSetAside> SetAsideLogsNotOfTheirFiles(const files::DataDirectory& data);
