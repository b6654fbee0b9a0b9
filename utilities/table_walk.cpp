/*
 * Provides helpers that rewrite table rows by position and free a tab row, for use by the data
 * utilities.
 */
#include "utilities/table_walk.h"

void RewriteFirstRows(db::Database& database, std::string_view table, int count,
                      const std::function<void(db::Recordset& row, int position)>& change) {
  db::Recordset rows = database.OpenRecordset(table);
  // Stops at count or at the table's end, whichever comes first; a count of 0 or less changes
  // nothing.
  for (int position = 1; position <= count && !rows.Eof(); ++position) {
    rows.Edit();
    change(rows, position);
    rows.Update();
    rows.MoveNext();
  }
}

std::string QuotedTable(std::string_view table) { return "\"" + std::string(table) + "\""; }

void FreeTab(db::Recordset& tab) {
  tab.SetField("cust_name", tab.Field("tab_name"));
  tab.SetField("Tab_Total", basic::Currency{});
  tab.SetField("active", false);
  tab.SetField("bill_prnt", false);
}
