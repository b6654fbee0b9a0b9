// The previous version's Tabs table, as its Access file holds it, for tests
// that write such a file (tools/jet-file).
#pragma once

#include <utility>
#include <vector>

#include "tools/jet-file/jet_file_writer.h"

namespace common_test {

inline jet::Table OldTabsTable(std::vector<jet::Row> rows) {
  return jet::Table{"Tabs",
                    {{"ID", jet::ColumnType::kLong},
                     {"Tab_no", jet::ColumnType::kInteger},
                     {"tab_name", jet::ColumnType::kText},
                     {"Tab_Total", jet::ColumnType::kCurrency},
                     {"cust_name", jet::ColumnType::kText},
                     {"active", jet::ColumnType::kYesNo},
                     {"bill_prnt", jet::ColumnType::kYesNo}},
                    std::move(rows)};
}

}  // namespace common_test
