// The close of a tendered sale (tender/sale_close.h): the closing rows go to
// SALE.NEW, everything the sale books lands in one transaction, then the
// receipt or the drawer, then the file moves.
#include "tender/sale_close.h"

#include <string>
#include <vector>

#include "app/form1.h"
#include "app/pending_work_completion.h"
#include "common/day_codes.h"
#include "common/sale_record.h"
#include "platform/basic/errors.h"
#include "platform/db/db_error.h"
#include "printing/drawer_kick.h"
#include "tender/open_sale_bookings.h"
#include "tender/sale_files.h"

namespace {

constexpr std::string_view kRowsNotWrittenMessage =
    "The sale file SALE.NEW could not be written....Sale not closed";

}  // namespace

bool Form1::CloseSale(const SaleClosing& closing) {
  if (!AppendClosingRows(closing)) {
    ClearClosingRows(closing);
    MsgBox(kRowsNotWrittenMessage);
    return false;
  }
  AfterCloseStep(CloseStep::kRowsWritten);
  if (closing.bookings.file_line) {
    if (const auto problem = AppendClosingFileLine(till().data, *closing.bookings.file_line)) {
      FailClose("The close could not be written (" + *problem + ")");
      return false;
    }
  }
  AfterCloseStep(CloseStep::kFileLineWritten);
  const std::optional<SaleFileContents> sale = ReadSaleFile(SaleNewPath(till().data));
  if (!sale || !sale->damaged.empty()) {
    FailClose("SALE.NEW cannot be read back");
    return false;
  }
  state().day_code = JournalDayCode(till().clock.Now());
  if (!BookClose(closing.bookings, sale->records)) return false;
  AfterCloseStep(CloseStep::kBooked);
  PrintReceiptsOrKickDrawer(closing);
  AfterCloseStep(CloseStep::kPrinted);
  if (closing.bookings.account) {
    if (const std::optional<std::string> problem = FileAccountSale(*closing.bookings.account, sale->records, false)) {
      FailClose("The sale is booked, but the account's files could not be written (" + *problem + ")");
      return false;
    }
    AfterCloseStep(CloseStep::kAccountFiled);
  }
  if (const std::optional<std::string> problem = CloseSaleFiles(closing.bookings.receipt_number, false)) {
    FailClose("The sale is booked, but its files could not be moved (" + *problem + ")");
    return false;
  }
  return true;
}

bool Form1::AppendClosingRows(const SaleClosing& closing) {
  std::vector<SaleRecord> records;
  for (const ClosingRow& row : closing.rows) {
    grid.SetRow(row.row);
    const std::optional<SaleRecord> record = GridRowSaleRecord(row.info_flag);
    if (!record) return false;
    records.push_back(*record);
  }
  grid.SetRow(state().grid_row);
  return AppendSaleRecords(SaleNewPath(till().data), records);
}

void Form1::ClearClosingRows(const SaleClosing& closing) {
  for (const ClosingRow& row : closing.rows) {
    for (int col = 0; col < grid.Cols(); ++col) grid.SetTextMatrix(row.row, col, "");
  }
}

// The tender's bookings and the sale's posting land together or not at all.
bool Form1::BookClose(const ClosingBookings& bookings, const std::vector<SaleRecord>& sale_lines) {
  try {
    db::Transaction transaction(till().veldo());
    BookClosing(till().media(), bookings);
    if (bookings.posts_sale) PostSaleLines(sale_lines);
    ClearRowsBooked(till().media());
    AfterCloseStep(CloseStep::kPosted);
    transaction.Commit();
    AfterCloseStep(CloseStep::kCommitted);
    FinishCommittedWork();
    return true;
  } catch (const db::DbError& error) {
    FailClose(std::string("The sale could not be booked (") + error.what() + ")");
  } catch (const basic::OverflowError&) {
    FailClose("The sale could not be booked (a total is too large)");
  }
  return false;
}

void Form1::PrintReceiptsOrKickDrawer(const SaleClosing& closing) {
  SaleState& s = state();
  if (closing.bookings.account) {
    for (const std::uint8_t flag : closing.account_slips) {
      std::int16_t rows = s.grid_row;
      PrintReceipt(rows, flag);
    }
    return;
  }
  if (closing.printing == ClosePrinting::kNothing) return;
  const int copies = closing.printing == ClosePrinting::kOneReceiptThenDrawerWhenOff ? 1
                     : s.receipts_on                                               ? closing.receipt_copies
                                                                                   : 0;
  // A voucher's ticket is money: it comes with the first copy only.
  for (int copy = 0; copy < copies; ++copy) {
    std::int16_t rows = s.grid_row;
    PrintReceipt(rows, copy == 0 ? closing.ticket_flag : 0);
  }
  if (!s.receipts_on) KickCashDrawer();
}

void Form1::KickCashDrawer() {
  db::Recordset media = till().media().OpenRecordset("media");
  const std::string draw_code = media.Field("draw_code").ToString();
  if (const auto error = openTillDrawerUsb(till().spooler, till().printer.DeviceName(), draw_code)) {
    MsgBox("The cash drawer could not be opened: " + error->description);
  }
}

// A close cut short is completed at the next start; until then the till
// takes no further sale on top of it.
void Form1::FailClose(const std::string& reason) {
  MsgBox(reason + ". The sale will be completed when the till starts again.");
  EndProgram();
}

// What the last commit left to do outside the databases (the stock moves),
// done now; what cannot be done now is done at the next start.
void Form1::FinishCommittedWork() {
  for (const std::string& problem : FinishPendingWork(till())) MsgBox(problem);
}
