// The files of an account's close. A bill is kept as the last transaction
// (SALE.OLD, with a receipt copy) without being booked, its copies recorded
// with its commit; a save or a settlement also goes to the account's file
// and the tab day journal, a settlement after the bill it paid, and a
// settled account's file is retired. Every step can run again after a
// failure without writing twice.
#include <filesystem>

#include "app/form1.h"
#include "app/pending_work_completion.h"
#include "common/pending_work.h"
#include "platform/db/db_error.h"
#include "platform/files/own_files.h"
#include "platform/files/text_file.h"
#include "tabs/account_bill.h"
#include "tabs/tab_files.h"
#include "tabs/tab_row.h"
#include "tender/open_sale_bookings.h"
#include "tender/sale_close.h"
#include "tender/sale_files.h"

namespace {

// The bill's copies, each a file of the till's replaced whole: with the
// account (a sale closed before the settlement takes SALE.OLD), as the
// receipt copy, and as the last sale; then SALE.NEW goes, so no start finds
// the bill half closed.
struct BillCopy {
  std::string path;
  CloseStep step;  // a test stops the program after it
};

std::vector<BillCopy> BillCopies(int account, int receipt_number) {
  return {{AccountBillFile(account), CloseStep::kAccountFiled},
          {"RECEIPT\\" + std::to_string(receipt_number) + ".txt", CloseStep::kReceiptCopied},
          {"SALE.OLD", CloseStep::kSaleOldWritten}};
}

constexpr std::string_view kOpenSaleFile = "SALE.NEW";

}  // namespace

// The bill's bookings, the account's billed mark (`billed`: a bill was
// printed, not a visit closed as it was opened) and the record of its copies
// commit together; the copies are written after the commit, or, after a
// crash or a failed write, at the next start, so they are never lost and
// the account is never billed without them.
bool Form1::CloseBilledTab(const std::vector<ClosingRow>& rows, const ClosingBookings& bookings, bool billed) {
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
  const std::optional<std::string> open_sale = files::ReadAll(*data.Folder(), SaleNewPath(data), &error);
  if (!open_sale) {
    MsgBox("The sale file SALE.NEW could not be read: " + error.message());
    return false;
  }
  std::string text = *open_sale;
  for (const SaleRecord& record : closing_records) text += FormatSaleRecord(record) + "\r\n";
  const std::vector<BillCopy> copies = BillCopies(bookings.account->account, bookings.receipt_number);
  try {
    db::Transaction transaction(till().media(), db::TransactionSpan::kOneFile);
    BookTakings(till().media(), bookings.media, bookings.clerk_number, bookings.clerk_takings);
    BookAccount(till().media(), *bookings.account);
    if (billed) MarkTabBilled(till().media(), bookings.account->account);
    // The bill ends the sale: its part payments' records go with it.
    ClearRowsBooked(till().media());
    for (const BillCopy& copy : copies) {
      RecordPendingFileWork(till().media(), data, {0, std::string(kPendingReplaceFile), copy.path, 0, text});
    }
    RecordPendingWork(till().media(), {0, std::string(kPendingDeleteFile), std::string(kOpenSaleFile), 0, *open_sale});
    AfterCloseStep(CloseStep::kBookingsWritten);
    transaction.Commit();
  } catch (const db::DbError& failure) {
    MsgBox(std::string("The bill could not be booked: ") + failure.what());
    return false;
  }
  AfterCloseStep(CloseStep::kBooked);
  return WriteBillCopies(bookings.account->account, bookings.receipt_number);
}

// A SALE.NEW left in place would take the next sale's lines on top of the
// billed visit: the till ends instead, and the next start finishes the bill.
bool Form1::WriteBillCopies(int account, int receipt_number) {
  const std::vector<BillCopy> copies = BillCopies(account, receipt_number);
  const auto after_work = [&](const PendingWork& work) {
    if (work.path == kOpenSaleFile) AfterCloseStep(CloseStep::kRenamed);
    for (const BillCopy& copy : copies) {
      if (work.path == copy.path) AfterCloseStep(copy.step);
    }
  };
  for (const std::string& problem : FinishPendingWork(till(), after_work, PendingPrintouts::kLeave)) MsgBox(problem);
  if (files::OwnEntryAt(*till().data.Folder(), SaleNewPath(till().data)) != files::OwnEntry::kNone) {
    FailClose("The bill is booked, but the sale file SALE.NEW could not be removed");
    return false;
  }
  return true;
}

// A settlement files the bill it paid as the bill's commit recorded it, so a
// copy of the bill still waiting to be written is filed all the same; the
// account's end then drops that copy.
std::optional<std::string> Form1::FileAccountSale(const AccountBooking& account, const std::vector<SaleRecord>& sale,
                                                  bool completing) {
  const files::DataDirectory& data = till().data;
  db::Database& media = till().media();
  // A settlement completed again whose file was already retired.
  if (completing && account.freed && JournalEndsWith(TabOldPath(data, account.account), JournalText(sale))) {
    return RetireAccountFiles(media, data, account.account);
  }
  std::vector<SaleRecord> lines;
  try {
    if (account.freed) lines = KeptAccountBill(media, data, account.account);
  } catch (const db::DbError& error) {
    return std::string("cannot read the account's bill: ") + error.what();
  }
  lines.insert(lines.end(), sale.begin(), sale.end());
  // Both files are in TAB: a new one's name is flushed with the other's, once.
  // A close completed at the start flushes it all the same: the run cut short
  // may have made a file whose name never reached the disk.
  bool made = false;
  std::optional<std::string> problem = AppendSaleLines(TabNewPath(data, account.account), lines, completing, made);
  if (!problem) problem = AppendSaleLines(TabJournalPath(data, state().day_code), lines, completing, made);
  const std::optional<std::string> unflushed =
      FlushMadeFiles(TabNewPath(data, account.account).parent_path(), made || completing);
  if (problem) return problem;
  if (unflushed) return unflushed;
  if (account.freed) return RetireAccountFiles(media, data, account.account);
  return std::nullopt;
}
