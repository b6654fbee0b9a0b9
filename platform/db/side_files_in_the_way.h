// SQLite keeps a database's journal, write-ahead log and shared memory
// beside it, under its name with "-journal", "-wal" and "-shm". The door
// opens only a regular file there (sqlite_file_calls.h); a folder, a link,
// a pipe or a device planted at such a name makes SQLite's open fail
// without a word of why, as does a file there the till's user may not
// open. This names it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace db {

// "media.mdb-wal: a folder stands at its name" (files::WhatStandsInTheWay)
// for the first name beside `database` that holds anything but a regular
// file, or a file the till's user may not open: "media.mdb-wal: permission
// denied (owner alice, mode 0000); give it back ..."; nothing when none does.
std::optional<std::string> SideFileInTheWay(const std::filesystem::path& database);

}  // namespace db
