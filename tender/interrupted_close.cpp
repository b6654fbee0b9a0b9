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

namespace {

constexpr std::string_view kCompletedLogText = "Unfinished close of receipt ";

// "5/3/26", as the cash close writes the day.
std::optional<basic::Date> ShortDayMonthYear(std::string_view text) {
  const std::vector<std::string_view> date = basic::Split(text, '/');
  if (date.size() != 3 || date[2].size() != 2) return std::nullopt;
  const int day = static_cast<int>(basic::Val(date[0]));
  const int month = static_cast<int>(basic::Val(date[1]));
  const int year = 2000 + static_cast<int>(basic::Val(date[2]));
  if (day < 1 || day > 31 || month < 1 || month > 12) return std::nullopt;
  return basic::DateSerial(year, month, day);
}

// The day of the sign-off line "#001  ANNA  5/3/26  14:32:05" (d/m/yy, as
// the cash close writes it, or the short date form of the other closes),
// whose journal the sale belongs in; nothing when it cannot be read.
std::optional<basic::Date> SignOffDate(const std::vector<SaleRecord>& records) {
  for (std::size_t i = records.size(); i-- > 0;) {
    const std::string& text = records[i].description;
    if (!text.starts_with("#")) continue;
    std::vector<std::string_view> words;
    for (std::string_view word : basic::Split(text, ' ')) {
      if (!word.empty()) words.push_back(word);
    }
    if (words.size() < 3) return std::nullopt;
    const std::string_view date = words[words.size() - 2];
    if (const std::optional<basic::Date> day = ShortDayMonthYear(date)) return day;
    return basic::ParseDateText(date);
  }
  return std::nullopt;
}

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
