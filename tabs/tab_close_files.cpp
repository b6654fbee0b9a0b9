// The files of an account's close. A bill is kept as the last transaction
// (SALE.OLD, with a receipt copy) without being booked; a save or a
// settlement also goes to the account's file and the tab day journal, a
// settlement after the bill it paid, and a settled account's file is
// retired. Every step can run again after a failure without writing twice.
#include <filesystem>

#include "app/form1.h"
#include "platform/db/db_error.h"
#include "platform/files/directories.h"
#include "platform/files/posix_file.h"
#include "platform/files/text_file.h"
#include "tabs/tab_files.h"
#include "tabs/tab_row.h"
#include "tender/open_sale_bookings.h"
#include "tender/sale_close.h"
#include "tender/sale_files.h"

bool Form1::CloseBilledTab(const std::vector<ClosingRow>& rows, const ClosingBookings& bookings) {
  const files::DataDirectory& data = till().data;
  std::vector<SaleRecord> closing_records;
  for (const ClosingRow& row : rows) {
    grid.SetRow(row.row);
    const std::optional<SaleRecord> record = GridRowSaleRecord(row.info_flag);
    if (!record) return false;
    closing_records.push_back(*record);
  }
  grid.SetRow(state().grid_row);
  std::error_code error;
  const std::optional<std::string> open_sale = files::ReadAll(SaleNewPath(data), &error);
  if (!open_sale) {
    MsgBox("The sale file SALE.NEW could not be read: " + error.message());
    return false;
  }
  std::string text = *open_sale;
  for (const SaleRecord& record : closing_records) text += FormatSaleRecord(record) + "\r\n";
  try {
    db::Transaction transaction(till().media(), db::TransactionSpan::kOneFile);
    BookTakings(till().media(), bookings.media, bookings.clerk_number, bookings.clerk_takings);
    BookAccount(till().media(), *bookings.account);
    // The bill ends the sale: its part payments' records go with it.
    ClearRowsBooked(till().media());
    transaction.Commit();
  } catch (const db::DbError& failure) {
    MsgBox(std::string("The bill could not be booked: ") + failure.what());
    return false;
  }
  AfterCloseStep(CloseStep::kBooked);
  // The copies go before SALE.NEW does: a stop between them leaves the open
  // visit (nothing new in it) and the bill's copies, never a bill without them.
  // Kept with the account: a sale closed before the settlement takes SALE.OLD.
  const std::filesystem::path account_bill = TabBillPath(data, bookings.account->account);
  if (!files::EnsureDirectory(account_bill.parent_path(), &error) ||
      !files::WriteFileAtomically(account_bill, text, &error)) {
    MsgBox("The bill could not be kept with the account: " + error.message());
  }
  AfterCloseStep(CloseStep::kAccountFiled);
  const std::filesystem::path receipt = data.Resolve("RECEIPT\\" + std::to_string(bookings.receipt_number) + ".txt");
  if (!files::EnsureDirectory(receipt.parent_path(), &error) || !files::WriteFileAtomically(receipt, text, &error)) {
    MsgBox("The copy of the bill could not be written: " + error.message());
  }
  AfterCloseStep(CloseStep::kReceiptCopied);
  return KeepBillAsLastSale(text);
}

// The whole bill lands as SALE.OLD before SALE.NEW goes, so no start ever
// finds it half closed.
bool Form1::KeepBillAsLastSale(const std::string& bill) {
  const files::DataDirectory& data = till().data;
  const std::filesystem::path sale_old = data.Resolve("SALE.OLD");
  std::error_code error;
  if (files::WriteFileAtomically(sale_old, bill, &error)) {
    AfterCloseStep(CloseStep::kSaleOldWritten);
    std::filesystem::remove(SaleNewPath(data), error);
  }
  if (!error) error = files::SyncFolder(sale_old.parent_path());
  if (error) {
    MsgBox("The bill could not be kept as the last sale: " + error.message());
    return false;
  }
  AfterCloseStep(CloseStep::kRenamed);
  return true;
}

std::optional<std::string> Form1::FileAccountSale(const AccountBooking& account, const std::vector<SaleRecord>& sale,
                                                  bool completing) {
  const files::DataDirectory& data = till().data;
  // A settlement completed again whose file was already retired.
  if (completing && account.freed && JournalEndsWith(TabOldPath(data, account.account), JournalText(sale))) {
    return RetireTabFile(data, account.account);
  }
  std::vector<SaleRecord> lines;
  if (account.freed) lines = ReadTabBill(data, account.account);
  lines.insert(lines.end(), sale.begin(), sale.end());
  if (auto problem = AppendSaleLines(TabNewPath(data, account.account), lines, completing)) return problem;
  if (auto problem = AppendSaleLines(TabJournalPath(data, state().day_code), lines, completing)) return problem;
  if (account.freed) return RetireTabFile(data, account.account);
  return std::nullopt;
}
