#include "platform/db/log_marks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <set>
#include <system_error>

#include "platform/db/closed_marks.h"
#include "platform/db/copy_mark.h"
#include "platform/db/db_error.h"
#include "platform/db/file_beside_connections.h"
#include "platform/db/sqlite_connection.h"
#include "platform/files/entry_in_the_way.h"
#include "platform/files/own_files.h"
#include "platform/files/posix_file.h"
#include "platform/files/text_file.h"

namespace db {
namespace {

namespace fs = std::filesystem;

using Marks = std::set<std::uint32_t>;

constexpr std::size_t kHeaderSize = 100;
constexpr std::size_t kApplicationIdAt = 68;
constexpr char kMagic[] = "SQLite format 3";  // with its NUL, the first 16 bytes
constexpr std::string_view kClosed = " closed";

fs::path Beside(const fs::path& file, const char* suffix) { return fs::path(file.string() + suffix); }
fs::path MarksPath(const fs::path& file) { return Beside(file, "-mark"); }

// The mark in the file's own bytes (not what a log would make of it).
std::optional<std::uint32_t> MarkInFile(const fs::path& file) {
  const std::optional<std::string> header = ReadFileStart(file, kHeaderSize);
  if (!header || std::memcmp(header->data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
  const auto* at = reinterpret_cast<const unsigned char*>(header->data()) + kApplicationIdAt;
  return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
}

// The marks kept beside the file, each line a mark; a mark followed by
// " closed" is one whose run ended soundly, its log gone: no log found
// later is its own, whatever is copied beside the file with it.
struct KeptMarks {
  Marks marks;
  Marks closed;
};

std::optional<KeptMarks> MarksKept(const fs::path& file) {
  const std::optional<std::string> text = files::ReadAll(MarksPath(file));
  if (!text) return std::nullopt;
  KeptMarks kept;
  const char* at = text->data();
  const char* end = at + text->size();
  while (at < end) {
    std::uint32_t mark = 0;
    const auto [next, error] = std::from_chars(at, end, mark);
    if (error != std::errc()) {
      ++at;
      continue;
    }
    kept.marks.insert(mark);
    const std::string_view rest(next, static_cast<std::size_t>(end - next));
    if (rest.starts_with(kClosed) && rest.substr(kClosed.size()).starts_with("\r\n")) kept.closed.insert(mark);
    at = next;
  }
  return kept;
}

Marks AllMarksKept(const fs::path& file) { return MarksKept(file).value_or(KeptMarks{}).marks; }

std::string MarksText(const Marks& marks, std::string_view state = {}) {
  std::string text;
  for (std::uint32_t mark : marks) text += std::to_string(mark) + std::string(state) + "\r\n";
  return text;
}

void KeepMarks(const fs::path& file, const Marks& marks) {
  std::error_code error;
  if (!files::WriteFileAtomically(MarksPath(file), MarksText(marks), &error)) {
    throw DbError(error_code::kDiskError, MarksPath(file).string() + " could not be written: " + error.message());
  }
}

bool Refusal(const std::error_code& error) {
  return error == std::errc::permission_denied || error == std::errc::operation_not_permitted;
}

// A file at the marks' name the till's user may not open: another user's,
// or with every right taken away.
bool MarksRefused(const fs::path& file) {
  if (files::OwnEntryAt(MarksPath(file)) != files::OwnEntry::kFile) return false;
  std::error_code error;
  const files::FileDescriptor fd = files::OpenOwnFile(MarksPath(file), O_RDONLY, &error);
  return !fd.valid() && Refusal(error);
}

bool HoldsSomething(const fs::path& log) { return files::OwnFileSize(log).value_or(0) > 0; }

// A name for the log set aside that no file has yet: the log's name and
// the moment.
fs::path AsideName(const fs::path& log) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
      std::chrono::system_clock::now().time_since_epoch()).count();
  fs::path name(log.string() + ".not-its-file-" + std::to_string(seconds));
  for (int n = 2; files::OwnEntryAt(name) != files::OwnEntry::kNone; ++n) {
    name = log.string() + ".not-its-file-" + std::to_string(seconds) + "-" + std::to_string(n);
  }
  return name;
}

std::uint32_t NewMark(const Marks& taken) {
  std::random_device random;
  std::uint32_t mark = 0;
  while (mark == 0 || taken.contains(mark)) mark = random();
  return mark;
}

void SetAside(const fs::path& log, bool after_sound_end, std::vector<LogSetAside>& set_aside) {
  const fs::path aside = AsideName(log);
  if (!files::RenameOwnFile(log, aside, files::Replace::kNever)) set_aside.push_back({log, aside, after_sound_end});
}

// The marks beside the file written where they stand, without a flush:
// the run's first commit of the file flushes them (KeepRunMark).
bool WriteMarksInPlace(const fs::path& file, const std::string& text, bool flush = false) {
  const files::FileDescriptor fd = files::OpenOwnFile(MarksPath(file), O_WRONLY | O_CREAT);
  return fd.valid() && !files::WriteAll(fd.get(), text) && ::ftruncate(fd.get(), static_cast<off_t>(text.size())) == 0 &&
         (!flush || ::fsync(fd.get()) == 0);
}

// After a write beside the file that failed, maybe partway: the marks
// beside it name the file's own mark again, or are gone (a file without
// marks keeps its logs). Left naming another, they would set aside the
// log of this very run, and what it commits with it.
void MarksBackTo(const fs::path& file, std::optional<std::uint32_t> mark) {
  if (!mark || !WriteMarksInPlace(file, MarksText({*mark}))) (void)files::RemoveOwnFile(MarksPath(file));
}

bool WriteMarkInHeader(LockedDatabaseFile& held, std::uint32_t mark) {
  // As the header keeps it: big-endian.
  const std::array<char, 4> bytes{static_cast<char>(mark >> 24), static_cast<char>(mark >> 16),
                                  static_cast<char>(mark >> 8), static_cast<char>(mark)};
  return held.Write(std::string_view(bytes.data(), bytes.size()), kApplicationIdAt);
}

// No log beside the file, or only empty ones: nothing SQLite would read
// over a mark put into the header now. Anything else at a log's name (a
// link refused by the door) counts as holding something.
bool NoLogHoldsAnything(const fs::path& file) {
  for (const char* suffix : {"-wal", "-journal"}) {
    const fs::path log = Beside(file, suffix);
    const files::OwnEntry entry = files::OwnEntryAt(log);
    if (entry == files::OwnEntry::kNone) continue;
    if (entry != files::OwnEntry::kFile || files::OwnFileSize(log) != std::uintmax_t{0}) return false;
  }
  return true;
}

}  // namespace

std::vector<LogSetAside> SetAsideLogsNotOf(const fs::path& file) {
  std::vector<LogSetAside> set_aside;
  const std::optional<KeptMarks> kept = MarksKept(file);
  const std::optional<std::uint32_t> mark = MarkInFile(file);
  if (!kept || !mark) return set_aside;
  const bool kept_beside = kept->marks.contains(*mark);
  if (kept_beside && !kept->closed.contains(*mark)) return set_aside;
  const fs::path wal = Beside(file, "-wal");
  const fs::path journal = Beside(file, "-journal");
  if (HoldsSomething(wal) || HoldsSomething(journal)) {
    for (const fs::path& log : {wal, Beside(file, "-shm"), journal}) {
      if (files::OwnEntryAt(log) == files::OwnEntry::kFile) SetAside(log, kept_beside, set_aside);
    }
    (void)files::SyncFolder(file.parent_path());
  }
  // A closed mark stays so until a connection writes again (ReopenMarks).
  if (kept_beside) return set_aside;
  // What is written from now on is written over the file as it stands: its
  // mark is the one kept beside it, whoever opens it, so a later kill loses
  // nothing it committed. A failure here only leaves that to the next open.
  try {
    KeepMarks(file, {*mark});
  } catch (const DbError&) {
  }
  return set_aside;
}

CopyMark MarkForACopyOf(const fs::path& file) {
  Marks taken = AllMarksKept(file);
  if (const std::optional<std::uint32_t> in_file = MarkInFile(file)) taken.insert(*in_file);
  const std::uint32_t mark = NewMark(taken);
  // As the header keeps it: big-endian.
  std::string bytes;
  for (const int shift : {24, 16, 8, 0}) bytes += static_cast<char>((mark >> shift) & 0xff);
  return {kApplicationIdAt, bytes};
}

void RenewLogMark(Connection& connection, const std::string& schema, const fs::path& file) {
  // Nothing is written over what stands at the marks' name: the run goes on
  // without marks, as KeepRunMark lets it.
  if (MarksLeftAlone(file)) return;
  Marks marks = AllMarksKept(file);
  if (const std::optional<std::uint32_t> in_file = MarkInFile(file)) marks.insert(*in_file);
  const std::uint32_t fresh = NewMark(marks);
  marks.insert(fresh);
  KeepMarks(file, marks);
  const std::string prefix = "PRAGMA " + QuoteIdentifier(schema) + ".";
  connection.Exec(prefix + "application_id = " + std::to_string(static_cast<std::int32_t>(fresh)));
  // Until the new mark is in the file's own bytes the old one stays beside it.
  Statement mode = connection.Prepare(prefix + "journal_mode");
  mode.Step();
  const StoredValue journal = mode.Column(0);
  const std::string* name = std::get_if<std::string>(&journal);
  if (name && *name == "wal") {
    Statement checkpoint = connection.Prepare(prefix + "wal_checkpoint(TRUNCATE)");
    checkpoint.Step();
    if (checkpoint.ColumnInt(0) != 0) return;  // busy: the new mark waits in the log
  }
  if (MarkInFile(file) == fresh) KeepMarks(file, {fresh});
}


std::optional<RunMark> PutRunMark(const fs::path& file) {
  // What stands at the marks' name is left as it is, never written over or removed.
  if (!NoLogHoldsAnything(file) || MarksLeftAlone(file)) return std::nullopt;
  const std::optional<std::uint32_t> in_file = MarkInFile(file);
  if (!in_file) return std::nullopt;
  Marks taken = AllMarksKept(file);
  taken.insert(*in_file);
  const bool made = files::OwnEntryAt(MarksPath(file)) == files::OwnEntry::kNone;
  const std::uint32_t fresh = NewMark(taken);
  // Only while no connection, in this program or another, has the file:
  // one that had it would write its own header back.
  LockedDatabaseFile held(file);
  if (!held.locked()) return std::nullopt;
  // Beside the file first: a kill between the two leaves no log holding
  // anything, and the next open puts a mark again.
  if (!WriteMarksInPlace(file, MarksText({fresh})) || !WriteMarkInHeader(held, fresh)) {
    // The file goes on under the mark its header holds now (a failed
    // write may have got partway).
    MarksBackTo(file, MarkInFile(file));
    return std::nullopt;
  }
  return RunMark{file, made};
}

void KeepRunMark(const RunMark& mark) {
  const fs::path marks = MarksPath(mark.file);
  std::error_code error;
  const files::FileDescriptor fd = files::OpenOwnFile(marks, O_RDONLY, &error);
  // Gone, or something else put at its name (a folder, a link, a pipe, a
  // device, a file the till's user may not open), which is never opened:
  // the file's logs are then read as its own, as beside no marks, and the
  // run goes on.
  if (!fd.valid() && (error == std::errc::no_such_file_or_directory || Refusal(error) || MarksNotAFile(mark.file))) {
    return;
  }
  if (fd.valid() && ::fsync(fd.get()) != 0) error = files::LastError();
  if (!error && mark.marks_file_made) error = files::SyncFolder(mark.file.parent_path());
  if (error) throw DbError(error_code::kDiskError, marks.string() + " could not be flushed: " + error.message());
}

bool MarksNotAFile(const fs::path& file) {
  const files::OwnEntry entry = files::OwnEntryAt(MarksPath(file));
  return entry != files::OwnEntry::kFile && entry != files::OwnEntry::kNone;
}

bool MarksLeftAlone(const fs::path& file) { return MarksNotAFile(file) || MarksRefused(file); }

std::string MarksLeftAloneNote(const fs::path& file) {
  const std::string name = MarksPath(file).filename().string();
  const std::error_code refused = MarksRefused(file) ? std::make_error_code(std::errc::permission_denied)
                                                     : std::error_code{};
  return files::WhatStandsInTheWay(name, MarksPath(file), refused).value_or(name + ": not a file the till makes") +
         "; it was left as it is, and the log of " + file.filename().string() + " is read as its own without it";
}

void ReopenMarks(const fs::path& file) {
  const std::optional<KeptMarks> kept = MarksKept(file);
  if (!kept || kept->closed.empty()) return;
  // Unable to say so, the file goes without marks: its logs are then read as its own.
  if (!WriteMarksInPlace(file, MarksText(kept->marks), true)) (void)files::RemoveOwnFile(MarksPath(file));
}

void CloseMarks(const fs::path& file) {
  // Only while no connection, in this program or another, has the file.
  LockedDatabaseFile held(file);
  if (!held.locked() || !NoLogHoldsAnything(file)) return;
  const std::optional<KeptMarks> kept = MarksKept(file);
  const std::optional<std::uint32_t> in_file = MarkInFile(file);
  if (!kept || !in_file || kept->closed.contains(*in_file)) return;
  // The file as it ends takes a mark of its own, kept closed; the run's
  // marks stay open beside it, so a copy of the file taken during the run
  // put back with its log still reads that log. Without a flush: a power
  // cut that loses either leaves the file's mark open or not kept, with no
  // log beside it either way.
  Marks taken = kept->marks;
  taken.insert(*in_file);
  const std::uint32_t ended = NewMark(taken);
  if (!WriteMarksInPlace(file, MarksText(kept->marks) + MarksText({ended}, kClosed))) return;
  (void)WriteMarkInHeader(held, ended);
}

MarksClosedAtEnd::~MarksClosedAtEnd() {
  for (const fs::path& file : files_) CloseMarks(file);
}

void MarksClosedAtEnd::Add(const fs::path& file) { files_.push_back(file); }

bool MarksClosedAtEnd::Remove(const fs::path& file) { return std::erase(files_, file) > 0; }

}  // namespace db
