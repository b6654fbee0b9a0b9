// The marks kept beside a database file (log_marks.h) as a run ends, and
// what else may stand at their name.
//
// A run that ends soundly, its log written back and gone, gives the file a
// mark of its own as it ends, kept closed beside it (without a flush): a log
// found beside a file whose mark is kept closed was written by another run
// (a kept file and its -mark brought back beside the log of a run on a
// copy) and is set aside as one beside a mark not kept. The run's own marks
// stay open beside it: a copy of the file taken during the run, put back
// with its log, reads that log. Any connection about to write the file
// opens the marks again first, on the disk.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace db {

// Before a connection that may write `file` goes on (after
// SetAsideLogsNotOf): marks kept closed beside it are open again, on the
// disk, or else removed, so its own log is read after a crash. Nothing
// when none is closed.
void ReopenMarks(const std::filesystem::path& file);

// After this program's last connection that held `file` alone closed it:
// where no connection has it and no log beside it holds anything, a new
// mark in its header and beside it, kept closed, without a flush.
void CloseMarks(const std::filesystem::path& file);

// The files a connection holds alone: their marks closed (CloseMarks) once
// it is gone. Declared before the connection, so it goes after it.
class MarksClosedAtEnd {
 public:
  MarksClosedAtEnd() = default;
  ~MarksClosedAtEnd();
  MarksClosedAtEnd(const MarksClosedAtEnd&) = delete;
  MarksClosedAtEnd& operator=(const MarksClosedAtEnd&) = delete;

  void Add(const std::filesystem::path& file);
  // Whether `file` was one of them.
  bool Remove(const std::filesystem::path& file);

 private:
  std::vector<std::filesystem::path> files_;
};

// Whether the marks' name beside `file` holds something that is no regular
// file (a folder, a link, a pipe, a device): never opened.
bool MarksNotAFile(const std::filesystem::path& file);
// That, or a file there the till's user may not open (another user's, or
// with every right taken away): left as it is; the run goes on without
// marks (KeepRunMark passes it by), and the till names it in its log with
// MarksLeftAloneNote ("media.mdb-mark: a folder stands at its name; it was
// left as it is, ...", "media.mdb-mark: permission denied; ...").
bool MarksLeftAlone(const std::filesystem::path& file);
std::string MarksLeftAloneNote(const std::filesystem::path& file);

}  // namespace db
