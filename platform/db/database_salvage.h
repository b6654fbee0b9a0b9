// What can still be read of a damaged database, copied into a new file
// through SQLite's own reading: each table's rows in rowid order up to the
// first damaged page, then from its last row backwards to the next one, so
// the rows on both sides of a damaged page are kept. The tables and their
// indexes are made again without running the file's own SQL
// (salvage_schema.h); triggers and views are not made again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/database.h"

namespace db {

struct SalvagedTable {
  std::string name;
  std::int64_t rows_recovered = 0;
  // How many rows the damaged file says the table holds, when it can still
  // count them (through an undamaged index, say); nothing when it cannot.
  std::optional<std::int64_t> rows_held;
};

struct SalvageReport {
  std::vector<SalvagedTable> tables;
  // Tables, indexes, triggers and views that were not made again.
  std::vector<std::string> not_recovered;

  // Whether anything is known to be missing from the new file.
  bool Complete() const;
};

// Reads `damaged` (opened with its write lock, so a transaction a crash cut
// short is rolled back first) and writes what it can read into `target`, a
// new file (refused when it exists) made in one transaction and flushed to
// disk. Throws DbError when the file cannot be opened or its list of tables
// cannot be read: then nothing can be told apart, and `target` is removed.
// `known_tables` are the program's own definitions of the file's tables.
SalvageReport SalvageDatabase(const std::filesystem::path& damaged, const std::filesystem::path& target,
                              const std::vector<const TableDef*>& known_tables, int busy_timeout_ms);

}  // namespace db
