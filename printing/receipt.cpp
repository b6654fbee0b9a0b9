// PrintReceipt: the sale in the grid on paper, between the shop's header and
// footer, and the tickets of the vouchers sold on it.
#include <algorithm>

#include "app/form1.h"
#include "printing/eat_in_banner.h"
#include "printing/receipt_number_file.h"
#include "printing/receipt_rows.h"
#include "printing/receipt_words.h"
#include "printing/voucher_tally.h"

namespace {

// FinishTabSale's mode of an account saved for later.
constexpr std::int16_t kTabSave = 2;

}  // namespace

void Form1::PrintReceipt(std::int16_t& receipt_rows, std::uint8_t ticket_flag) {
  const PrinterMode mode = ReceiptLayout();
  ReceiptRows rows(ReceiptPrinter(), grid, mode, ReadReceiptLabels(till().data, till().config),
                   ReadReceiptOptions(till().data, till().config));
  rows.SetFirstTicketRow(FirstTicketRow());
  PrintReceiptLogo(1);
  print::Printer& printer = ReceiptPrinter();
  if (state().eat_in_state != 0) PrintEatInBanner(printer, mode, EatInCaption());
  printer.SetFontSize(mode == PrinterMode::narrow_58mm ? 7 : 9);
  const int last_row = std::min<int>(receipt_rows, grid.Rows() - 1);
  for (int row = 1; row <= last_row; ++row) rows.PrintRow(row);
  printer.Print();
  PrintReceiptLogo(2);
  // Only a receipt that reached its printer counts as printed: a failed one
  // is still there for BUFFER PRINT without the reprint banner.
  if (EndPrintedDocument(printer, "The receipt") && rows.receipt_number_line()) {
    if (const auto refusal = WriteReceiptNumberFile(till().data, *rows.receipt_number_line())) MsgBox(*refusal);
  }
  if (ticket_flag == 1 && rows.vouchers().seen) PrintVoucherTickets(rows.vouchers());
}

// On an account reopened with its saved lines, the vouchers of earlier visits
// had their tickets with the slips of their save, when saves print slips.
int Form1::FirstTicketRow() {
  if (!state().tab_open || TabSlips(kTabSave).empty()) return 1;
  return tab_visit_first_row_;
}

void Form1::PrintVoucherTickets(const VoucherTally& vouchers) {
  for (const VoucherTally::Slot& slot : vouchers.slots()) {
    if (slot.value <= basic::Currency() || slot.count <= 0) continue;
    for (int ticket = 0; ticket < slot.count; ++ticket) PrintBarcodeTicket(0, slot.value);
  }
}
