// TAB.CSV, the tab accounts on their way from the previous version's Tabs
// table into this one's: one line per row, seven values (ID, Tab_no,
// tab_name, Tab_Total, cust_name, active, bill_prnt).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "utilities/old_tabs_table.h"

// The line of a row, without its line end: a name that holds a comma goes in
// double quotes, so it reads back whole; control characters are dropped.
std::string TabCsvLine(const OldTabRow& row);

struct TabCsvRecord {
  std::size_t line = 0;  // from 1
  OldTabRow row;
};

struct TabCsvContents {
  std::vector<TabCsvRecord> records;
  // "line 7: ..." for the first line that cannot be read, a balance beyond
  // the largest amount included; then no records.
  std::string problem;
};

TabCsvContents ReadTabCsv(std::string_view content);
