// Z2 PLU: the products sold in the Z2 period, printed and then cleared, so
// the next period starts from nothing.
#include <exception>
#include <string>

#include "reports/report_menu.h"

void Reports::Z2plu_Click() {
  if (!PrintPluReport(PluReport::Z2, nullptr)) return;
  try {
    ClearPluPeriod(till_->media(), [this](PluCloseStep step) { AfterPluCloseStep(step); });
  } catch (const std::exception& error) {
    MsgBox(std::string("The Z2 PLU period was not cleared: ") + error.what() +
           ". Nothing was cleared: take the Z2 PLU report again.");
  }
}
