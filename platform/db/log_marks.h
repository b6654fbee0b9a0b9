// Which write-ahead log or rollback journal is a database file's own. A
// copy put back over the file by hand (while no program has it open) finds
// beside it the log a killed run left: replayed over the copy, it would
// bring back the run's work, or damage pages it was never written against.
//
// So the file carries a mark in its header (its application id) and keeps
// it beside it too ("<file>-mark"), new for each run of the till and after
// a copy taken through SQLite's backup interface; a plain copy of the file
// is given a mark of its own (copy_mark.h): a copy never holds the mark its
// file goes on under. Before a log is read the file's mark, read from the
// file's own bytes, is compared with the marks kept beside it: a log beside
// a file whose mark is not among them is not the file's, and is set aside.
//
// A run's mark is put into the file and beside it before SQLite opens the
// file, while no log holds anything and no connection has the file, and
// reaches the disk before the run's first commit that writes the file (a
// row, a whole table emptied, a definition): until then no log holds
// anything of the run, so a start that finds the mark only half written
// has nothing to tell apart. A run that writes
// nothing flushes nothing for it.
// A run that ends soundly keeps its marks closed (closed_marks.h).
// Where a log already holds something the mark is renewed through SQLite
// instead, keeping the old mark beside the new one until the new one is in
// the file itself, so a kill at any moment leaves the file's own log its own.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace db {

class Connection;

// What was set aside: the log's name and the name it has now, and why.
// `after_sound_end`: the file is the one the till's last run closed
// soundly, its own log written back and gone, so the log was written after
// by something else (another program, killed; a kept file brought back
// beside a run's log). Otherwise the file is not the one whose marks are
// kept beside it: a copy was put back over it.
struct LogSetAside {
  std::filesystem::path log;
  std::filesystem::path now;
  bool after_sound_end = false;
};

// Before the file is opened: a write-ahead log (with its index) or rollback
// journal beside `file` that is not the file's own is renamed aside, never read,
// and the marks kept beside the file are made to name it as it stands, so
// the log written after this open is its own. Nothing is touched when no
// marks are kept beside the file (files of a version before the marks) or
// its header cannot be read (the open tells).
std::vector<LogSetAside> SetAsideLogsNotOf(const std::filesystem::path& file);

// A new mark in the file `schema` of `connection` (its file `file`) and
// beside it, outside any transaction. Throws DbError; a failure leaves the
// file's log its own.
void RenewLogMark(Connection& connection, const std::string& schema, const std::filesystem::path& file);

// A run's new mark, in the file and beside it but not yet on the disk.
struct RunMark {
  std::filesystem::path file;
  bool marks_file_made = false;  // the name beside the file is new: its folder is flushed too
};

// Before SQLite opens `file` (after SetAsideLogsNotOf): a new mark in its
// header and beside it, without a flush. Nothing when a log beside it holds
// something (RenewLogMark then, once open) or the file or its marks cannot
// be written; the marks beside it then name the mark the file holds, or are
// gone.
std::optional<RunMark> PutRunMark(const std::filesystem::path& file);

// Before the run's first commit of the file: the marks kept beside it on the
// disk (the file's own header is flushed by the caller, through SQLite's
// handle of it). Marks gone, or something that is no regular file at their
// name (closed_marks.h), are passed by: the run goes on. Throws DbError when
// they cannot be flushed; the commit then does not go on.
void KeepRunMark(const RunMark& mark);

}  // namespace db
