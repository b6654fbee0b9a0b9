// TEXT: the on-screen keyboard for a free-text line of the sale, or for the
// sale's reference when the shop asks for one. Item entry opens it too, for
// a product that asks for a reference. The keyboard's ENTER writes the line.
#include "app/form1.h"
#include "common/config_file.h"

void Form1::Command24_Click() {
  if (RefusedUntilAccountChosen(SaleKeyKind::kWritesLine)) return;
  SaleState& s = state();
  Timer1.SetEnabled(false);
  const std::string reference = ReadConfigValue(till().data, "START_REFERENCE_FOR_SALE");
  if (SaleScreenStateNow() == SaleScreenState::kNoClerk) return RefuseWithExchangeBetweenSales("CLERK LOGON REQUIRED");
  // A free-text line needs an open sale.
  if (!s.sale_active && reference != "YES") return;
  s.text_line_pending = true;
  ShowOnScreenKeyboard(reference == "YES" ? "Enter Reference" : "Enter Text Message");
}
