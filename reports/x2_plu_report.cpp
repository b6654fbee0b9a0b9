// X2 PLU: a reading of the products sold in the Z2 period, changing none
// of them; it only uses up an X2 PLU report number.
#include "reports/report_menu.h"

void Reports::X2PLU_Click() {
  if (!ClerkHoldsRight({kXReportRight})) return;
  PrintReading([this] { PrintPluReading(PluReport::X2); });
}
