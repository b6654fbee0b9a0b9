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

// Writes logo1 .. logo5 back as texts, so a Null becomes the empty text.
// False when the database refused.
bool RewriteLogoLines(db::Database& media, int position, const LogoRow& row);
