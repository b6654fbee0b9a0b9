// Z2 PLU: the products sold in the Z2 period, printed and then cleared, so
// the next period starts from nothing. media.mdb's commit clears its PLU
// totals, raises the Z2 PLU number and records the log line; veldo.mdb's
// clears the products (or the next start does, should it fail).
#include <exception>
#include <string>

#include "reports/report_menu.h"

void Reports::Z2plu_Click() {
  if (!ClerkHoldsRight({kZ2Right})) return;
  const int number = PluReportNumber(PluReport::Z2);
  if (!PrintPluReport(PluReport::Z2, number, nullptr)) return;
  const auto record_work = [&](db::Database& databases) {
    RecordPluClose(databases, PluReport::Z2, number, {});
  };
  PluClosed cleared;
  try {
    cleared = ClearPluPeriod(till_->media(), [this](PluCloseStep step) { AfterPluCloseStep(step); }, record_work);
  } catch (const std::exception& error) {
    MsgBox(std::string("The Z2 PLU period was not cleared: ") + error.what() +
           ". Nothing was cleared: take the Z2 PLU report again.");
    return;
  }
  FinishPluClose(PluReport::Z2, cleared);
}
