// Which write-ahead log or rollback journal is a database file's own. A
// copy put back over the file by hand (while no program has it open) finds
// beside it the log a killed run left: replayed over the copy, it would
// bring back the run's work, or damage pages it was never written against.
//
// So the file carries a mark in its header (its application id) and keeps
// it beside it too ("<file>-mark"), renewed whenever the file is opened for
// a run and after a copy taken through SQLite's backup interface; a plain
// copy of the file is given a mark of its own (copy_mark.h): a copy never
// holds the mark its file goes on under. Before a log is read the file's mark, read from the
// file's own bytes, is compared with the marks kept beside it: a log beside
// a file whose mark is not among them is not the file's, and is set aside.
// A renewal keeps the old mark beside the new one until the new one is in
// the file itself, so a kill at any moment leaves the file's own log its own.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace db {

class Connection;

// What was set aside: the log's name and the name it has now.
struct LogSetAside {
  std::filesystem::path log;
  std::filesystem::path now;
  // It had a second name: its bytes were copied into a file of its own
  // under its name (`now` is `log`), the other name's file left as it was.
  bool second_name = false;
};

// Before the file is opened: a write-ahead log (with its index) or rollback
// journal beside `file` that has a second name (a file elsewhere, which
// SQLite would write into) is copied into a file of its own under its name;
// one that is not the file's own is renamed aside, never read,
// and the marks kept beside the file are made to name it as it stands, so
// the log written after this open is its own. Nothing is touched when no
// marks are kept beside the file (files of a version before the marks) or
// its header cannot be read (the open tells).
std::vector<LogSetAside> SetAsideLogsNotOf(const std::filesystem::path& file);

// A new mark in the file `schema` of `connection` (its file `file`) and
// beside it, outside any transaction. Throws DbError; a failure leaves the
// file's log its own.
void RenewLogMark(Connection& connection, const std::string& schema, const std::filesystem::path& file);

}  // namespace db
