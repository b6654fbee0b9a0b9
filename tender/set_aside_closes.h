// What a close set aside still owes to its files, kept in a file of its own
// in the data directory's ASIDE folder (ASIDE\<receipt number>.txt) beside
// the kept work that media.mdb records for it. Putting media.mdb back from a
// copy takes those records with it, never this file: the start records the
// work again from it (the work finds done what is done), and no later close
// takes a number a waiting close holds. The file goes once media.mdb keeps
// no work of its close.
//
// media.mdb also keeps a mark of each close set aside (kPendingCloseSetAside,
// its record's name), committed with its work: a close knows from media.mdb
// alone whether any close waits and which numbers they hold, and reads a
// record only then. The start's check (Form1::RecordWorkOfSetAsideCloses)
// puts a mark back where a put-back of media.mdb lost it.
//
// A record names only what its own close owes: its receipt copy
// RECEIPT\<n>.txt, SALE.OLD, and lines for the day's journal, the paid-out
// file and the account's files (and the account's end after its lines). One
// that names anything else, or cannot be read, is refused: nothing is
// written from it.
//
// A key that files a whole sale without a receipt (a NO SALE, a cancelled
// sale) keeps its record the same way, named by its sequence
// (ASIDE\K<sequence>.txt), from before the commit that books it until its
// work is done: its one journal line is like every other NO SALE's, so
// nothing but the record tells a start after a put-back of media.mdb that
// the line is still owed. Such a record names only its own lines in the
// day's journal and, for a NO SALE, SALE.OLD.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/pending_work.h"
#include "platform/db/database.h"
#include "platform/files/data_directory.h"

// Lines owed to a file at a fixed place (the file's length before them).
struct OwedAppend {
  std::string path;  // the till's form, "JNL\5032026.TXT"
  std::int64_t place = 0;
  std::string content;  // the bytes that go there
  // The kept append's mark (PendingWork::before): kAppendWithoutFile when it
  // was recorded while no file of the till's stood at the name, "@" and its
  // place once placed after the file that came back; empty for lines owed
  // at `place` itself, and in a record an earlier build wrote.
  std::string mark = {};
};

struct SetAsideClose {
  int receipt_number = 0;
  // The order closes were set aside in: their lines keep it in shared files.
  std::int64_t sequence = 0;
  std::string sale;                // the closed SALE.NEW's bytes
  std::string receipt_copy_name;   // "RECEIPT\42.txt"; empty when written
  bool sale_old_owed = false;      // SALE.OLD still to be replaced by the sale
  std::vector<OwedAppend> appends;
  // A settled account whose files end after its lines (TAB<n>.NEW becomes
  // TAB<n>.OLD, its bill goes); 0 when none, or done.
  int account_retired = 0;
  // A NO SALE's or a cancelled sale's: no receipt (receipt_number 0).
  bool filed_key = false;
};

// An account's file, "TAB\TAB3.NEW", in the till's form of paths.
std::string AccountFileName(int account, std::string_view extension);

// The record's file, in the till's form of paths.
std::string SetAsideCloseName(int receipt_number);
std::string SetAsideRecordName(const SetAsideClose& close);

// The sequence the next record of a key takes: past every mark `waiting`
// holds and every record ASIDE holds, so no record a put-back of media.mdb
// lost the mark of is written over.
std::int64_t NextFiledKeySequence(const files::DataDirectory& data, const std::vector<PendingWork>& waiting);

// The most a record may hold: a close of thousands of lines is a few
// megabytes. A larger one is written by no till and read by none.
inline constexpr std::uintmax_t kMostSetAsideRecordBytes = 16u << 20;

// Writes the record whole, flushed, before the kept work it mirrors is
// committed. The reason when it could not be written.
std::optional<std::string> WriteSetAsideClose(const files::DataDirectory& data, const SetAsideClose& close);

// The append recorded (`append`, when any), as the record keeps what it
// owes: with its mark when it was recorded against no file of the till's.
void KeepOwedAppend(SetAsideClose& close, const std::optional<PendingWork>& append);

// Inside media.mdb's transaction: the mark that `close` waits.
void RecordSetAsideMark(db::Database& media, const SetAsideClose& close);

// Of media.mdb's kept work `waiting`: the receipt numbers closes set aside
// hold, and the sequence the next close set aside takes.
std::set<int> WaitingReceiptNumbers(const std::vector<PendingWork>& waiting);
std::int64_t NextSetAsideSequence(const std::vector<PendingWork>& waiting);

// The records `waiting` marks that can be used, in the order set aside.
std::vector<SetAsideClose> MarkedSetAsideCloses(const files::DataDirectory& data,
                                                const std::vector<PendingWork>& waiting);

// A record found in ASIDE at the start: its close, or why it is refused.
struct FoundSetAsideRecord {
  std::string name;  // the till's form, "ASIDE\42.txt"
  std::filesystem::path file;
  std::optional<SetAsideClose> close;
  std::string refusal;  // "it names media.mdb, which is no file of its close"
};

// Every entry of ASIDE named as a record is (<number>.txt), in the order
// set aside, refused ones last.
std::vector<FoundSetAsideRecord> ReadSetAsideRecords(const files::DataDirectory& data);

// A refused record renamed beside itself (<name>.<stamp>), so it is read no
// more and the owner can still read it. Its new name in the till's form, or
// nothing when it could not be renamed.
std::optional<std::string> KeepRefusedRecordAside(const FoundSetAsideRecord& record, const std::string& stamp);

// Whether any of `waiting` is work of `close`, and whether it holds its mark.
bool KeepsWorkOf(const std::vector<PendingWork>& waiting, const SetAsideClose& close);
bool KeepsMarkOf(const std::vector<PendingWork>& waiting, const SetAsideClose& close);

// Whether the files already hold all `close` owes (a set-aside cut short
// before its commit, then finished as a close): nothing to record again.
bool OwedWorkFoundDone(const files::DataDirectory& data, const SetAsideClose& close);

// Inside media.mdb's transaction: the work of `close` recorded again, as the
// set-aside recorded it (after media.mdb was put back from a copy).
void RecordSetAsideWorkAgain(db::Database& media, const files::DataDirectory& data, const SetAsideClose& close);

// Inside media.mdb's transaction: a settled account's end after its lines
// (`lines`, owed to TAB<n>.NEW at `place`): TAB<n>.OLD takes TAB<n>.NEW's
// lines with them, then TAB<n>.NEW and the bill go; ended already, only the
// bill's deletion, when the bill is still there. While TAB<n>.NEW is no file
// of the till's (a folder, a link, a pipe), the lines are owed to the file
// that comes back and the end waits behind them: that append, as recorded.
std::optional<PendingWork> RecordAccountEndAfterLines(db::Database& media, const files::DataDirectory& data,
                                                      int account, const std::string& lines);

// The marks whose record is gone from ASIDE (a run stopped between the
// record's removal and its mark's), dropped in a commit of their own: a mark
// alone owes nothing, and would hold its receipt number for good. The
// records' names, for the log. Throws db::DbError.
std::vector<std::string> DropMarksWithoutRecords(db::Database& media, const files::DataDirectory& data);

// Removes the records of closes whose work media.mdb no longer keeps
// (`waiting`: all it keeps now), with their marks, and cuts the others down
// to what still waits, at the counter and at the start alike. Logged
// nowhere: a record left is found done at the next look. Reads no folder.
void ForgetSettledCloses(db::Database& media, const files::DataDirectory& data,
                         const std::vector<PendingWork>& waiting);
// The same after kept work was done (`before`: what media.mdb kept then),
// only where some of it went.
void ForgetSettledCloses(db::Database& media, const files::DataDirectory& data, const std::vector<PendingWork>& before,
                         const std::vector<PendingWork>& waiting);
