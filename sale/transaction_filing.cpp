// Booking and filing a cancelled sale or a NO SALE (sale/filed_transaction.h),
// at its key and, for one a kill cut short, at the next start.
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/pending_work_completion.h"
#include "app/till_activity_log.h"
#include "common/awaited_sale_file.h"
#include "common/day_codes.h"
#include "common/pending_work.h"
#include "platform/basic/errors.h"
#include "platform/basic/rounding.h"
#include "platform/db/db_error.h"
#include "platform/files/own_files.h"
#include "platform/files/text_file.h"
#include "sale/filed_transaction.h"
#include "sale/sale_read_back.h"
#include "tender/day_journal_lines.h"
#include "tender/open_sale_bookings.h"
#include "tender/sale_close.h"
#include "tender/set_aside_closes.h"
#include "tender/taken_back_totals.h"

namespace {

void CountNoSale(db::Database& media) {
  db::Recordset row = media.OpenRecordset("media");
  row.Edit();
  row.SetField("NoSaleCount", basic::Variant(static_cast<std::int32_t>(row.Field("NoSaleCount").ToLong() + 1)));
  row.Update();
}

// The sequence of the record of the transaction in SALE.NEW (`sale`): at a
// start, that of a record its key wrote before a commit that never came,
// or that a put-back of media.mdb lost (the last record of those bytes that
// media.mdb keeps no mark of), so it is written over, not doubled; else the
// next free one.
std::int64_t FiledKeySequence(const files::DataDirectory& data, const std::string& sale, bool found_at_start,
                              const std::vector<PendingWork>& waiting) {
  if (found_at_start) {
    std::optional<std::int64_t> left;
    for (const FoundSetAsideRecord& record : ReadSetAsideRecords(data)) {
      if (record.close && record.close->filed_key && record.close->sale == sale && !KeepsMarkOf(waiting, *record.close)) {
        left = record.close->sequence;
      }
    }
    if (left) return *left;
  }
  return NextFiledKeySequence(data, waiting);
}

// Whether the record of the NO SALE `sale` with `sequence` finds its line
// written where it recorded it: a NO SALE set aside as SALE.NEW could not
// be read back wrote its line while SALE.NEW stayed, and a put-back of
// media.mdb then lost only its count.
bool LineOfRecordWritten(const files::DataDirectory& data, const std::string& sale, std::int64_t sequence) {
  for (const FoundSetAsideRecord& record : ReadSetAsideRecords(data)) {
    if (record.close && record.close->filed_key && record.close->sequence == sequence && record.close->sale == sale) {
      return !record.close->appends.empty() && OwedWorkFoundDone(data, *record.close);
    }
  }
  return false;
}

}  // namespace

// One commit: what the transaction books, and the work that files it,
// whose record is written first. The reason when it could not be booked;
// nothing is booked then, and the record goes again.
std::optional<std::string> Form1::BookFiledTransaction(FiledTransaction kind, const std::string& sale,
                                                       const std::string& day_code, bool found_at_start,
                                                       bool sale_unread) {
  db::Database& media = till().media();
  std::optional<SetAsideClose> kept;
  const auto not_booked = [&](std::string reason) {
    if (kept) (void)files::RemoveOwnFile(till().data.Resolve(SetAsideRecordName(*kept)));
    return std::optional<std::string>(std::move(reason));
  };
  try {
    const std::vector<SaleRecord> records = ParseSaleFile(sale).records;
    // The voids and refunds as the sale's lines count them, at the key as at a start.
    const SaleFigures figures =
        kind == FiledTransaction::kCancelled ? ReadSaleSoFar(records, SaleLineRulesOfTill()) : SaleFigures{};
    db::Transaction transaction(media, db::TransactionSpan::kOneFile);
    if (kind == FiledTransaction::kNoSale) {
      CountNoSale(media);
    } else {
      TakeBackSaleTotals(media, figures);
    }
    ClearRowsBooked(media);
    const std::optional<SetAsideClose> record = RecordFilingWork(kind, sale, records, day_code, found_at_start, sale_unread);
    if (record) KeepFilingRecord(*record, kept);
    AfterCloseStep(CloseStep::kBookingsWritten);
    transaction.Commit();
  } catch (const db::DbError& error) {
    return not_booked(error.what());
  } catch (const basic::OverflowError&) {
    return not_booked("a total is full");
  }
  AfterCloseStep(CloseStep::kCommitted);
  return std::nullopt;
}

// Inside the commit: a NO SALE replaces SALE.OLD; the lines go to the day
// journal (FiledJournalLines); SALE.NEW goes only as the key left it,
// never a later sale's. A start that finds SALE.NEW without the commit (a
// kill before it, or media.mdb put back from a copy taken before it) files
// it again, so its lines must not stand in the journal twice: a
// cancellation's lines name it (its sign-off with the time), and a journal
// ending with them gets them not again; a NO SALE's one line is like any
// other NO SALE's (two are two lines), so its SALE.NEW goes before its line
// is written, and no kill leaves both. What it owes the journal and
// SALE.OLD: the record that keeps it across a put-back of media.mdb once
// SALE.NEW is gone; nothing when it owes none.
std::optional<SetAsideClose> Form1::RecordFilingWork(FiledTransaction kind, const std::string& sale,
                                                     const std::vector<SaleRecord>& records,
                                                     const std::string& day_code, bool found_at_start,
                                                     bool sale_unread) {
  db::Database& media = till().media();
  const std::int64_t sequence = FiledKeySequence(till().data, sale, found_at_start, ReadPendingWork(media));
  SetAsideClose owed{0, sequence, sale, "", false, {}, 0, true};
  // Its file awaited, found by a start after a put-back lost the key's
  // commit, is removed as the key would have: its mark goes with it.
  const bool awaited = sale_unread || (found_at_start && SaleFileAwaited(till().data, sale));
  const PendingWork sale_new_removal{0, std::string(kPendingDeleteFile), "SALE.NEW",
                                     awaited ? kRemovalOfAwaitedSaleFile : 0, sale};
  const std::vector<std::string> lines = FiledJournalLines(kind, records);
  if (kind == FiledTransaction::kNoSale) {
    RecordPendingFileWork(media, till().data, {0, std::string(kPendingReplaceFile), "SALE.OLD", 0, sale});
    owed.sale_old_owed = true;
    RecordPendingWork(media, sale_new_removal);
    if (!found_at_start || !LineOfRecordWritten(till().data, sale, sequence)) {
      KeepOwedAppend(owed, RecordDayJournalLines(media, till().data, day_code, lines));
    }
  } else {
    if (!found_at_start || !FileEndsWithUnrecordedLines(media, till().data, DayJournalName(day_code), lines)) {
      KeepOwedAppend(owed, RecordDayJournalLines(media, till().data, day_code, lines));
    }
    RecordPendingWork(media, sale_new_removal);
  }
  if (owed.appends.empty() && !owed.sale_old_owed) return std::nullopt;
  return owed;
}

// Inside the commit: the record written before it, so its lines outlive a
// put-back of media.mdb, and its mark. Where it cannot be written the key
// is filed all the same, as before there were records (only a put-back
// then loses its lines); the log names what stood in the way.
void Form1::KeepFilingRecord(const SetAsideClose& record, std::optional<SetAsideClose>& kept) {
  if (const std::optional<std::string> not_kept = WriteSetAsideClose(till().data, record)) {
    (void)AppendActivityLog(till(), "FILED WITHOUT ITS RECORD (" + *not_kept + ")  ");
    return;
  }
  kept = record;
  RecordSetAsideMark(till().media(), record);
}

// Inside the start's commit that records again the work of a key's record
// whose commit media.mdb lost (put back from a copy taken before it): what
// the key counts, once with its lines. A NO SALE is counted; a cancelled
// sale takes back only what its own VOIDs and REFUNDs booked, which such a
// copy may hold or not, so its totals stay as the copy has them.
void Form1::BookFiledKeyAgain(const SetAsideClose& record) {
  if (FiledTransactionOf(ParseSaleFile(record.sale).records) == FiledTransaction::kNoSale) CountNoSale(till().media());
}

// The recorded work done as far as the files take it, what waits told of
// once. False when the sale's file is still there: the till then ends, and
// the next start files it, since no later line may go into it. A key that
// could not read SALE.NEW back waits on no file of the till's there: its
// removal is kept until SALE.NEW holds its lines again, and the till goes
// on; its file awaited is marked before that removal can find nothing.
bool Form1::DoFilingWork(const std::string& done, const SaleReadBack& read_back) {
  const std::string set_aside_in_the_way = read_back.set_aside ? read_back.in_the_way : "";
  if (read_back.set_aside && !KeepSaleFileAwaited(till().data, *read_back.sale)) {
    (void)AppendActivityLog(till(), "SALE.NEW AWAITED WITHOUT ITS MARK  ");
  }
  std::vector<std::string> problems = FinishPendingWork(till(), {}, PendingPrintouts::kLeave);
  open_sale_.Forget();
  const files::OwnEntry left = files::OwnEntryAt(SaleNewPath(till().data));
  const bool set_aside = !set_aside_in_the_way.empty() && left != files::OwnEntry::kFile;
  if (left != files::OwnEntry::kNone && !set_aside) {
    FailClose(done + ", but the sale file SALE.NEW could not be removed");
    return false;
  }
  if (set_aside) {
    sale_removal_left_ = left != files::OwnEntry::kNone;
    unread_key_set_aside_ = true;
    // Its removal waiting is what the clerk is told of.
    std::erase_if(problems, AboutSaleFileRemoval);
    std::string told = SetAsideUnreadText(done, set_aside_in_the_way);
    for (const std::string& problem : problems) told += "\n" + problem;
    MsgBox(told);
    return true;
  }
  if (!problems.empty()) {
    std::string told = done + ", but not every file could be written yet:";
    for (const std::string& problem : problems) told += "\n" + problem;
    MsgBox(told);
  }
  return true;
}

// At a start: SALE.NEW holding a cancelled sale or a NO SALE whose commit
// never came is booked and filed now, once, and no sale is open after it.
// False when the lines are an open sale's.
bool Form1::FinishFiledTransaction(const InterruptedSale& sale) {
  const FiledTransaction kind = FiledTransactionOf(sale.records);
  if (kind == FiledTransaction::kNone) return false;
  state().day_code = JournalDayCode(till().clock.Now());
  // As the file stands now: the start may have ended its last line.
  const std::optional<std::string> content = files::ReadAll(SaleNewPath(till().data));
  const std::optional<std::string> problem = content ? BookFiledTransaction(kind, *content, state().day_code, true)
                                                     : std::optional<std::string>("SALE.NEW cannot be read");
  if (problem) {
    // Kept as it is for the next start; no key adds a line to it.
    sale_kept_unread_ = true;
    MsgBox((kind == FiledTransaction::kNoSale ? "A NO SALE" : "A cancelled sale") +
           std::string(" the last run did not finish could not be booked: ") + *problem);
    return true;
  }
  const std::vector<std::string> problems = FinishPendingWork(till(), {}, PendingPrintouts::kLeave);
  for (const std::string& problem : problems) MsgBox(problem);
  if (files::OwnEntryAt(SaleNewPath(till().data)) != files::OwnEntry::kNone) sale_kept_unread_ = true;
  return true;
}
