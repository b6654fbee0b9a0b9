#include "reports/plu_day_roll.h"

#include <array>
#include <cstdint>
#include <string>

#include "common/media_tables.h"
#include "common/veldo_tables.h"
#include "platform/files/file_date.h"
#include "reports/media_totals.h"

namespace {

using basic::Currency;

constexpr std::int64_t kPeriodTotalLimit = 999'999'999;
constexpr const char* kQuantityLimit = "99999999";
constexpr const char* kRollRecord = "zplu_roll_day";
// What a record seeded from an earlier day's file (or from none) holds:
// a day that is never today.
constexpr std::int32_t kSomeEarlierDay = 1;

constexpr std::array<const char*, 4> kPluMediaTotals = {"disctot_plu", "rounding_plu", "disc_vat", "disc_nvat"};

std::int32_t DayNumber(basic::Date date) { return static_cast<std::int32_t>(basic::DateOnly(date).serial); }

void After(const PluCloseHook& hook, PluCloseStep step) {
  if (hook) hook(step);
}

void RecordWork(db::Database& databases, const PluCloseWork& record_work, const PluCloseHook& after_step) {
  if (record_work) record_work(databases);
  After(after_step, PluCloseStep::kWorkRecorded);
}

db::Recordset MediaRow(db::Database& media, int row) {
  db::Recordset rows = media.OpenRecordset(kMediaTable);
  rows.SetAbsolutePosition(row - 1);
  return rows;
}

bool HasPeriodRow(db::Database& media) { return media.OpenRecordset(kMediaTable).RecordCount() >= kPeriodTotalsRow; }

// Row 1's PLU totals into row 2, each within the limit, and row 1 cleared.
// Without a row 2 the totals stay where they are rather than be lost.
void RollMediaTotals(db::Database& media) {
  if (!HasPeriodRow(media)) return;
  db::Recordset day = MediaRow(media, kDayTotalsRow);
  db::Recordset period = MediaRow(media, kPeriodTotalsRow);
  day.Edit();
  period.Edit();
  for (const char* field : kPluMediaTotals) {
    const Currency sum = MoneyOrZero(period.Field(field)) + MoneyOrZero(day.Field(field));
    period.SetField(field, sum > Currency::FromInt(kPeriodTotalLimit) ? Currency() : sum);
    day.SetField(field, Currency());
  }
  day.Update();
  period.Update();
}

void RecordRollDay(db::Database& media, std::int32_t day) {
  db::Recordset row = MediaRow(media, kDayTotalsRow);
  row.Edit();
  row.SetField(kRollRecord, day);
  row.Update();
}

std::string Value(const std::string& field) { return "COALESCE(" + field + ", 0)"; }

std::string AddInto(const std::string& total, const std::string& day_field) {
  return total + " = " + Value(total) + " + " + Value(day_field);
}

// A period quantity that the addition takes above the limit starts again at 0.
std::string AddQuantityInto(const std::string& total, const std::string& day_field) {
  const std::string sum = Value(total) + " + " + Value(day_field);
  return total + " = CASE WHEN " + sum + " > " + kQuantityLimit + " THEN 0 ELSE " + sum + " END";
}

std::string HistoryShift() {
  std::string shift;
  for (int day = 7; day >= 3; --day) {
    const std::string to = "day" + std::to_string(day) + "_sales";
    const std::string from = "day" + std::to_string(day - 1) + "_sales";
    shift += to + " = " + from + ", " + to + "_p2 = " + from + "_p2, ";
  }
  return shift + "day2_sales = " + Value("sales_today") + ", day2_sales_p2 = " + Value("sales_today_p2") + ", ";
}

// A row changes when it sold or when a shift moves a history amount: the
// others are left unwritten. Those are all rows of the day's activity index.
std::string RowsThatChange(bool shift) {
  std::string changes;
  const auto any = [&changes](const std::string& field) {
    changes += (changes.empty() ? "" : " OR ") + Value(field) + " <> 0";
  };
  for (const char* counter : kProductDayCounters) any(counter);
  if (shift) {
    for (const std::string& field : ProductHistoryFields()) any(field);
  }
  return changes;
}

void RollProducts(db::Database& veldo, bool rolled_today, bool clear_stock) {
  const db::Database::IndexedRows active = veldo.RowsOf(kProductsTable, ProductsWithDayActivity());
  std::string sql = "UPDATE " + active.table + " SET ";
  if (rolled_today) {
    sql += AddInto("day2_sales", "sales_today") + ", " + AddInto("day2_sales_p2", "sales_today_p2") + ", ";
  } else {
    sql += HistoryShift();
  }
  sql += AddInto("z2sales_p1", "sales_today") + ", " + AddInto("z2sales_p2", "sales_today_p2") + ", " +
         AddInto("z2sales_or", "price_or") + ", ";
  sql += AddQuantityInto("z2qtyP1", "qty_sold_P1") + ", " + AddQuantityInto("z2qtyP2", "qty_sold_P2") + ", " +
         AddQuantityInto("z2qty_or", "price_or_qty");
  for (const char* counter : kProductDayCounters) sql += ", " + std::string(counter) + " = 0";
  veldo.Execute(sql + " WHERE " + active.condition + " AND (" + RowsThatChange(!rolled_today) + ")");
  // Stock is no activity: on a till that clears it, every product holding
  // some is read.
  if (clear_stock) {
    veldo.Execute("UPDATE " + std::string(kProductsTable) + " SET soh = 0 WHERE " + Value("soh") + " <> 0");
  }
}

}  // namespace

bool DayRolledToday(db::Database& databases, const std::filesystem::path& day_file, basic::Date today) {
  const std::int64_t recorded = CountOrZero(MediaRow(databases, kDayTotalsRow).Field(kRollRecord));
  if (recorded != 0) return recorded == DayNumber(today);
  const bool rolled = files::WrittenOn(day_file, today);
  RecordRollDay(databases, rolled ? DayNumber(today) : kSomeEarlierDay);
  return rolled;
}

void RollPluDay(db::Database& databases, bool rolled_today, int pos_number, basic::Date today,
                const PluCloseHook& after_step, const PluCloseWork& record_work) {
  db::Transaction transaction(databases);
  RollMediaTotals(databases);
  After(after_step, PluCloseStep::kDayMediaRolled);
  RollProducts(databases, rolled_today, pos_number >= 2 && pos_number <= 9);
  RecordRollDay(databases, DayNumber(today));
  After(after_step, PluCloseStep::kDayProductsRolled);
  RecordWork(databases, record_work, after_step);
  transaction.Commit();
}

void ClearPluPeriod(db::Database& databases, const PluCloseHook& after_step, const PluCloseWork& record_work) {
  db::Transaction transaction(databases);
  if (HasPeriodRow(databases)) {
    db::Recordset period = MediaRow(databases, kPeriodTotalsRow);
    period.Edit();
    for (const char* field : kPluMediaTotals) period.SetField(field, Currency());
    period.Update();
  }
  After(after_step, PluCloseStep::kPeriodMediaCleared);
  std::string cleared;
  for (const char* field : kProductPeriodAccumulators) {
    cleared += std::string(cleared.empty() ? "" : ", ") + field + " = 0";
  }
  const db::Database::IndexedRows held = databases.RowsOf(kProductsTable, ProductsWithPeriodActivity());
  databases.Execute("UPDATE " + held.table + " SET " + cleared + " WHERE " + held.condition);
  After(after_step, PluCloseStep::kPeriodProductsCleared);
  RecordWork(databases, record_work, after_step);
  transaction.Commit();
}
