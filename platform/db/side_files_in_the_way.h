// SQLite keeps a database's journal, write-ahead log and shared memory
// beside it, under its name with "-journal", "-wal" and "-shm". The door
// opens only a regular file there (sqlite_file_calls.h); a folder, a link,
// a pipe or a device planted at such a name makes SQLite's open fail
// without a word of why. This names it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace db {

// "<path>-wal: a folder stands at its name" (files::WhatStandsInTheWay) for
// the first name beside `database` that holds anything but a regular file;
// nothing when none does.
std::optional<std::string> SideFileInTheWay(const std::filesystem::path& database);

}  // namespace db
