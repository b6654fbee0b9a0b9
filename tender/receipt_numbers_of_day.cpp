// The receipt number a close takes: the next in turn that the day journal,
// a close set aside or a receipt copy of the day does not hold yet. The
// start carries media row 1's counter past those numbers and logs it, so
// the counter says what the next receipt is.
#include <set>
#include <string>

#include "app/form1.h"
#include "app/till_activity_log.h"
#include "common/day_codes.h"
#include "common/day_journal.h"
#include "common/pending_work.h"
#include "platform/basic/format.h"
#include "platform/db/db_error.h"
#include "platform/files/file_date.h"
#include "tender/closing_bookings.h"
#include "tender/sale_files.h"
#include "tender/set_aside_closes.h"

namespace {

std::string ReceiptText(int number) { return basic::Format(number, "00000"); }

}  // namespace

// The journal is today's, the one the receipt goes into: the sale state's
// day is the last sale's, which may be yesterday's for the first sale after
// midnight. Numbers held by closes set aside (their journal lines still
// waiting) and by the day's receipt copies are passed over too, so no
// receipt copy is ever replaced; a copy of an earlier day is, as a number
// starts again each day.
int Form1::NextReceiptNumberOfDay(int stored) {
  const basic::Date now = till().clock.Now();
  const std::string today = JournalDayCode(now);
  std::set<int> held = till().journal_receipts.Of(*till().data.Folder(), DayJournalPath(till().data, now));
  try {
    held.merge(WaitingReceiptNumbers(ReadPendingWork(till().media())));
  } catch (const db::DbError&) {
    // The close's own commit then fails on media.mdb as well.
  }
  for (;;) {
    const int next = NextReceiptNumber(stored, held);
    const std::filesystem::path copy = SaleFilesOf(till().data, next, today).receipt_copy;
    if (held.contains(next) || !files::WrittenOn(*till().data.Folder(), copy, now)) {
      return next;
    }
    held.insert(next);
  }
}

// Whether the day's journal itself holds every number from `first` to
// `last` in turn: a bill's copy or a close set aside holds some otherwise,
// and the log says so rather than send the owner looking in the journal.
bool Form1::JournalHoldsReceipts(int first, int last) {
  const basic::Date now = till().clock.Now();
  const std::set<int>& journal = till().journal_receipts.Of(*till().data.Folder(), DayJournalPath(till().data, now));
  for (int number = first;; number = NextReceiptNumber(StoredReceiptNumber(number), {})) {
    if (!journal.contains(number)) return false;
    if (number == last) return true;
  }
}

void Form1::CarryReceiptNumberPastJournal() {
  try {
    db::Recordset media = till().media().OpenRecordset("media");
    if (media.Eof()) return;
    const int stored = static_cast<int>(media.Field("receipt_number").ToLong());
    const int in_turn = NextReceiptNumber(stored, {});
    const int next = NextReceiptNumberOfDay(stored);
    if (next == in_turn) return;
    const int last_held = PreviousReceiptNumber(next);
    const int carried_to = StoredReceiptNumber(last_held);
    media.Edit();
    media.SetField("receipt_number", static_cast<std::int32_t>(carried_to));
    media.Update();
    const std::string holders = JournalHoldsReceipts(in_turn, last_held)
                                    ? "the day's journal holds"
                                    : "the day's journal, its receipt copies or closes set aside hold";
    (void)AppendActivityLog(till(), "Start-up: " + holders + " receipts " + ReceiptText(in_turn) + " to " +
                                        ReceiptText(last_held) +
                                        " already; the receipt number was carried past them, the next receipt is " +
                                        ReceiptText(next) + "  ");
  } catch (const db::DbError& error) {
    (void)AppendActivityLog(till(), std::string("Start-up: the receipt number could not be carried past the day's "
                                                "journal: ") + error.what() + "  ");
  }
}
