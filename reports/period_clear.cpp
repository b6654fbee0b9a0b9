/*
 * Ends the Z2 period inside one db::Transaction. ClearPeriodRow first rewrites media row 2 through
 * a recordset, then three SQL UPDATEs zero the group and clerk period columns. The caller's
 * record_work runs after those, and the commit comes last. after_step fires after the clears and
 * after record_work, so the commit is reached only when no step, hook included, throws.
 */
#include "reports/period_clear.h"

#include <cstdint>
#include <string>

#include "common/media_tables.h"
#include "common/veldo_tables.h"
#include "reports/media_totals.h"

namespace {

void ClearPeriodRow(db::Database& media) {
  db::Recordset period = media.OpenRecordset(kMediaTable);
  // With fewer rows than kPeriodTotalsRow, row 2 is skipped while the group and clerk columns are
  // still cleared.
  if (period.RecordCount() < kPeriodTotalsRow) return;
  // Positions count from 0, so row 2 is position 1.
  period.SetAbsolutePosition(kPeriodTotalsRow - 1);
  period.Edit();
  for (const char* number : {"x_number", "z_number", "x2_number", "z2_number", "x_plu_num", "z_plu_num", "X2_plu_num",
                             "z2_plu_num"}) {
    period.SetField(number, std::int16_t{1});
  }
  period.SetField("receipt_number", std::int32_t{0});
  // Money totals take a zero Currency and count totals a 16-bit zero, by each total's kind.
  for (const RolledTotal& total : kRolledTotals) {
    if (total.kind == TotalKind::kMoney) {
      period.SetField(total.field, basic::Currency());
    } else {
      period.SetField(total.field, std::int16_t{0});
    }
  }
  period.SetField("clerk_total", basic::Currency());
  period.Update();
}

void ClearColumns(db::Database& databases, std::string_view table, const std::string& assignments) {
  // There is no WHERE clause, so every row of the table gets the assignments.
  databases.Execute("UPDATE \"" + std::string(table) + "\" SET " + assignments);
}

}  // namespace

void ClearZ2Period(db::Database& databases, const PeriodClear& clear) {
  const auto after = [&clear](PeriodClearStep step) {
    if (clear.after_step) clear.after_step(step);
  };
  db::Transaction transaction(databases);
  ClearPeriodRow(databases);
  ClearColumns(databases, kGroupTable, "Z2GroupTotal = 0");
  ClearColumns(databases, kGroupBTable, "Z2GroupTotal = 0");
  ClearColumns(databases, kClerkTable, "clerk_total_z2 = 0, tip_z2 = 0");
  after(PeriodClearStep::kPeriodCleared);
  if (clear.record_work) clear.record_work(databases);
  after(PeriodClearStep::kWorkRecorded);
  transaction.Commit();
}
