// The end of an account's sale (after SAVE TAB, TAB PRINT or a settling
// tender). With no sale open it only leaves tab mode; an account reopened
// and left untouched closes as it was opened; otherwise the full close: the
// closing rows, the balance written back to the account, and for a save or
// a settlement the one close of a sale (CloseSale), which books, prints,
// posts and files it; a bill is only kept as the last transaction.
#include <filesystem>

#include "app/form1.h"
#include "app/pending_work_completion.h"
#include "app/sale_words.h"
#include "common/day_codes.h"
#include "common/money_text.h"
#include "platform/basic/format.h"
#include "platform/db/db_error.h"
#include "platform/files/own_files.h"
#include "platform/files/text_file.h"
#include "tabs/account_bill.h"
#include "tabs/tab_files.h"
#include "tabs/tab_kind.h"
#include "tabs/tab_payment.h"
#include "tabs/tab_row.h"
#include "tender/day_journal_lines.h"
#include "tender/sale_close.h"
#include "tender/sale_files.h"

namespace {

constexpr std::size_t kNewBalanceBlanks = 35;
constexpr std::size_t kSignUnderscores = 29;

}  // namespace

void Form1::FinishTabSale(std::int16_t mode) { (void)FinishTabSale(mode, TabPayment{}); }

bool Form1::FinishTabSale(std::int16_t mode, const TabPayment& payment) {
  SaleState& s = state();
  s.day_code = JournalDayCode(till().clock.Now());
  s.tab_keys_shown = false;
  if (!s.sale_active) {
    LeaveTabMode();
    return true;
  }
  const bool untouched = info.Text().find("Balance B/F") != std::string::npos && !s.tab_bill_printed;
  if (!(untouched ? CloseUntouchedTab(mode) : CloseTabSale(mode, payment))) return false;
  EndTabSale();
  return true;
}

void Form1::LeaveTabMode() {
  SaleState& s = state();
  s.key_page = 0;
  s.group_page = 0;
  LoadSaleKeys();
  SelectEntryText();
  s.tab_open = false;
}

void Form1::EndTabSale() {
  SaleState& s = state();
  info.SetText("");
  SelectEntryText();
  s.sale_active = false;
  s.tab_open = false;
  s.tab_index = 0;
  s.key_page = 0;
  ResetSaleState(0);
}

// Reopened and left as it was: the new balance and the sign-off rows are
// only shown, nothing is booked; an account owing nothing is freed and its
// file retired, as at a settlement.
bool Form1::CloseUntouchedTab(std::int16_t mode) {
  SaleState& s = state();
  const int account = s.tab_index + 1;
  const std::int16_t first_row = s.grid_row;
  ++s.grid_row;
  SetClosingRow(s.grid_row, "NEW BALANCE", MoneyText(s.balance_due));
  const std::string clerk_name = LoggedOnClerkName();
  ++s.grid_row;
  EnsureGridRow(s.grid_row);
  grid.SetRow(s.grid_row);
  SetClosingRow(s.grid_row, SignOffLine(clerk_name), "");
  ScrollToCurrentRow();
  const files::DataDirectory& data = till().data;
  // A move reported failed may have happened: what is on the disk decides.
  const std::error_code error = files::RenameOwnFile(SaleNewPath(data), data.Resolve("SALE.OLD"), files::Replace::kAllowed);
  if (error && files::OwnEntryAt(SaleNewPath(data)) != files::OwnEntry::kNone) {
    for (const std::int16_t row : {static_cast<std::int16_t>(first_row + 1), s.grid_row}) {
      SetClosingRow(row, "", "");
    }
    s.grid_row = first_row;
    MsgBox("The sale file SALE.NEW could not be moved: " + error.message());
    return false;
  }
  if (s.balance_due <= basic::Currency()) FreeUntouchedAccount(account);
  if (mode == 0) return true;
  if (const std::optional<SaleFileContents> sale = ReadSaleFile(data.Resolve("SALE.OLD"))) {
    const std::vector<std::string> lines = files::SplitLines(JournalText(sale->records));
    if (const auto problem = AppendDayJournalLines(till(), s.day_code, lines)) {
      MsgBox("The day journal could not be written: " + *problem);
    }
  }
  return true;
}

// The account is freed in one commit with the work that retires its files,
// so a crash leaves it whole or freed with its files retired at the next
// start; a freed account never shows its last customer's lines or bill to
// the next one.
void Form1::FreeUntouchedAccount(int account) {
  try {
    db::Transaction transaction(till().media(), db::TransactionSpan::kOneFile);
    BookAccount(till().media(), {account, basic::Currency(), true, FreedAccountName(AccountKind(), account)});
    RecordAccountFilesRetired(till().media(), till().data, account);
    transaction.Commit();
  } catch (const db::DbError& failure) {
    MsgBox(std::string("The account could not be freed: ") + failure.what());
    return;
  }
  AfterCloseStep(CloseStep::kBooked);
  FinishCommittedWork(PendingPrintouts::kLeave);
}

bool Form1::CloseTabSale(std::int16_t mode, const TabPayment& payment) {
  SaleState& s = state();
  if (files::OwnEntryAt(*till().data.Folder(), SaleNewPath(till().data)) == files::OwnEntry::kNone) {
    if (mode != 0) AdvanceReceiptNumberOnly();
    return true;
  }
  const std::int16_t first_row = s.grid_row;
  SaleClosing closing;
  closing.rows = payment.rows;
  WriteTabClosingRows(closing);
  ClosingBookings& bookings = closing.bookings;
  bookings.media = payment.media;
  bookings.media.push_back({"vat_total", ShownVat(s.sale_vat)});
  bookings.media.push_back({"account", s.balance_due - s.tab_balance_bf});
  bookings.clerk_number = s.clerk_number;
  bookings.clerk_takings = payment.clerk_takings;
  bookings.account = AccountBooking{s.tab_index + 1, s.balance_due, payment.settles, ""};
  closing.account_slips = TabSlips(mode);
  const bool closed = mode == 0 ? CloseBilledTab(closing.rows, bookings, s.tab_bill_printed) : CloseSale(closing);
  if (!closed) {
    ClearClosingRows(closing);
    s.grid_row = first_row;
    return false;
  }
  s.sale_vat = basic::Currency();
  s.sale_item_count = 0;
  return true;
}

// The closing rows below row g (`grid_row` on entry) at g+1, g+3, g+5,
// g+6, g+8 and g+9, the rows between left empty; `grid_row` ends on g+9.
// The receipt number they show goes into the closing's bookings.
void Form1::WriteTabClosingRows(SaleClosing& closing) {
  SaleState& s = state();
  const files::DataDirectory& data = till().data;
  const std::int16_t g = s.grid_row;
  const auto row = [&](int offset, const std::string& description, const std::string& price, std::int16_t flag) {
    const auto at = static_cast<std::int16_t>(g + offset);
    SetClosingRow(at, description, price);
    closing.rows.push_back({at, flag});
  };
  row(1, "NEW BALANCE", MoneyText(s.balance_due), 0);
  row(3, "Sign" + std::string(kSignUnderscores, '_'), "", -1);
  const SaleWords words(data, till().config);
  row(5, words.Text(SaleWord::kVatIncl), MoneyText(s.sale_vat), 0);
  row(6, words.Text(SaleWord::kItemCount), std::to_string(s.sale_item_count), 0);
  info.SetText("NEW BALANCE" + std::string(kNewBalanceBlanks, ' ') + MoneyText(s.balance_due));
  SelectEntryText();
  const std::string clerk_name = LoggedOnClerkName();
  {
    constexpr std::string_view kReceiptNumber[] = {"receipt_number"};
    db::Recordset media = till().media().OpenRecordset("media", kReceiptNumber);
    closing.bookings.receipt_number =
        NextReceiptNumberOfDay(static_cast<int>(media.Field("receipt_number").ToLong()));
  }
  row(8, std::string(kReceiptLineBlanks, ' ') + basic::Format(closing.bookings.receipt_number, "00000"), "", -1);
  s.grid_row = static_cast<std::int16_t>(g + 9);
  EnsureGridRow(s.grid_row);
  grid.SetRow(s.grid_row);
  row(9, SignOffLine(clerk_name), "", -1);
  ScrollToCurrentRow();
}

// A save or settlement that finds no SALE.NEW still takes its receipt number.
void Form1::AdvanceReceiptNumberOnly() {
  try {
    db::Recordset media = till().media().OpenRecordset("media");
    const int next = NextReceiptNumberOfDay(static_cast<int>(media.Field("receipt_number").ToLong()));
    media.Edit();
    media.SetField("receipt_number", static_cast<std::int32_t>(StoredReceiptNumber(next)));
    media.Update();
  } catch (const db::DbError& error) {
    MsgBox(std::string("The receipt number could not be advanced: ") + error.what());
  }
}

// Slips of a save: two, where the shop asks for them and its accounts are
// not tables; a settlement prints its receipt.
std::vector<std::uint8_t> Form1::TabSlips(std::int16_t mode) {
  if (mode == 1) return {1};
  std::string table_function = till().config.Value(till().data, "TABLE_FUNCTION");
  if (table_function == "YES") table_function = "TABLE";
  if (mode == 2 && till().config.Value(till().data, "PRINT_TAB_SLIPS") == "YES" &&
      table_function.find("TABLE") == std::string::npos) {
    return {1, 0};
  }
  return {};
}
