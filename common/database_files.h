// The two database files of the data directory and the connection the
// running till keeps to them.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/db/database.h"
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
