/*
 * Adds lines to a day's journal file. While pending work waits on that journal, the lines are
 * instead recorded in media.mdb as a pending append behind that work. AppendDayJournalLines
 * chooses between the two and returns either nothing or why it failed. RecordDayJournalLines does
 * the recording inside the caller's own transaction, and SaleRecordLines formats records into
 * journal lines.
 */
#include "tender/day_journal_lines.h"

#include <system_error>

#include "app/pending_work_completion.h"
#include "common/pending_work.h"
#include "platform/db/db_error.h"
#include "platform/files/directories.h"
#include "platform/files/text_file.h"

std::string DayJournalName(const std::string& day_code) { return "JNL\\" + day_code + ".TXT"; }

std::optional<std::string> AppendDayJournalLines(Till& till, const std::string& day_code,
                                                 const std::vector<std::string>& lines) {
  const std::string name = DayJournalName(day_code);
  bool waiting = false;
  try {
    // If the pending work cannot be read, `waiting` stays false and the lines go straight to the
    // file.
    waiting = PendingWorkWaitsOn(till.media(), name);
  } catch (const db::DbError&) {
    // As a close that cannot read the kept work moves its files: straight.
  }
  if (waiting) {
    try {
      // The record is committed in its own one-file transaction before FinishPendingWork runs, so
      // the kept lines outlast a failure while writing them.
      db::Transaction transaction(till.media(), db::TransactionSpan::kOneFile);
      RecordPendingAppend(till.media(), till.data, name, lines, std::nullopt);
      transaction.Commit();
    } catch (const db::DbError& error) {
      return name + ": it could not be kept behind the work waiting for it (" + error.what() + ")";
    }
    // Done now where the way is clear; what still waits was told of when
    // it was set aside, and the start tells of it again.
    (void)FinishPendingWork(till, {}, PendingPrintouts::kLeave);
    return std::nullopt;
  }
  const std::filesystem::path journal = till.data.Resolve(name);
  const std::string file = journal.filename().string();
  std::error_code error;
  // The folder is made first, so an append into a missing JNL folder can still succeed.
  if (!files::EnsureDirectory(journal.parent_path(), &error)) {
    return "cannot make the folder of " + file + ": " + error.message();
  }
  // Error texts name only the file, not its full path.
  if (!files::AppendLines(journal, lines, &error)) return "cannot append to " + file + ": " + error.message();
  return std::nullopt;
}

std::optional<PendingWork> RecordDayJournalLines(db::Database& media, const files::DataDirectory& data,
                                                 const std::string& day_code, const std::vector<std::string>& lines) {
  return RecordPendingAppend(media, data, DayJournalName(day_code), lines, std::nullopt);
}

std::vector<std::string> SaleRecordLines(const std::vector<SaleRecord>& records) {
  std::vector<std::string> lines;
  lines.reserve(records.size());
  for (const SaleRecord& record : records) lines.push_back(FormatSaleRecord(record));
  return lines;
}
