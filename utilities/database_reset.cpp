/*
 * Brings the Veldo database back to its installation defaults. ResetDatabaseToDefaults works
 * inside one transaction: it trims the catalogue to a single product, rewrites the first rows of
 * the preparation, main group and sub group tables, zeroes clerk takings, records the emptying of
 * TAB as pending work, frees the first 50 tabs and then commits. Util::Command2_Click guards the
 * reset with the clerk right, a confirmation and the administrator code. If the reset throws, it
 * shows the error and stops there. Only after a commit does FinishPendingWork carry out the
 * recorded work, and each problem it returns is shown in turn.
 */
#include "utilities/database_reset.h"

#include <cstdint>
#include <exception>
#include <string>

#include "app/pending_work_completion.h"
#include "common/media_tables.h"
#include "common/pending_work.h"
#include "common/veldo_tables.h"
#include "utilities/admin_prompts.h"
#include "utilities/table_walk.h"
#include "utilities/util_form.h"

namespace {

constexpr int kPrepSets = 20;
constexpr int kChoices = 20;
constexpr int kMainGroups = 100;
constexpr int kSubGroups = 200;
constexpr int kTabsReset = 50;
constexpr int kUnitLevels = 5;
constexpr int kLinkedItems = 6;

// Builds a numbered field name: prefix "unit" and number 3 give "unit3".
void SetNumbered(db::Recordset& row, const char* prefix, int number, const basic::Variant& value) {
  row.SetField(prefix + std::to_string(number), value);
}

// The one product a fresh catalogue holds; its other fields keep their values.
void WriteOpenDepartment(db::Recordset& product) {
  const basic::Variant zero_money(basic::Currency{});
  const basic::Variant one_money(basic::Currency::FromInt(1));
  product.SetField("PRODUCTID", 1.0);
  product.SetField("ProductName", "Open Department");
  product.SetField("preset_item", false);
  product.SetField("group", "Group1");
  product.SetField("groupb_name", "Sales");
  for (int level = 1; level <= kUnitLevels; ++level) {
    SetNumbered(product, "rep_descp", level, basic::Variant::Null());
    SetNumbered(product, "unit", level, std::int16_t{0});
  }
  product.SetField("report_breakdown", false);
  product.SetField("link_plu_active", false);
  for (int item = 1; item <= kLinkedItems; ++item) {
    SetNumbered(product, "combo_plu", item, 0.0);
    product.SetField("combo" + std::to_string(item) + "_minus", 0.0f);
  }
  product.SetField("kp", std::int16_t{0});
  product.SetField("soh", 0.0f);
  product.SetField("ratio1", std::int16_t{1});
  product.SetField("ratio2", std::int16_t{1});
  product.SetField("photo", "NONE");
  product.SetField("cost", one_money);
  product.SetField("price1", one_money);
  product.SetField("price2", one_money);
  product.SetField("qty_sold_P1", 0.0f);
  product.SetField("qty_sold_P2", 0.0f);
  product.SetField("sales_today", zero_money);
  product.SetField("sales_today_p2", zero_money);
}

// Every row after the first goes; an empty table gets one row.
void ResetProducts(db::Database& veldo) {
  const std::string products = QuotedTable(kProductsTable);
  // Keeps only the row with the smallest rowid, so a table that held rows keeps one. For example,
  // rowids 4, 7 and 9 leave only 4.
  veldo.Execute("DELETE FROM " + products + " WHERE rowid <> (SELECT MIN(rowid) FROM " + products + ")");
  db::Recordset product = veldo.OpenRecordset(kProductsTable);
  // With no row at all a new one is added, otherwise the survivor is edited, so either way exactly
  // one product remains.
  if (product.Eof()) {
    product.AddNew();
  } else {
    product.Edit();
  }
  WriteOpenDepartment(product);
  product.Update();
}

void ResetPrepSets(db::Database& veldo) {
  RewriteFirstRows(veldo, kPrepTable, kPrepSets, [](db::Recordset& row, int position) {
    row.SetField("prep_name", "Prep" + std::to_string(position));
    for (int choice = 1; choice <= kChoices; ++choice) SetNumbered(row, "choice", choice, "NONE");
  });
}

void ClearGroupCounters(db::Recordset& row) {
  row.SetField("Stock", 0.0f);
  row.SetField("GroupTotal", basic::Currency{});
  row.SetField("Z2GroupTotal", basic::Currency{});
}

void ResetGroups(db::Database& veldo) {
  RewriteFirstRows(veldo, kGroupTable, kMainGroups, [](db::Recordset& row, int position) {
    row.SetField("group_name", "Group" + std::to_string(position));
    ClearGroupCounters(row);
  });
  // Every sub group row is named "Sales", the same name the Open Department product is given as
  // groupb_name.
  RewriteFirstRows(veldo, kGroupBTable, kSubGroups, [](db::Recordset& row, int) {
    row.SetField("group_name", "Sales");
    ClearGroupCounters(row);
  });
}

}  // namespace

void ResetDatabaseToDefaults(Till& till) {
  db::Database& databases = till.veldo();
  db::Transaction transaction(databases);
  ResetProducts(databases);
  ResetPrepSets(databases);
  ResetGroups(databases);
  // Only the two takings columns are zeroed; the clerk rows themselves stay.
  databases.Execute("UPDATE " + QuotedTable(kClerkTable) + " SET clerk_total = 0, clerk_total_z2 = 0");
  // This is recorded inside the transaction, so the emptying of TAB is committed or dropped
  // together with the rest.
  RecordPendingFolderWork(databases, till.data, {0, std::string(kPendingEmptyFolder), "TAB", 0, ""});
  RewriteFirstRows(databases, kTabsTable, kTabsReset, [](db::Recordset& tab, int) { FreeTab(tab); });
  // Commit comes last, so every step above sits inside the one transaction.
  transaction.Commit();
}

// Confirmation first, then the code. No, a wrong code or Cancel changes nothing.
void Util::Command2_Click() {
  if (!ClerkMayUseUtilities()) return;
  if (!AskConfirmation(*this, "Are you sure you want to DELETE the database?")) return;
  if (!AskAdministratorCode(*this, *till_)) {
    MsgBox("Incorrect Password...");
    return;
  }
  // Any std::exception is reported, and the handler ends before pending work is finished or the
  // success message appears.
  try {
    ResetDatabaseToDefaults(*till_);
  } catch (const std::exception& error) {
    MsgBox(std::string("The database was not reset: ") + error.what() + ". Nothing was changed.");
    return;
  }
  // Pending work runs only after the commit. Its problems are each shown, but they do not hold
  // back the closing message.
  for (const std::string& problem : FinishPendingWork(*till_)) MsgBox(problem);
  MsgBox("DATABASE DELETED...");
}
