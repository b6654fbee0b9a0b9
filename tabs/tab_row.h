// The Tabs table's row of one account. Every routine finds an account the
// same way, by its ID, so a table whose rows stand out of order still books
// each account on its own row.
#pragma once

#include <optional>
#include <string>

#include "platform/basic/currency.h"
#include "platform/db/database.h"
#include "tabs/tab_kind.h"

struct TabRow {
  std::string tab_name;
  std::string cust_name;
  basic::Currency tab_total;
  bool active = false;
  bool bill_prnt = false;
};

// Leaves `tabs` (a record set of the Tabs table) on account `account`'s row;
// false when the table has no such row.
bool FindTabRow(db::Recordset& tabs, int account);

std::optional<TabRow> ReadTabRow(db::Database& media, int account);

// What a close writes into the account's row: its balance, and when it is
// settled (or freed with nothing owing) the row free again under `free_name`.
struct AccountBooking {
  int account = 0;            // 1..100
  basic::Currency tab_total;  // the balance after the close
  bool freed = false;         // active and bill_prnt False, cust_name := free_name
  std::string free_name;      // empty: the row's own tab_name
};

// Writes the booking; throws db::DbError when the row is missing, so a close
// inside a transaction books nothing rather than part of itself.
void BookAccount(db::Database& media, const AccountBooking& booking);

// The row `tabs` stands on in use under `name`: an account's opening.
void MarkAccountInUse(db::Recordset& tabs, const std::string& name);

// Sets the account's bill_prnt.
void MarkTabBilled(db::Database& media, int account);

// The name a freed account's key shows: "TABLE n" or "ROOM n" by the kind,
// else empty for the row's own tab_name.
std::string FreedAccountName(TabKind kind, int account);
