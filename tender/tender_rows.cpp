// The steps the tenders share after their own tender rows: the part payment
// that leaves "STILL DUE" (cash, card, EFT, voucher), the close without
// change (card, EFT, voucher), and the booking of rows written into an open
// sale together with their lines (part payments, the tip).
#include <filesystem>
#include <functional>
#include <string>

#include "app/form1.h"
#include "common/amount_limit.h"
#include "common/database_files.h"
#include "common/money_text.h"
#include "platform/basic/format.h"
#include "platform/db/db_error.h"
#include "platform/files/own_files.h"
#include "platform/files/text_file.h"
#include "printing/pole_display.h"
#include "sale/sale_file_not_written.h"
#include "tender/no_change_close.h"
#include "tender/open_sale_bookings.h"
#include "tender/sale_close.h"

namespace {

constexpr std::size_t kStillDueBlanks = 47;
constexpr std::size_t kChangeBlanks = 48;

}  // namespace

// Money was taken on the open sale, as its lines tell it: a tender refused
// (more than the amount due, a write that failed) took none.
bool Form1::MoneyTaken() {
  try {
    return SaleSoFarNow().tendered;
  } catch (const db::DbError&) {
    return state().amount_tendered;
  }
}

// Confirmations are Yes/No with No as the default: No changes nothing.
bool Form1::ConfirmTender(const std::string& prompt) {
  return MsgBox(prompt, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2, "Confirm") == forms::vbYes;
}

// The row at `grid_row`, made current and kept in sight.
void Form1::AddClosingRow(SaleClosing& rows, const std::string& description, const std::string& price,
                          std::int16_t info_flag) {
  SaleState& s = state();
  EnsureGridRow(s.grid_row);
  grid.SetRow(s.grid_row);
  ScrollToCurrentRow();
  SetClosingRow(s.grid_row, description, price);
  rows.rows.push_back({s.grid_row, info_flag});
}

// Booked and written together: the transaction commits only once the rows'
// lines are on the disk, and records them as booked, so a start after a
// crash books rows it finds without that record (BookRowsFoundUnbooked).
// Otherwise the rows go again, from the screen and the file, and nothing is
// taken.
bool Form1::BookOpenSaleRows(const SaleClosing& rows) {
  const std::optional<std::string> problem = WriteAndBookOpenSaleRows(rows);
  if (problem) UndoOpenSaleRows(rows, *problem);
  return !problem;
}

// The rows' lines and their bookings, or why they were not taken; on a
// failure the lines are off SALE.NEW again and nothing is booked.
std::optional<std::string> Form1::WriteAndBookOpenSaleRows(const SaleClosing& rows) {
  std::vector<SaleRecord> lines;
  std::vector<int> shown_rows;
  if (!ClosingRowLines(rows, lines, shown_rows)) return SaleFileNotWritten(till().data, "");
  return AppendBookedLines([&rows](db::Database& media) { BookSaleAmounts(media, rows.bookings); }, lines,
                           shown_rows, "The tender could not be booked: ");
}

// Lines a key appends to the open sale together with what it books: the
// commit records them as booked once they are on the disk, so the start
// books what it finds without that record, and nothing twice. The key finds
// what it booked in its own lines, by the rule the start finds it by: the
// sale before them is not read again.
std::optional<std::string> Form1::AppendBookedLines(const std::function<void(db::Database&)>& book,
                                                    const std::vector<SaleRecord>& lines,
                                                    const std::vector<int>& grid_rows, std::string_view not_booked) {
  const std::filesystem::path sale_file = SaleNewPath(till().data);
  // Where the rows begin, as the handle that wrote them found the file's
  // length: undoing them cuts there, never into the sale's own lines.
  std::optional<std::uintmax_t> length_before;
  const SaleState& s = state();
  const int account = s.tab_open ? s.tab_index + 1 : 0;
  try {
    // Only media.mdb is written: veldo.mdb's commits stay flushed, and the
    // key sets one file's setting, not two.
    db::Transaction transaction(till().media(), db::TransactionSpan::kOneFile,
                                db::CommitFlush::kLeftToTheNextFlush, kMediaAlias);
    book(till().media());
    // The lines are flushed before the commit, so the commit need not be:
    // lost to a power cut, it leaves them without a record, and the start
    // books them once.
    if (AppendToSale(lines, grid_rows)) {
      length_before = open_sale_.LastLinesStart().value();  // known for every append that took
      AfterCloseStep(CloseStep::kRowsWritten);
      RecordRowsBooked(till().media(), BookedRowsOf(SaleLinesText(lines), static_cast<std::int64_t>(*length_before),
                                                    account, TenderWords()));
      transaction.Commit();
      AfterCloseStep(CloseStep::kBooked);
      return std::nullopt;
    }
    return SaleFileNotWritten(till().data, "");
  } catch (const db::DbError& failure) {
    // Lines that are not booked must not stay, or the next start books them.
    const std::optional<std::uintmax_t> length_now =
        length_before ? files::OwnFileSize(*till().data.Folder(), sale_file) : std::nullopt;
    if (length_now && *length_now > *length_before) (void)files::CutFileBack(sale_file, *length_before);
    return std::string(not_booked) + failure.what();
  }
}

void Form1::UndoOpenSaleRows(const SaleClosing& rows, const std::string& problem) {
  ClearClosingRows(rows);
  state().grid_row = static_cast<std::int16_t>(rows.rows.front().row - 1);
  MsgBox(problem + "....Tender not taken");
  SelectEntryText();
}

// A tender of less than the amount due: its rows (already in `rows`) and
// "STILL DUE" with the rest; the tender's takings field and the clerk's
// takings grow by the amount, and the sale stays open.
bool Form1::LeaveStillDue(SaleClosing& rows, basic::Currency amount, const std::string& media_field) {
  SaleState& s = state();
  const basic::Currency still_due = s.balance_due - amount;
  AddClosingRow(rows, "STILL DUE", MoneyText(still_due), 0);
  rows.bookings.media = {{media_field, amount}};
  rows.bookings.clerk_number = s.clerk_number;
  rows.bookings.clerk_takings = amount;
  if (!BookOpenSaleRows(rows)) return false;
  info.SetText("STILL DUE" + std::string(kStillDueBlanks, ' ') + MoneyText(still_due));
  Command21.SetCaption(MoneyText(still_due));
  Command22.SetCaption("STILL DUE");
  if (s.pole_display_open) {
    std::string text = Command22.Caption();
    (void)ShowOnPoleDisplay(MSComm1, text, Command21.Caption());
  }
  SelectEntryText();
  s.balance_due = still_due;
  ++s.grid_row;
  return true;
}

// A tender of the whole amount due, its rows already in `rows`: CHANGE .00,
// a blank row, the VAT and the item count, the receipt-number and sign-off
// rows (short date), then THE close, the reset and the exchange timer. No
// TOTAL row, no rounding, and the amount display stays as it was.
bool Form1::CloseWithoutChange(SaleClosing& rows, const NoChangeClose& close) {
  SaleState& s = state();
  const basic::Currency due = s.balance_due;
  const std::int16_t first_row = rows.rows.front().row;
  AddClosingRow(rows, close.change_word, MoneyText(basic::Currency()), 0);
  s.grid_row = static_cast<std::int16_t>(s.grid_row + 2);
  AddClosingRow(rows, close.vat_word, MoneyText(s.sale_vat), 0);
  ++s.grid_row;
  AddClosingRow(rows, close.item_count_word, std::to_string(s.sale_item_count), 0);
  ++s.grid_row;
  WriteSignRows(rows, true);
  rows.bookings.media = close.takings;
  rows.bookings.media.push_back({"vat_total", ShownVat(s.sale_vat)});
  rows.bookings.clerk_number = s.clerk_number;
  rows.bookings.clerk_takings = due;
  rows.receipt_copies = close.receipt_copies;
  if (!CloseSale(rows)) {
    s.grid_row = static_cast<std::int16_t>(first_row - 1);
    return false;
  }
  info.SetText(close.change_word + std::string(kChangeBlanks, ' ') + MoneyText(basic::Currency()));
  SelectEntryText();
  s.sale_vat = basic::Currency();
  s.sale_item_count = 0;
  ResetSaleState(0);
  Timer1.SetEnabled(true);
  return true;
}

// A typed amount of nothing or less takes no money: nothing is written or
// booked. Nothing typed (an exact tender) is no refusal.
bool Form1::RefuseTenderAmount(const std::optional<basic::Currency>& typed) {
  if (!typed || (*typed > basic::Currency() && !BeyondAmountLimit(*typed))) return false;
  MsgBox(*typed > basic::Currency() ? "The amount tendered is too large" : "The amount tendered must be more than 0");
  SelectEntryText();
  return true;
}
