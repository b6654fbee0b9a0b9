// A close that a failure cut short, completed at the next start exactly
// once: each database file's part when the file does not record the sale
// yet (tender/close_record.h), then the file moves, each of which can run
// again; files that cannot be moved set the booked sale aside
// (tender/booked_close_aside.h). Receipts are not printed again; kitchen
// orders print while their record is there. A close the start can neither
// finish nor set aside stays in SALE.NEW, and no key adds a line to it.
#include <string>

#include "app/form1.h"
#include "app/pending_work_completion.h"
#include "app/sale_recovery.h"
#include "app/sale_words.h"
#include "app/till_activity_log.h"
#include "common/day_codes.h"
#include "platform/basic/date.h"
#include "platform/basic/errors.h"
#include "platform/basic/date_format.h"
#include "platform/basic/split.h"
#include "platform/basic/val.h"
#include "platform/db/db_error.h"
#include "sale/sale_file_level.h"
#include "tender/close_posting.h"
#include "tender/close_record.h"
#include "tender/closing_bookings.h"
#include "tender/open_sale_bookings.h"
#include "tender/sale_files.h"
#include "tender/sign_off_date.h"

namespace {

constexpr std::string_view kCompletedLogText = "Unfinished close of receipt ";

}  // namespace

std::vector<TenderWord> Form1::TenderWords() const { return TenderWordsOf(till().data, till().config); }

void Form1::CompleteInterruptedClose(const InterruptedSale& sale) {
  const std::optional<basic::Date> sign_off_day = SignOffDate(sale.records);
  const basic::Date day = sign_off_day ? *sign_off_day : till().clock.Now();
  const SaleWords sale_words(till().data, till().config);
  const ClosingWords words{TenderWords(), sale_words.Text(SaleWord::kTotal), sale_words.Text(SaleWord::kVatIncl),
                           sale_words.Text(SaleWord::kChange)};
  std::optional<ClosingBookings> bookings;
  try {
    bookings = BookingsOfClosedSale(sale.records, words, day, SaleLineRulesOfTill());
  } catch (const db::DbError& error) {
    // Its VAT cannot be worked out: the close waits for the next start.
    MsgBox(std::string("An unfinished sale could not be booked: ") + error.what());
    sale_kept_unread_ = true;
    return;
  }
  state().day_code = JournalDayCode(day);
  if (!bookings) return KeepCloseItCannotBook(sale);
  const std::string number = std::to_string(bookings->receipt_number);
  // A line its file does not take now is set aside with the booked sale.
  std::optional<OwedByClose> owed;
  if (bookings->file_line) owed = WriteClosingFileLine(*bookings->file_line);
  try {
    const CloseKey key = CloseKeyOf(bookings->receipt_number, sale.content);
    CloseParts done = ClosePartsDone(till().veldo(), key);
    // A close that posts no sale has nothing in veldo.mdb to wait for.
    if (!bookings->posts_sale) done.posted = true;
    if (!done.posted || !done.booked) {
      // Posted at the level the sale was held at, as its close would have.
      const bool price2_in_effect = state().price2_in_effect;
      state().price2_in_effect =
          SaleFileHeldAtLevel2(sale_level_, SaleLevelPath(till().data), sale.records, SaleLineRulesOfTill());
      ClosePosting posting;
      try {
        BookCloseParts(*bookings, sale.records, key, done, posting);
      } catch (...) {
        state().price2_in_effect = price2_in_effect;
        throw;
      }
      state().price2_in_effect = price2_in_effect;
      FinishCommittedWork(PendingPrintouts::kPrint);
    }
  } catch (const db::DbError& error) {
    MsgBox(std::string("An unfinished sale could not be booked: ") + error.what());
    sale_kept_unread_ = true;
    return;
  } catch (const basic::OverflowError&) {
    MsgBox("An unfinished sale could not be booked: a total is too large");
    sale_kept_unread_ = true;
    return;
  }
  if (bookings->account) {
    if (std::optional<OwedByClose> account = FileAccountSaleOrOwe(*bookings->account, sale.records, true)) {
      if (account->lines.empty()) {
        MsgBox("The account files of receipt " + number + " could not be written: " + account->failure.reason);
        sale_kept_unread_ = true;
        return;
      }
      owed = std::move(account);
    }
  }
  bool held = false;
  const std::string said = "The files of receipt " + number + " could not be moved";
  if (const auto told = MoveOrSetAsideClosedSale(bookings->receipt_number, true, said, held, owed)) {
    MsgBox(*told);
    sale_kept_unread_ = held;
    return;
  }
  (void)AppendActivityLog(till(), std::string(kCompletedLogText) + number + " completed  ");
}

// A close whose lines name no tender or account this till can book from.
// One the databases record as booked is the till's own: its files are
// moved as any close's, or set aside whole as kept work. One they do not
// record was never booked and cannot be: it goes aside and the clerk is
// told, so no sale leaves the books with only a log line.
void Form1::KeepCloseItCannotBook(const InterruptedSale& sale) {
  const int receipt_number = sale.receipt_number.value_or(0);
  const std::string number = std::to_string(receipt_number);
  bool booked = false;
  try {
    const CloseParts done = ClosePartsDone(till().veldo(), CloseKeyOf(receipt_number, sale.content));
    booked = done.posted || done.booked;
  } catch (const db::DbError& error) {
    MsgBox(std::string("An unfinished sale could not be booked: ") + error.what());
    sale_kept_unread_ = true;
    return;
  }
  if (!booked) {
    std::error_code error;
    const std::optional<std::filesystem::path> aside = SetSaleFileAside(till(), kInterruptedCloseLogText, &error);
    MsgBox("Receipt " + number + " could not be booked: its lines name no tender or account...." +
           (aside ? "it is kept as " + aside->filename().string() : SaleFileNotSetAsideText(till(), error)));
    return;
  }
  bool held = false;
  const std::string said = "The files of receipt " + number + " could not be moved";
  if (const auto told = MoveOrSetAsideClosedSale(receipt_number, true, said, held)) {
    MsgBox(*told);
    sale_kept_unread_ = held;
    return;
  }
  (void)AppendActivityLog(till(), std::string(kCompletedLogText) + number + " completed  ");
}

// Rows of the sale in SALE.NEW whose booking did not commit before the last
// run ended (tender/open_sale_bookings.h) are booked now, each once. A close
// already booked took them with it.
void Form1::BookRowsFoundUnbooked(const InterruptedSale& sale) {
  if (sale.kind == SaleFileKind::kInterruptedClose && sale.receipt_number &&
      ClosePartsDone(till().veldo(), CloseKeyOf(*sale.receipt_number, sale.content)).booked) {
    return;
  }
  if (const auto problem = BookRowsNotBooked(till())) MsgBox(*problem);
}

// No sale open: no record of its rows can belong to the next one. With none
// there nothing is written: an empty commit would cost every start its
// flushes and buy nothing across a crash.
void Form1::ForgetRowsBooked() {
  try {
    if (!AnyRowsBooked(till().media())) return;
    ClearRowsBooked(till().media());
  } catch (const db::DbError&) {
    // Nothing lost: a record only ever matches the exact lines it booked.
  }
}
