// The last step of the sale screen's load: a sale that the last run did not
// finish is shown again, with its amount due, VAT, item count and clerk, so
// the clerk goes on where it stopped.
#include <algorithm>

#include "app/form1.h"
#include "app/sale_file_check.h"
#include "common/awaited_sale_file.h"
#include "app/sale_recovery.h"
#include "platform/db/db_error.h"
#include "sale/product_lookup.h"
#include "sale/sale_so_far.h"
#include "tender/filed_sale_back.h"

void Form1::RecoverInterruptedSale() {
  // A file a key set aside in an earlier run awaits: each sale's first line
  // looks for it.
  if (AnySaleFileAwaited(till().data)) unread_key_set_aside_ = true;
  const InterruptedSale sale = ReadInterruptedSale(SaleNewPath(till().data));
  // A billed visit the start could not remove is no sale to go on with.
  if (sale.kind != SaleFileKind::kNone && SaleFileRemovalRecorded(till())) {
    (void)SetSaleFileAside(till(), kAccountSaleLogText);
    return;
  }
  // A key's file come back after it was filed and later keys behind it is
  // no sale to go on with, nor one to file again.
  if (sale.kind != SaleFileKind::kNone && RemoveSaleFileFiledBeforeLaterKeys(till())) {
    ForgetRowsBooked();
    return;
  }
  // The file must end at a line end before the sale goes on, else the next
  // line would be appended to a fragment.
  if (sale.kind != SaleFileKind::kUnreadable && !MendLastLine(till(), sale).ok) {
    (void)SetSaleFileAside(till(), kCorruptSaleLogText);
    return;
  }
  if (sale.kind == SaleFileKind::kOpenSale || sale.kind == SaleFileKind::kInterruptedClose) {
    BookRowsFoundUnbooked(sale);
  }
  switch (sale.kind) {
    case SaleFileKind::kNone:
    case SaleFileKind::kEmpty:
      ForgetRowsBooked();
      return;  // an empty file simply takes the next sale's lines
    case SaleFileKind::kUnreadable:
      (void)SetSaleFileAside(till(), kCorruptSaleLogText);
      return;
    case SaleFileKind::kInterruptedClose:
      CompleteInterruptedClose(sale);
      return;
    case SaleFileKind::kOpenSale:
      // A cancellation or a NO SALE cut short is filed, never reopened.
      if (FinishFiledTransaction(sale)) return;
      RebuildSale(sale.records);
      return;
  }
}

// The lines are read as the keys wrote them, with the catalogue and the VAT
// rate. Without them the VAT of the sale cannot be worked out: the sale is
// not shown (no close could book its VAT) and SALE.NEW is kept, unchanged,
// for the next start to read; no key adds a line to it meanwhile.
void Form1::RebuildSale(const std::vector<SaleRecord>& records) {
  std::optional<RebuiltSale> rebuilt;
  try {
    rebuilt = RebuildSaleFromRecords(records, SaleLineRulesOfTill());
  } catch (const db::DbError& error) {
    sale_kept_unread_ = true;
    MsgBox(std::string(kSaleKeptUnreadMessage) + error.what());
    return;
  }
  if (!rebuilt) {
    // Values no sale can hold: the file is kept aside, the till starts clean,
    // and the next sale's file, starting again at its first byte, meets no
    // record of this one's rows.
    if (SetSaleFileAside(till(), kCorruptSaleLogText)) ForgetRowsBooked();
    return;
  }
  SaleState& s = state();
  s.sale_active = true;
  // The clerk's rights stay as they are (none) until the next logon; he
  // gave no password, so only this sale is his.
  s.clerk_number = rebuilt->clerk_number;
  s.clerk_logged_on = true;
  s.clerk_from_rebuilt_sale = true;
  // One more grid row for every rebuilt line, and always room for the last.
  const int rows = grid.Rows() + static_cast<int>(rebuilt->lines.size());
  grid.SetRows(std::max(rows, static_cast<int>(rebuilt->next_grid_row)));
  for (const RebuiltGridLine& line : rebuilt->lines) {
    for (int col = 0; col < 4; ++col) grid.SetTextMatrix(line.row, col, line.cells[col]);
  }
  TakeSaleFigures(*rebuilt);
  HoldRebuiltSaleLevel(records, *rebuilt);
  // Money taken stays with the sale: no cancel or parking after a restart.
  s.amount_tendered = rebuilt->tendered;
  s.grid_row = rebuilt->next_grid_row;
}

// The sale's own voids and refunds too, so parking it again or cancelling it
// takes them back out of the totals.
void Form1::TakeSaleFigures(const SaleFigures& figures) {
  SaleState& s = state();
  s.balance_due = figures.balance_due;
  s.sale_vat = figures.sale_vat;
  s.sale_item_count = figures.sale_item_count;
  s.sale_void_count = figures.void_count;
  s.sale_void_amount = figures.void_amount;
  s.sale_refund_count = figures.refund_count;
  s.sale_refund_amount = figures.refund_amount;
}
