// The rows the system takes for granted in its tables: the two media rows,
// the Flags row, the two logo rows, clerks 0..99, main groups 1..100, sub
// groups 1..200, food-preparation sets 1..20, tabs 1..100, the seven
// happy-hour days, the eight tills, the modifier row, the in-store barcode
// prefixes and the one product of an empty catalogue. A new file, or a table
// the upgrade makes, gets them all. Rows that exist are never changed.
#pragma once

#include <string>
#include <vector>

#include "platform/db/database.h"

struct NewDatabaseSettings {
  // The logon password clerk 1 gets in a new clerk table (stored hashed),
  // so the first person at a new till can log on and set the others up. A
  // value that is already a hash is stored as it is.
  std::string first_clerk_password = "6285";
};

// Group_B, only when it holds no rows: sub group 1 "SALES" and sub groups 2 to
// 200 "SUB GROUP <n>", in groupid order, Group_Total 0 while that field still
// exists. A table with any rows is left as it is. True when it seeded.
bool SeedGroupBWhenEmpty(db::Database& veldo);

// Tabs, only when no row has ID 100: every account first_account..100
// without a row gets one, ID n, "TAB <n>", balance 0, not active, no bill
// printed; the existing rows 81..100 are reset to those values only when they
// are not in use and carry no balance, so no open account loses its name or
// balance. A new table is filled from account 1, an existing one extended
// from 81. Returns the number of rows added or reset.
inline constexpr int kFirstExtendedTab = 81;
int ExtendTabs(db::Database& media, int first_account);

// Adds the product an empty catalogue holds, PLU 1 "Open Department", so
// that the Products table never stays empty.
void AddDefaultProduct(db::Database& veldo);

// The fixed rows of `table` that are missing. Each change is described in
// `changes`.
void AddMissingFixedRows(db::Database& database, const db::TableDef& table, const NewDatabaseSettings& settings,
                         std::vector<std::string>& changes);
