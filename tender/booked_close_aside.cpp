#include "tender/booked_close_aside.h"

#include <algorithm>
#include <system_error>

#include "app/form1.h"
#include "app/pending_work_completion.h"
#include "app/sale_recovery.h"
#include "app/till_activity_log.h"
#include "common/awaited_sale_file.h"
#include "common/database_files.h"
#include "common/pending_work.h"
#include "platform/basic/text_compare.h"
#include "platform/db/db_error.h"
#include "platform/files/entry_in_the_way.h"
#include "platform/files/own_files.h"
#include "platform/files/text_file.h"
#include "sale/sale_read_back.h"

namespace {

constexpr std::string_view kSaleOld = "SALE.OLD";
constexpr std::string_view kSaleNew = "SALE.NEW";

std::vector<std::string> TillNames(const ClosedSaleFiles& files) {
  return {files.receipt_copy_name, files.journal_name, std::string(kSaleOld), std::string(kSaleNew)};
}

// The names of the files a set-aside close waits on, in the till's form.
std::vector<std::string> WaitedOn(const SetAsideClose& close) {
  std::vector<std::string> names{std::string(kSaleOld), std::string(kSaleNew)};
  if (!close.receipt_copy_name.empty()) names.push_back(close.receipt_copy_name);
  for (const OwedAppend& append : close.appends) names.push_back(append.path);
  // A settlement's account ends in TAB<n>.OLD: what stands there holds it up too.
  if (close.account_retired != 0) names.push_back(AccountFileName(close.account_retired, "OLD"));
  return names;
}

// A failure of media.mdb's commit named by media.mdb's own name: the one
// connection that holds both files reports veldo.mdb's.
std::string InMediaFile(Till& till, const db::DbError& failed) {
  std::string text = failed.what();
  const std::string connection = till.media().path().filename().string() + ": ";
  if (text.starts_with(connection)) text = std::string(kMediaFileName) + ": " + text.substr(connection.size());
  return text;
}

}  // namespace

std::optional<std::string> KeptWorkWaitingOn(db::Database& media, const ClosedSaleFiles& files) {
  const std::vector<std::string> names = TillNames(files);
  for (const PendingWork& work : ReadPendingWork(media)) {
    for (const std::string& name : names) {
      if (basic::EqualsIgnoringCase(work.path, name)) return name;
    }
  }
  return std::nullopt;
}

std::string TillNameOf(const ClosedSaleFiles& files, const std::filesystem::path& file) {
  if (file == files.receipt_copy) return files.receipt_copy_name;
  if (file == files.journal) return files.journal_name;
  if (file == files.sale_new) return std::string(kSaleNew);
  return std::string(kSaleOld);
}

std::string WhatStandsInTheWay(const ClosedSaleFiles& files, const SaleFilesFailure& failure) {
  const std::optional<std::string> entry = files::EntryInTheWay(failure.file);
  const std::string name = failure.name.empty() ? TillNameOf(files, failure.file) : failure.name;
  return name + ": " + entry.value_or(failure.error);
}

SetAsideClose RecordClosedSaleFiles(db::Database& media, const files::DataDirectory& data, const ClosedSaleFiles& files,
                                    const std::string& sale, std::optional<std::int64_t> journal_place,
                                    const std::vector<OwedLines>& owed, int receipt_number, bool sale_unread) {
  SetAsideClose close{receipt_number, NextSetAsideSequence(ReadPendingWork(media)), sale, files.receipt_copy_name,
                      true, {}};
  const std::string replace(kPendingReplaceFile);
  RecordPendingFileWork(media, data, {0, replace, files.receipt_copy_name, 0, sale});
  const std::string lines = JournalText(ParseSaleFile(sale).records);
  // A journal that took the lines before the failure keeps them once.
  if (!JournalEndsWith(files.journal, lines)) {
    KeepOwedAppend(close, RecordPendingAppend(media, data, files.journal_name, files::SplitLines(lines), journal_place));
  }
  for (const OwedLines& file : owed) {
    std::string text;
    for (const std::string& line : file.lines) text += line + "\r\n";
    if (file.ends_account != 0) {
      // The account's lines go with its end: TAB<n>.OLD takes them after
      // what TAB<n>.NEW holds, then TAB<n>.NEW goes.
      const std::int64_t place = file.place.value_or(NextAppendPlace(media, data, file.path));
      close.account_retired = file.ends_account;
      // Owed to no file of the till's, they wait as kept work of their own.
      if (const std::optional<PendingWork> append = RecordAccountEndAfterLines(media, data, file.ends_account, text)) {
        KeepOwedAppend(close, append);
      } else {
        close.appends.push_back({file.path, place, text});
      }
      continue;
    }
    if (JournalEndsWith(data.Resolve(file.path), text)) continue;
    KeepOwedAppend(close, RecordPendingAppend(media, data, file.path, file.lines, file.place));
  }
  RecordPendingFileWork(media, data, {0, replace, std::string(kSaleOld), 0, sale});
  // Only the file as the close left it goes: never a later sale's.
  RecordPendingWork(media, {0, std::string(kPendingDeleteFile), std::string(kSaleNew),
                            sale_unread ? kRemovalOfAwaitedSaleFile : 0, sale});
  RecordSetAsideMark(media, close);
  return close;
}

bool AboutWaitingCloses(const std::string& problem, const std::vector<SetAsideClose>& closes) {
  for (const SetAsideClose& close : closes) {
    for (const std::string& name : WaitedOn(close)) {
      if (problem.find(" " + name + " ") != std::string::npos) return true;
    }
  }
  return false;
}

std::optional<std::string> Form1::MoveOrSetAsideClosedSale(int receipt_number, bool completing_interrupted,
                                                           const std::string& said, bool& held) {
  return MoveOrSetAsideClosedSale(receipt_number, completing_interrupted, said, held, std::nullopt);
}

std::optional<std::string> Form1::MoveOrSetAsideClosedSale(int receipt_number, bool completing_interrupted,
                                                           const std::string& said, bool& held,
                                                           const std::optional<OwedByClose>& owed,
                                                           const SaleReadBackFile* read_back) {
  held = false;
  const ClosedSaleFiles files = SaleFilesOf(till().data, receipt_number, state().day_code);
  const std::vector<OwedLines> owed_lines = owed ? owed->lines : std::vector<OwedLines>{};
  // Lines the close could not write elsewhere: it is set aside whole.
  if (owed) return SetBookedCloseAside(files, owed->failure, owed_lines, receipt_number, said, held);
  std::optional<std::string> waiting;
  try {
    waiting = KeptWorkWaitingOn(till().media(), files);
  } catch (const db::DbError&) {
    // The set-aside then finds the file as the move does.
  }
  if (waiting) {
    // Moved now, the close would pass an earlier one that waits there.
    const std::filesystem::path file = till().data.Resolve(*waiting);
    const SaleFilesFailure failure{"an earlier close waits", file,
                                   "an earlier close's files wait to be written there", std::nullopt, *waiting};
    return SetBookedCloseAside(files, failure, owed_lines, receipt_number, said, held);
  }
  const std::optional<SaleFilesFailure> failure = CloseSaleFiles(receipt_number, completing_interrupted, read_back);
  if (!failure) return std::nullopt;
  return SetBookedCloseAside(files, *failure, owed_lines, receipt_number, said, held);
}

// A booked close whose SALE.NEW could not be read back, set aside from the
// bytes it read before its rows and the rows it wrote (`read_back.sale`):
// SALE.NEW goes once it holds them again, and never holds the next sale's
// lines meanwhile.
std::optional<std::string> Form1::SetUnreadCloseAside(int receipt_number, const SaleReadBack& read_back,
                                                      const std::optional<OwedByClose>& owed, bool& held) {
  const ClosedSaleFiles files = SaleFilesOf(till().data, receipt_number, state().day_code);
  const std::size_t cause = read_back.in_the_way.find(": ");
  const SaleFilesFailure failure{"SALE.NEW cannot be read back", files.sale_new,
                                 cause == std::string::npos ? read_back.in_the_way
                                                            : read_back.in_the_way.substr(cause + 2),
                                 std::nullopt, std::string(kSaleNew)};
  const std::vector<OwedLines> owed_lines = owed ? owed->lines : std::vector<OwedLines>{};
  return SetBookedCloseAside(files, failure, owed_lines, receipt_number,
                             "The sale is booked, but SALE.NEW cannot be read back", held, read_back.sale);
}

std::optional<std::string> Form1::SetBookedCloseAside(const ClosedSaleFiles& files, const SaleFilesFailure& failure,
                                                      const std::vector<OwedLines>& owed, int receipt_number,
                                                      const std::string& said, bool& held,
                                                      const std::optional<std::string>& read_sale) {
  const std::string number = std::to_string(receipt_number);
  const std::string in_the_way = WhatStandsInTheWay(files, failure);
  const std::string blocked = in_the_way.substr(0, in_the_way.find(": "));
  const std::string told = said + " (" + in_the_way + ").";
  const auto hold = [&](const std::string& why) {
    held = true;
    (void)AppendActivityLog(till(), std::string(kCloseHeldLogText) + number + " (" + in_the_way + "; " + why + ")  ");
    return told + " It could not be set aside either (" + why + "): the till takes no further sale until " +
           blocked + " can be written and the till is started again.";
  };
  std::error_code error;
  const std::optional<std::string> sale = read_sale ? read_sale : files::ReadAll(files.sale_new, &error);
  if (!sale) return hold("SALE.NEW cannot be read: " + error.message());
  std::optional<SetAsideClose> close;
  std::optional<std::string> not_kept;
  try {
    db::Transaction transaction(till().media(), db::TransactionSpan::kOneFile);
    close = RecordClosedSaleFiles(till().media(), till().data, files, *sale, failure.journal_place, owed,
                                  receipt_number, read_sale.has_value());
    // What it owes outlives a put-back of media.mdb: kept first.
    not_kept = WriteSetAsideClose(till().data, *close);
    if (!not_kept) transaction.Commit();
  } catch (const db::DbError& failed) {
    not_kept = InMediaFile(till(), failed);
  }
  if (not_kept) return hold(*not_kept);
  AfterCloseStep(CloseStep::kSetAside);
  const bool unread = read_sale.has_value();
  // Its file awaited is marked before its removal can find nothing there.
  if (unread && !KeepSaleFileAwaited(till().data, *sale)) {
    (void)AppendActivityLog(till(), "SALE.NEW AWAITED WITHOUT ITS MARK  ");
  }
  // A removal refused once (a passing fault) is tried again before the
  // counter stops on it.
  if (!DoSetAsideWork(files, unread) && !DoSetAsideWork(files, unread)) {
    held = true;
    (void)AppendActivityLog(till(), std::string(kCloseHeldLogText) + number + " (SALE.NEW could not be removed)  ");
    return told + " Receipt " + number + " is set aside, but SALE.NEW could not be removed: the till takes no " +
           "further sale until it is started again.";
  }
  (void)AppendActivityLog(till(), std::string(kCloseSetAsideLogText) + number + " (" + in_the_way + ")  ");
  (void)PrintRecordedKitchenOrders();
  if (unread) {
    sale_removal_left_ = files::OwnEntryAt(files.sale_new) != files::OwnEntry::kNone;
    unread_key_set_aside_ = true;
    return told + " Receipt " + number + " is set aside: its files are written from the lines the till wrote, " +
           "and the till removes SALE.NEW once it holds exactly those lines again. " +
           "The next sale starts a file of its own.";
  }
  return told + " Receipt " + number + " is set aside: its files are written, once, when " + blocked +
         " can be written. The next sale starts a file of its own.";
}

// The set-aside's work done now as far as the files take it; false when
// SALE.NEW is still there, or, for a close that could not read it back
// (`sale_unread`), when a file stands there: what else stands there takes
// no sale's line, and its removal waits.
bool Form1::DoSetAsideWork(const ClosedSaleFiles& files, bool sale_unread) {
  const auto after_work = [&](const PendingWork& work) {
    if (work.path == files.receipt_copy_name) AfterCloseStep(CloseStep::kReceiptCopied);
    if (work.path == files.journal_name) AfterCloseStep(CloseStep::kJournalWritten);
    if (work.path == kSaleOld) AfterCloseStep(CloseStep::kSaleOldWritten);
    if (work.path == kSaleNew) AfterCloseStep(CloseStep::kRenamed);
  };
  std::vector<std::string> problems = FinishPendingWork(till(), after_work, PendingPrintouts::kLeave);
  if (sale_unread) std::erase_if(problems, AboutSaleFileRemoval);
  TellOfWorkNotWaitingOnCloses(problems);
  const files::OwnEntry left = files::OwnEntryAt(files.sale_new);
  return left == files::OwnEntry::kNone || (sale_unread && left != files::OwnEntry::kFile);
}

void Form1::FinishSaleFileRemovalLeft() {
  if (!sale_removal_left_) return;
  std::vector<std::string> problems = FinishPendingWork(till(), {}, PendingPrintouts::kLeave);
  std::erase_if(problems, AboutSaleFileRemoval);
  TellOfWorkNotWaitingOnCloses(problems);
  try {
    const std::vector<PendingWork> waiting = ReadPendingWork(till().media());
    sale_removal_left_ = std::any_of(waiting.begin(), waiting.end(), [](const PendingWork& work) {
      return work.kind == kPendingDeleteFile && basic::EqualsIgnoringCase(work.path, kSaleNew);
    });
  } catch (const db::DbError&) {
    // Looked at again at the next sale.
  }
}

// What kept work could not do, told at the counter, but for the files
// closes set aside wait on: the clerk was told of each when it was set aside.
void Form1::TellOfWorkNotWaitingOnCloses(const std::vector<std::string>& problems) {
  if (problems.empty()) return;
  std::vector<SetAsideClose> closes;
  try {
    closes = MarkedSetAsideCloses(till().data, ReadPendingWork(till().media()));
  } catch (const db::DbError&) {
    // None known: each problem is told.
  }
  for (const std::string& problem : problems) {
    if (!AboutWaitingCloses(problem, closes)) MsgBox(problem);
  }
}

// The start's check of ASIDE against media.mdb. A record that cannot be
// used is kept aside under a name of its own and told of, once; nothing is
// written from it. What a usable one still owes is recorded again where
// media.mdb keeps none of it (put back from a copy taken before the close
// was set aside): the work finds done what is done. A record whose close
// is still in SALE.NEW, or whose files already hold all it owes (a
// set-aside cut short before its commit, the close then finished whole),
// is no work to record again. A close media.mdb keeps work of gets its mark
// back where it lacks one (an older build's). A key's record media.mdb
// keeps neither work nor mark of lost its commit with the put-back: what
// the key counts is booked again with the work still owed, as a close cut
// short is; one whose lines stand already was finished before the
// put-back, whose totals then hold it no more than any other key's. Of
// like records (two NO SALEs) only the last can be SALE.NEW's own, which
// the start files from there.
void Form1::RecordWorkOfSetAsideCloses() {
  ForgetMarksWithoutRecords();
  const std::vector<FoundSetAsideRecord> records = ReadSetAsideRecords(till().data);
  if (records.empty()) return;
  const std::optional<std::string> open_sale = files::ReadAll(till().data.Resolve(kSaleNew));
  const FoundSetAsideRecord* open_sales_record = nullptr;
  for (const FoundSetAsideRecord& record : records) {
    if (record.close && open_sale && *open_sale == record.close->sale) open_sales_record = &record;
  }
  std::vector<std::string> recorded;
  std::vector<const FoundSetAsideRecord*> settled;
  try {
    const std::vector<PendingWork> waiting = ReadPendingWork(till().media());
    db::Transaction transaction(till().media(), db::TransactionSpan::kOneFile);
    bool changed = false;
    for (const FoundSetAsideRecord& record : records) {
      if (!record.close) continue;
      const SetAsideClose& close = *record.close;
      if (KeepsWorkOf(waiting, close)) {
        if (!KeepsMarkOf(waiting, close)) {
          RecordSetAsideMark(till().media(), close);
          changed = true;
        }
        continue;
      }
      if (KeepsMarkOf(waiting, close) || &record == open_sales_record) continue;
      if (OwedWorkFoundDone(till().data, close)) {
        settled.push_back(&record);
        continue;
      }
      RecordSetAsideWorkAgain(till().media(), till().data, close);
      if (close.filed_key) BookFiledKeyAgain(close);
      recorded.push_back((close.filed_key ? "a key's lines" : "receipt " + std::to_string(close.receipt_number)) +
                         ", set aside; it was recorded again from " + SetAsideRecordName(close));
      changed = true;
    }
    if (changed) transaction.Commit();
  } catch (const db::DbError& error) {
    (void)AppendActivityLog(till(), std::string("Start-up: the work of the closes set aside could not be recorded "
                                                "again: ") + InMediaFile(till(), error) + "  ");
    return;
  }
  for (const FoundSetAsideRecord* record : settled) (void)files::RemoveOwnFile(record->file);
  // Closes whose work went before their records could (a run stopped between).
  try {
    ForgetSettledCloses(till().media(), till().data, ReadPendingWork(till().media()));
  } catch (const db::DbError&) {
    // Found settled at a later look.
  }
  for (const std::string& what : recorded) {
    (void)AppendActivityLog(till(), "Start-up: media.mdb kept no work of " + what + "  ");
  }
  for (const FoundSetAsideRecord& record : records) {
    if (!record.close) TellOfRefusedRecord(record);
  }
}

// A run stopped after a record went and before its mark did leaves the
// mark alone: dropped here, so its receipt number is free again.
void Form1::ForgetMarksWithoutRecords() {
  std::vector<std::string> dropped;
  try {
    dropped = DropMarksWithoutRecords(till().media(), till().data);
  } catch (const db::DbError& error) {
    (void)AppendActivityLog(till(), "Start-up: the marks of closes set aside could not be checked: " +
                                        InMediaFile(till(), error) + "  ");
    return;
  }
  for (const std::string& name : dropped) {
    (void)AppendActivityLog(till(), "Start-up: media.mdb marked a close set aside in " + name +
                                        ", which is gone; the mark is dropped  ");
  }
}

// A record that cannot be used, kept aside and told of once.
void Form1::TellOfRefusedRecord(const FoundSetAsideRecord& record) {
  const std::optional<std::string> kept = KeepRefusedRecordAside(record, SetAsideStamp(till().clock.Now()));
  (void)AppendActivityLog(till(), std::string(kRefusedRecordLogText) + record.name + " (" + record.refusal + ")" +
                                      (kept ? ", KEPT AS " + *kept : "") + "  ");
  MsgBox(record.name + " is no record of a close set aside that the till can finish: " + record.refusal +
         ". Nothing is written from it" + (kept ? "; it is kept as " + *kept + "." : "."));
}
