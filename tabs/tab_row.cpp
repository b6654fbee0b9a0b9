/*
 * Reads and writes one account's row in the Tabs table, each found by its ID through FindTabRow.
 * ReadTabRow returns nothing for a missing row, while writers that open the row themselves throw
 * db::DbError, so a close inside a transaction fails whole. Each write brackets its fields between
 * Edit and Update.
 */
#include "tabs/tab_row.h"

#include "platform/db/db_error.h"

namespace {

constexpr const char* kTabsTable = "Tabs";

basic::Currency AmountOf(const db::Recordset& row, const char* field) {
  const basic::Variant value = row.Field(field);
  // A null amount reads as a default Currency rather than failing the conversion.
  return value.IsNull() ? basic::Currency() : value.ToCurrency();
}

db::Recordset OpenAccountRow(db::Database& media, int account) {
  db::Recordset tabs = media.OpenRecordset(kTabsTable);
  if (!FindTabRow(tabs, account)) {
    throw db::DbError(0, "the Tabs table has no row for account " + std::to_string(account));
  }
  return tabs;
}

}  // namespace

bool FindTabRow(db::Recordset& tabs, int account) {
  tabs.FindFirst("ID", db::CompareOp::Like, basic::Variant(std::int32_t{account}));
  return !tabs.NoMatch();
}

std::optional<TabRow> ReadTabRow(db::Database& media, int account) {
  db::Recordset tabs = media.OpenRecordset(kTabsTable);
  if (!FindTabRow(tabs, account)) return std::nullopt;
  TabRow row;
  row.tab_name = tabs.Field("tab_name").ToString();
  row.cust_name = tabs.Field("cust_name").ToString();
  row.tab_total = AmountOf(tabs, "Tab_Total");
  // A flag counts as set only when its text is exactly "True".
  row.active = tabs.Field("active").ToString() == "True";
  row.bill_prnt = tabs.Field("bill_prnt").ToString() == "True";
  return row;
}

void BookAccount(db::Database& media, const AccountBooking& booking) {
  db::Recordset tabs = OpenAccountRow(media, booking.account);
  tabs.Edit();
  tabs.SetField("Tab_Total", booking.tab_total);
  if (booking.freed) {
    // An empty free_name falls back to the row's own tab_name. A table's booking with
    // FreedAccountName's "TABLE 3" shows that name instead.
    const std::string name = booking.free_name.empty() ? tabs.Field("tab_name").ToString() : booking.free_name;
    tabs.SetField("active", basic::Variant(false));
    tabs.SetField("cust_name", basic::Variant(name));
    // A freed account starts its next period unbilled.
    tabs.SetField("bill_prnt", basic::Variant(false));
  }
  tabs.Update();
}

// The caller must already have `tabs` positioned by FindTabRow, since no search happens here.
void MarkAccountInUse(db::Recordset& tabs, const std::string& name) {
  tabs.Edit();
  tabs.SetField("active", basic::Variant(true));
  tabs.SetField("cust_name", basic::Variant(name));
  tabs.Update();
}

void MarkTabBilled(db::Database& media, int account) {
  db::Recordset tabs = OpenAccountRow(media, account);
  tabs.Edit();
  tabs.SetField("bill_prnt", basic::Variant(true));
  tabs.Update();
}

std::string FreedAccountName(TabKind kind, int account) {
  // Tabs give an empty name so BookAccount restores the row's tab_name, while tables and rooms
  // give "TABLE 3" or "ROOM 3".
  if (kind == TabKind::kTab) return "";
  return TabKindWord(kind) + " " + std::to_string(account);
}
