#include "reports/plu_day_roll.h"

#include <array>
#include <cstdint>
#include <exception>
#include <string>

#include "common/media_tables.h"
#include "common/veldo_tables.h"
#include "platform/files/file_date.h"
#include "reports/close_counts.h"
#include "reports/media_totals.h"

namespace {

using basic::Currency;

constexpr std::int64_t kPeriodTotalLimit = 999'999'999;
constexpr const char* kQuantityLimit = "99999999";
// The day of the last roll: media.mdb's, for the roll its part counts;
// veldo.mdb's, of the history it shifted.
constexpr const char* kRollRecord = "zplu_roll_day";
constexpr const char* kProductsRollDay = "roll_day";
// What a record seeded from an earlier day's file (or from none) holds:
// a day that is never today.
constexpr std::int32_t kSomeEarlierDay = 1;

// Where the rolls and the clears are counted (reports/close_counts.h).
constexpr CloseKind kRolls{kPluClosesTable, kPluClosesDoneTable, "rolls", "roll_mark", "roll_mark_before"};
constexpr CloseKind kClears{kPluClosesTable, kPluClosesDoneTable, "clears", "clear_mark", "clear_mark_before"};
// How the last roll treats the products (kPluClosesTable).
constexpr const char* kRollAdds = "roll_adds";
constexpr const char* kRollClearsStock = "roll_clears_stock";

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

// How the products of a roll are treated, as media.mdb's part records it
// for veldo.mdb's.
struct ProductRoll {
  bool adds = false;         // into day 2 of the history, the date rolled already
  bool clears_stock = false;
  std::int32_t day = 0;      // the date of the roll
};

void RecordProductRoll(db::Database& media, const ProductRoll& roll) {
  CountClose(media, kRolls);
  db::Recordset row = media.OpenRecordset(kPluClosesTable);
  row.Edit();
  row.SetField(kRollAdds, roll.adds);
  row.SetField(kRollClearsStock, roll.clears_stock);
  row.Update();
}

ProductRoll RecordedProductRoll(db::Database& media) {
  db::Recordset row = media.OpenRecordset(kPluClosesTable);
  const std::int64_t day = CountOrZero(MediaRow(media, kDayTotalsRow).Field(kRollRecord));
  return {row.Field(kRollAdds).ToBool(), row.Field(kRollClearsStock).ToBool(), static_cast<std::int32_t>(day)};
}

void RecordProductsRollDay(db::Database& veldo, std::int32_t day) {
  db::Recordset row = EditOneRow(veldo, kPluClosesDoneTable);
  row.SetField(kProductsRollDay, day);
  row.Update();
}

std::int64_t ProductsRollDay(db::Database& veldo) {
  db::Recordset row = veldo.OpenRecordset(kPluClosesDoneTable);
  return row.Eof() ? 0 : CountOrZero(row.Field(kProductsRollDay));
}

// media.mdb's part of the roll, in one commit of that file: the roll
// counted, with how its products are rolled.
void RollMediaPart(db::Database& media, const ProductRoll& roll, const PluCloseHook& after_step,
                   const PluCloseWork& record_work) {
  PrepareClose(media, kRolls);
  db::Transaction transaction(media, db::TransactionSpan::kOneFile);
  RollMediaTotals(media);
  After(after_step, PluCloseStep::kDayMediaRolled);
  RecordRollDay(media, roll.day);
  RecordProductRoll(media, roll);
  RecordWork(media, record_work, after_step);
  transaction.Commit();
}

// veldo.mdb's part, in one commit of that file: the products rolled, and
// the count of rolls media.mdb holds recorded as done.
void RollProductsPart(db::Database& veldo, const ProductRoll& roll, const PluCloseHook& after_step) {
  db::Transaction transaction(veldo, db::TransactionSpan::kOneFile);
  RollProducts(veldo, roll.adds, roll.clears_stock);
  RecordCloseDone(veldo, kRolls);
  RecordProductsRollDay(veldo, roll.day);
  After(after_step, PluCloseStep::kDayProductsRolled);
  transaction.Commit();
}

void ClearMediaPart(db::Database& media, const PluCloseHook& after_step, const PluCloseWork& record_work) {
  PrepareClose(media, kClears);
  db::Transaction transaction(media, db::TransactionSpan::kOneFile);
  if (HasPeriodRow(media)) {
    db::Recordset period = MediaRow(media, kPeriodTotalsRow);
    period.Edit();
    for (const char* field : kPluMediaTotals) period.SetField(field, Currency());
    period.Update();
  }
  After(after_step, PluCloseStep::kPeriodMediaCleared);
  CountClose(media, kClears);
  RecordWork(media, record_work, after_step);
  transaction.Commit();
}

void ClearProductsPart(db::Database& veldo, const PluCloseHook& after_step) {
  db::Transaction transaction(veldo, db::TransactionSpan::kOneFile);
  std::string cleared;
  for (const char* field : kProductPeriodAccumulators) {
    cleared += std::string(cleared.empty() ? "" : ", ") + field + " = 0";
  }
  const db::Database::IndexedRows held = veldo.RowsOf(kProductsTable, ProductsWithPeriodActivity());
  veldo.Execute("UPDATE " + held.table + " SET " + cleared + " WHERE " + held.condition);
  RecordCloseDone(veldo, kClears);
  After(after_step, PluCloseStep::kPeriodProductsCleared);
  transaction.Commit();
}

// veldo.mdb's part after media.mdb's has committed: a failure leaves it to
// the next start, which finds media.mdb's count ahead.
template <class Part>
PluClosed AfterMediaCommit(const PluCloseHook& after_step, Part part) {
  try {
    After(after_step, PluCloseStep::kMediaCommitted);
    part();
  } catch (const std::exception& error) {
    return {error.what()};
  }
  return {};
}

}  // namespace

bool DayRolledToday(db::Database& databases, const std::filesystem::path& day_file, basic::Date today) {
  const std::int64_t recorded = ProductsRollDay(databases);
  if (recorded != 0) return recorded == DayNumber(today);
  const bool rolled = files::WrittenOn(day_file, today);
  db::Transaction transaction(databases, db::TransactionSpan::kOneFile);
  RecordProductsRollDay(databases, rolled ? DayNumber(today) : kSomeEarlierDay);
  transaction.Commit();
  return rolled;
}

PluClosed RollPluDay(db::Database& databases, bool rolled_today, int pos_number, basic::Date today,
                     const PluCloseHook& after_step, const PluCloseWork& record_work) {
  const ProductRoll roll{rolled_today, pos_number >= 2 && pos_number <= 9, DayNumber(today)};
  RollMediaPart(databases, roll, after_step, record_work);
  return AfterMediaCommit(after_step, [&] { RollProductsPart(databases, roll, after_step); });
}

PluClosed ClearPluPeriod(db::Database& databases, const PluCloseHook& after_step, const PluCloseWork& record_work) {
  ClearMediaPart(databases, after_step, record_work);
  return AfterMediaCommit(after_step, [&] { ClearProductsPart(databases, after_step); });
}

LaterPartFinished FinishPluRoll(db::Database& databases, const LevelledNote& note) {
  return FinishLaterPartBeside(
      databases, kRolls, kClears, [&databases] { RollProductsPart(databases, RecordedProductRoll(databases), {}); },
      note);
}

LaterPartFinished FinishPluClear(db::Database& databases, const LevelledNote& note) {
  return FinishLaterPartBeside(databases, kClears, kRolls, [&databases] { ClearProductsPart(databases, {}); },
                               note);
}
