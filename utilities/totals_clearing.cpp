/*
 * Clears stock and totals inside one transaction on the till's media database. SQL UPDATEs zero
 * the product, group, clerk and media counters, and the first tabs are freed row by row. Log lines
 * and file emptying are only recorded as pending work in the same commit. ClearSelectedItems picks
 * the parts that run from the ClearingChoice.
 */
#include "utilities/totals_clearing.h"

#include <string>
#include <vector>

#include "app/pending_work_completion.h"
#include "common/activity_log.h"
#include "common/day_codes.h"
#include "common/media_tables.h"
#include "common/pending_work.h"
#include "common/veldo_tables.h"
#include "utilities/table_walk.h"

namespace {

// How many Tabs rows, taken in table order, are freed.
constexpr int kTabsCleared = 100;
constexpr int kMediaRows = 2;  // row 1 since the last Z report, row 2 the Z2 period

constexpr const char* kProductTotals[] = {
    "qty_sold_P1",    "qty_sold_P2",    "day7_sales",     "day6_sales",     "day5_sales",     "day4_sales",
    "day3_sales",     "day2_sales",     "day7_sales_p2",  "day6_sales_p2",  "day5_sales_p2",  "day4_sales_p2",
    "day3_sales_p2",  "day2_sales_p2",  "z2sales_p1",     "z2sales_p2",     "z2sales_or",     "sales_today",
    "sales_today_p2", "price_or",       "price_or_qty",   "z2qtyP1",        "z2qtyP2",        "z2qty_or",
    "price3",         "subsidy_price",  "subsidy_percent", "free_per_day"};

constexpr const char* kReportNumbers[] = {"x_number",  "z_number",  "x2_number",  "z2_number",
                                          "x_plu_num", "z_plu_num", "X2_plu_num", "z2_plu_num"};

constexpr const char* kMediaTotals[] = {
    "receipt_number", "voidcount",   "voidtotal",   "refundcount",  "refundtotal",    "NoSaleCount",
    "POcount",        "POtotal",     "transCount",  "cid",          "clerk_total",    "rounding",
    "Cash",           "credit_card", "other_media", "media_1",      "EFT",            "account",
    "tab_payment",    "tip",         "tip_card",    "discount_total", "discount_rand", "vat_total",
    "disctot_plu",    "rounding_plu", "disc_vat",   "disc_nvat"};

// Joins field = value pairs for a SET clause, so {x_number, z_number} with 1 gives x_number = 1,
// z_number = 1.
template <std::size_t N>
std::string Assignments(const char* const (&fields)[N], const char* value) {
  std::string assignments;
  for (const char* field : fields) {
    if (!assignments.empty()) assignments += ", ";
    assignments += std::string(field) + " = " + value;
  }
  return assignments;
}

// Only records an append of the line to the log named for now, so the line lands in the same
// commit as the clearing it reports.
void LogLater(db::Database& databases, Till& till, basic::Date now, const char* event_text) {
  RecordPendingAppend(databases, till.data, ActivityLogName(now), {ActivityLogLine(now, event_text)});
}

void ClearStock(db::Database& databases) {
  databases.Execute("UPDATE " + QuotedTable(kProductsTable) + " SET soh = 0");
}

void ClearCounters(db::Database& databases) {
  databases.Execute("UPDATE " + QuotedTable(kProductsTable) + " SET " + Assignments(kProductTotals, "0"));
  for (std::string_view groups : {kGroupTable, kGroupBTable}) {
    databases.Execute("UPDATE " + QuotedTable(groups) + " SET Stock = 0, GroupTotal = 0, Z2GroupTotal = 0");
  }
  databases.Execute("UPDATE " + QuotedTable(kClerkTable) +
                    " SET clerk_total = 0, clerk_total_z2 = 0, tip = 0, tip_z2 = 0");
  const std::string media = QuotedTable(kMediaTable);
  // Report numbers go back to 1 and totals to 0, and the subquery limits this to the first two
  // rows in rowid order.
  databases.Execute("UPDATE " + media + " SET " + Assignments(kReportNumbers, "1") + ", " +
                    Assignments(kMediaTotals, "0") + " WHERE rowid IN (SELECT rowid FROM " + media +
                    " ORDER BY rowid LIMIT " + std::to_string(kMediaRows) + ")");
}

// With what the file or folder holds now: a media.mdb put back from a copy
// taken before the work was done never empties what was written since.
void RecordClearingFileWork(db::Database& databases, const Till& till, std::string_view kind, const char* path) {
  const PendingWork work{0, std::string(kind), path, 0, ""};
  // Folders and files go into different pending records; the kind passed in is kept either way.
  if (kind == kPendingEmptyFolder) return RecordPendingFolderWork(databases, till.data, work);
  RecordPendingFileWork(databases, till.data, work);
}

}  // namespace

void ClearSelectedItems(Till& till, ClearingChoice choice) {
  const basic::Date now = till.clock.Now();
  // The day code is set from the same now as the log lines, before the transaction begins.
  till.state.day_code = JournalDayCode(now);
  db::Database& databases = till.media();
  db::Transaction transaction(databases);
  if (choice.stock) {
    LogLater(databases, till, now, "System Initialized...( all STOCK cleared at )");
    ClearStock(databases);
  }
  if (choice.totals) {
    LogLater(databases, till, now, "System Initialized...( all totals cleared at )");
    ClearCounters(databases);
    RecordClearingFileWork(databases, till, kPendingEmptyFile, "SALE.OLD");
    RecordClearingFileWork(databases, till, kPendingEmptyFolder, "TAB");
    // The position is ignored, so each of tabs 1..100 is freed the same way, inside the Edit that
    // RewriteFirstRows opens.
    RewriteFirstRows(databases, kTabsTable, kTabsCleared, [](db::Recordset& tab, int) { FreeTab(tab); });
    RecordClearingFileWork(databases, till, kPendingEmptyFolder, "JNL");
  }
  // Nothing cleared is kept unless this Commit is reached; an exception thrown before it leaves
  // the transaction uncommitted.
  transaction.Commit();
}
