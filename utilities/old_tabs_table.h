// The Tabs table of the previous version's media.mdb, which the operator
// copies from the old till into the upgrade folder. That file comes from a
// Windows till, an Access (Jet) database, read here through mdbtools; a file
// in this system's own SQLite form is read as well.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/basic/currency.h"

struct OldTabRow {
  std::int32_t id = 0;
  std::int32_t tab_no = 0;
  std::string tab_name;
  basic::Currency tab_total;
  std::string cust_name;
  bool active = false;
  bool bill_prnt = false;
};

struct OldTabsTable {
  std::vector<OldTabRow> rows;  // in table order
  std::string problem;          // set when the file could not be read; then no rows
};

OldTabsTable ReadOldTabsTable(const std::filesystem::path& file);
