// A row of the logo table: row 1 holds the receipt header, row 2 the footer.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/db/database.h"

struct LogoRow {
  std::array<std::string, 5> lines;  // logo1 .. logo5, a Null as ""
  bool print_upper = true;           // false only when the field reads "False"
  bool print_lower = true;           // likewise: a Null never counts as False
};

// Row `position` (1 header, 2 footer) in table order; nothing when it is
// missing or cannot be read.
std::optional<LogoRow> ReadLogoRow(db::Database& media, int position);

// Stores the lines of row `position` that hold no value as empty texts
// (StoreNullLogoLinesAsText). False when the database refused.
bool StoreNullLogoLines(db::Database& media, int position);
