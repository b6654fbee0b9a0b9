/*
 * Seeds the fixed rows the two database files need: the default product, groups, clerks, media
 * settings, logos, scale prefixes and tabs. AddMissingFixedRows picks a helper by table name. It
 * appends rows up to a count, adds a row for each missing key, or adds rows only to an empty
 * table, and it reports each table that gained rows in `changes`. That path only ever adds rows.
 * SeedGroupBWhenEmpty and ExtendTabs are separate entry points, and ExtendTabs alone rewrites
 * existing rows.
 */
#include "common/fixed_rows.h"

#include <algorithm>
#include <functional>
#include <string>

#include "common/media_tables.h"
#include "common/password_hash.h"
#include "common/veldo_tables.h"

namespace {

using basic::Variant;
using db::CompareOp;
using Fill = std::function<void(db::Recordset&, int)>;

constexpr int kClerks = 100;  // clerk numbers 0..99
constexpr int kGroups = 100;
constexpr int kSubGroups = 200;
constexpr int kPrepSets = 20;
constexpr int kTabs = 100;
constexpr int kTills = 8;
constexpr int kHappyHourDays = 7;

std::string Numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

// Tables that gained nothing leave no entry in `changes`.
void Note(std::vector<std::string>& changes, const db::TableDef& table, int rows) {
  if (rows > 0) changes.push_back(table.name + ": " + std::to_string(rows) + " rows added");
}

// Positional tables: rows are added at the end until there are `count`;
// `fill` gets the 1-based position of the new row.
int AddRowsUntil(db::Database& database, const db::TableDef& table, int count, const Fill& fill) {
  auto rows = database.OpenRecordset(table.name);
  int added = 0;
  // Positions continue after the current row count, so a table that already has `count` rows or
  // more gets none. A media table with one row gains only position 2.
  for (auto position = rows.RecordCount() + 1; position <= count; ++position, ++added) {
    rows.AddNew();
    fill(rows, static_cast<int>(position));
    rows.Update();
  }
  return added;
}

// Keyed tables: a row for every key first..last that has none, in key order.
int AddMissingKeys(db::Database& database, const db::TableDef& table, const char* key, int first, int last,
                   const Fill& fill) {
  auto rows = database.OpenRecordset(table.name);
  int added = 0;
  for (int n = first; n <= last; ++n) {
    // Each key is searched on its own. Existing rows keep their values, and `fill` runs only for
    // new rows, after the key is set.
    rows.FindFirst(key, CompareOp::Equal, static_cast<std::int32_t>(n));
    if (!rows.NoMatch()) continue;
    rows.AddNew();
    rows.SetField(key, static_cast<std::int32_t>(n));
    fill(rows, n);
    rows.Update();
    ++added;
  }
  return added;
}

int AddWhenEmpty(db::Database& database, const db::TableDef& table, int count, const Fill& fill) {
  // Any existing row, even one unlike the default, means nothing is added.
  if (database.OpenRecordset(table.name).RecordCount() > 0) return 0;
  return AddRowsUntil(database, table, count, fill);
}

// --- veldo.mdb ---

// The product an empty catalogue holds: PLU 1 "Open Department", an
// open-price item of main group 1 and sub group 1 that keeps its own stock.
void FillDefaultProduct(db::Recordset& product, int) {
  product.SetField("PRODUCTID", 1.0);
  product.SetField("ProductName", "Open Department");
  product.SetField("preset_item", false);
  product.SetField("group", "Group1");
  product.SetField("group_number", std::int32_t{1});
  product.SetField("groupb_num", std::int32_t{1});
  product.SetField("groupb_name", "SALES");  // the name of sub group 1
  for (int n = 1; n <= 5; ++n) product.SetField(Numbered("rep_descp", n), Variant::Null());
  product.SetField("photo", "NONE");
  product.SetField("main_stk_item", 1.0);
  product.SetField("ratio1", std::int32_t{1});
  product.SetField("ratio2", std::int32_t{1});
  for (const char* price : {"cost", "price1", "price2"}) product.SetField(price, basic::Currency::FromInt(1));
}

}  // namespace

// Adds the product whatever the table already holds; the path through AddMissingFixedRows adds it
// only to an empty table.
void AddDefaultProduct(db::Database& veldo) {
  db::Recordset product = veldo.OpenRecordset(ProductsTable().name);
  product.AddNew();
  FillDefaultProduct(product, 1);
  product.Update();
}

namespace {

void FillGroup(db::Recordset& group, int n) { group.SetField("group_name", Numbered("Group", n)); }

void FillPrepSet(db::Recordset& set, int n) {
  set.SetField("prep_name", Numbered("Prep", n));
  for (int choice = 1; choice <= 20; ++choice) set.SetField(Numbered("choice", choice), "NONE");
}

void FillModifiers(db::Recordset& modifiers, int) {
  for (int n = 1; n <= 5; ++n) modifiers.SetField(Numbered("Modifier", n), " ");  // a blank key caption
}

// --- media.mdb ---

// Row 1: the settings a new till starts with; row 2: the Z2 period, whose
// receipt_number is the start number after a Z (1 at least).
void FillMediaRow(db::Recordset& media, int position) {
  // Both rows get every report counter at 1. Row 2 then takes only receipt_number and returns, so
  // the settings below go into row 1 alone.
  for (const char* number : {"x_number", "z_number", "x2_number", "z2_number", "x_plu_num", "z_plu_num",
                             "X2_plu_num", "z2_plu_num"}) {
    media.SetField(number, std::int32_t{1});
  }
  if (position == 2) {
    media.SetField("receipt_number", std::int32_t{1});
    return;
  }
  media.SetField("posid", std::int32_t{1});
  media.SetField("VAT", basic::Currency::FromInt(15));
  media.SetField("discount_percent_1", std::int32_t{5});
  media.SetField("discount_percent_2", std::int32_t{10});
  media.SetField("draw_code", "27,112,0,25,250");
  for (int n = 1; n <= 5; ++n) media.SetField(Numbered("kp", n), Numbered("KITCHEN ", n));
  media.SetField("barcode_emulation", std::int32_t{1});
  media.SetField("storage_ip", "localhost");
  media.SetField("storage_back", "localhost");
  media.SetField("storage_num", std::int32_t{1});
}

// The rights given to clerk 1 of a new clerk table, each set to true.
constexpr const char* kClerkRights[] = {
    "plu_access",       "group_access",     "modifier_access", "logo_access",  "xreport_access", "zreport_access",
    "system_access",    "clerk_access",     "flag_access",     "init_access",  "jnl_access",     "stock_access",
    "tab_access",       "consolidate_access", "utilities_access", "scalecode_access", "ref_void", "price_or",
    "cancel_sale",      "price_shift",      "z2_access",       "flag1",        "flag2",          "flag3",
    "flag4",            "flag5",            "flag6",           "flag7",        "flag8",          "flag9",
    "flag10",           "communications",   "food_prep",       "settings",     "flag11",         "barcode_setup",
    "x2_report"};

// Clerk rows have no password (nobody can log on to them) and no rights,
// except clerk 1 of a new table: the first user, who sets the others up.
Fill ClerkFill(bool new_table, const NewDatabaseSettings& settings) {
  // The lambda holds `settings` by reference, so it must not be kept past the call it is made for.
  return [new_table, &settings](db::Recordset& clerk, int n) {
    clerk.SetField("clerk_name", Numbered("CLERK ", n));
    if (!new_table || n != 1) return;
    const std::string& password = settings.first_clerk_password;
    // A password that is already a hash is stored as it is; any other text goes through
    // ClerkPasswordText and is hashed.
    clerk.SetField("clerk_pass", IsPasswordHash(password) ? password : HashPassword(ClerkPasswordText(password)));
    for (const char* right : kClerkRights) clerk.SetField(right, true);
  };
}

void FillHappyHour(db::Recordset& day, int) {
  day.SetField("start", "0000");
  day.SetField("End", "0000");
}

// A store name is needed before the sale screen loads: a placeholder to change.
void FillLogo(db::Recordset& logo, int position) {
  if (position == 1) {
    logo.SetField("logo1", "STORE NAME");
    logo.SetField("print_upper", true);
  } else {
    logo.SetField("logo1", "THANK YOU");
  }
}

// The prefixes item entry reads as in-store barcodes: 02, 20 to 29 and 37,
// each with the layout FF BBBB C PPPPP C.
void AddScalePrefixes(db::Database& media, std::vector<std::string>& changes) {
  // Only an empty scale table is seeded. Its twelve rows are noted here, because
  // AddMissingFixedRows leaves `added` at 0 for this table.
  if (media.OpenRecordset(kScaleTable).RecordCount() > 0) return;
  auto scale = media.OpenRecordset(kScaleTable);
  int added = 0;
  for (int prefix : {2, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 37}) {
    scale.AddNew();
    scale.SetField("prefix_code", std::int32_t{prefix});
    // The digit counts of the layout are 4 for BBBB, 1 for each C and 5 for PPPPP; the prefix
    // itself goes in prefix_code.
    scale.SetField("barcode", std::int32_t{4});
    scale.SetField("Check1", std::int32_t{1});
    scale.SetField("price", std::int32_t{5});
    scale.SetField("Check2", std::int32_t{1});
    scale.Update();
    ++added;
  }
  Note(changes, ScaleTable(), added);
}

bool IsFree(const db::Recordset& tab) {
  // A tab counts as free when its active field does not read "True" and its total is zero.
  return tab.Field("active").ToString() != "True" && tab.Field("Tab_Total").ToCurrency() == basic::Currency();
}

void FillTab(db::Recordset& tab, int n) {
  tab.SetField("Tab_no", static_cast<std::int32_t>(n));
  tab.SetField("tab_name", Numbered("TAB ", n));
  tab.SetField("Tab_Total", basic::Currency());
  tab.SetField("cust_name", Numbered("TAB ", n));
  tab.SetField("active", false);
  tab.SetField("bill_prnt", false);
  tab.SetField("tab_limit", basic::Currency());
}

}  // namespace

bool SeedGroupBWhenEmpty(db::Database& veldo) {
  auto groups = veldo.OpenRecordset(kGroupBTable);
  // Returns false without touching a table that has any row.
  if (groups.RecordCount() > 0) return false;
  // Group_Total is written only where the table still has that column.
  const bool legacy_total = veldo.HasField(kGroupBTable, "Group_Total");
  for (int n = 1; n <= kSubGroups; ++n) {
    groups.AddNew();
    groups.SetField("groupid", static_cast<std::int32_t>(n));
    // Sub group 1 is named SALES, the groupb_name the default product carries.
    groups.SetField("group_name", n == 1 ? std::string("SALES") : Numbered("SUB GROUP ", n));
    if (legacy_total) groups.SetField("Group_Total", basic::Currency());
    groups.Update();
  }
  return true;
}

int ExtendTabs(db::Database& media, int first_account) {
  auto tabs = media.OpenRecordset(kTabsTable);
  // A row found for ID kTabs (100) means the tabs were already extended, so nothing is done.
  tabs.FindFirst("ID", CompareOp::Like, std::int32_t{kTabs});
  if (!tabs.NoMatch()) return 0;
  int changed = 0;
  // The loop runs from max(first_account, 1) to 100, so first_account 0 starts at 1. A missing ID
  // gets a new row. An existing row from kFirstExtendedTab on is rewritten only when free, so a
  // tab in use, or one below kFirstExtendedTab, keeps its name and total.
  for (int n = std::max(first_account, 1); n <= kTabs; ++n) {
    tabs.FindFirst("ID", CompareOp::Like, static_cast<std::int32_t>(n));
    if (tabs.NoMatch()) {
      tabs.AddNew();
      tabs.SetField("ID", static_cast<std::int32_t>(n));  // the row's place in table order
    } else if (n >= kFirstExtendedTab && IsFree(tabs)) {
      tabs.Edit();
    } else {
      continue;
    }
    // Added and rewritten rows are both counted in the result.
    FillTab(tabs, n);
    tabs.Update();
    ++changed;
  }
  return changed;
}

void AddMissingFixedRows(db::Database& database, const db::TableDef& table, const NewDatabaseSettings& settings,
                         std::vector<std::string>& changes) {
  const std::string& name = table.name;
  int added = 0;
  // Tables not named here add nothing and leave `changes` as it was.
  if (name == kProductsTable) {
    added = AddWhenEmpty(database, table, 1, FillDefaultProduct);
  } else if (name == kGroupTable) {
    added = AddMissingKeys(database, table, "groupid", 1, kGroups, FillGroup);
  } else if (name == kPrepTable) {
    added = AddMissingKeys(database, table, "Prep_No", 1, kPrepSets, FillPrepSet);
  } else if (name == kModifierTable) {
    added = AddWhenEmpty(database, table, 1, FillModifiers);
  } else if (name == kMediaTable) {
    added = AddRowsUntil(database, table, 2, FillMediaRow);
  } else if (name == kClerkTable) {
    // This is measured before any clerk is added, so only a wholly new clerk table gives clerk 1 a
    // password and every right. Clerk 0 and clerks 2 to 99 get a name only.
    const bool new_table = database.OpenRecordset(name).RecordCount() == 0;
    added = AddMissingKeys(database, table, "clerknum", 0, kClerks - 1, ClerkFill(new_table, settings));
  } else if (name == kFlagsTable) {
    // One Flags row is added with no field set; the Irc table below gets kTills such rows.
    added = AddRowsUntil(database, table, 1, [](db::Recordset&, int) {});
  } else if (name == kHappyHourTable) {
    added = AddRowsUntil(database, table, kHappyHourDays, FillHappyHour);
  } else if (name == kLogoTable) {
    added = AddRowsUntil(database, table, 2, FillLogo);
  } else if (name == kIrcTable) {
    added = AddRowsUntil(database, table, kTills, [](db::Recordset&, int) {});
  } else if (name == kScaleTable) {
    AddScalePrefixes(database, changes);
  }
  // Group_B and Tabs have their own documented seeding (above).
  Note(changes, table, added);
}
