// Work that a commit leaves to do outside the databases: lines for a file
// of the data directory, a report to print, a backup to make. It is recorded
// inside the transaction that books what it stands for, done right after the
// commit, and done at the next start by a run that ended first; a record is
// removed once its work is done, so each is done exactly once.
//
// A recorded append holds its place, the file's length before it: its lines
// are written there once, whatever lines came before (two like lines are
// two lines). A file that holds them there is left alone; one whose lines a
// crash tore there (followed by nothing or zeros) is cut back to the place
// and written again; a file that holds other bytes there, or ends before
// it, was written since by another hand, and the work is left undone. One
// recorded while no file of the till's stood at the name (a folder, a
// link: they measure nothing) has no place until the file is back; it then
// goes after that file's own end (kAppendWithoutFile).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/database.h"
#include "platform/files/data_directory.h"

// What a record asks for.
inline constexpr std::string_view kPendingAppend = "APPEND";

struct PendingWork {
  std::int64_t id = 0;   // the order they were recorded in
  std::string kind;      // kPendingAppend, or a kind of the caller's own
  std::string path;      // the till's form of a file ("OUT\STOCK.TXT"), or the caller's own key
  std::int64_t offset = 0;
  std::string content;
  // What the file or folder of `path` held when the work was recorded
  // (RecordPendingFileWork); empty in a record made without it. Work that would
  // destroy what a file holds never runs over a later write: a database
  // put back from a copy brings back work done long ago.
  std::string before = {};
};

// Inside the caller's transaction: `lines` go to the end of `path` (folder
// made when missing) once it commits, after any appends already recorded;
// a last line the file holds without its end is ended first. With `place`
// (where an earlier run may have written them already, NextAppendPlace then)
// they go there once the file reaches it: lines found there are not written
// again. The work as recorded (its place and bytes); none when no lines.
std::optional<PendingWork> RecordPendingAppend(db::Database& media, const files::DataDirectory& data, const std::string& path,
                         const std::vector<std::string>& lines, std::optional<std::int64_t> place = std::nullopt);

// The `before` of an append recorded while a folder, a link or anything but
// the till's own file stood at its name, and of those recorded behind it:
// its place measured nothing. Once the file is back (PlaceAppendsWithoutFile)
// the lines go after its own end.
inline constexpr std::string_view kAppendWithoutFile = "-";
// The `before` of such an append once placed: "@" and its place.
inline constexpr std::string_view kAppendPlacedAt = "@";
// Where a recorded append's lines go: its place once placed, else its offset.
std::int64_t AppendPlace(const PendingWork& append);

// Inside the caller's transaction: every append recorded for `path`
// against no file, placed after the file's end as it stands now (or where
// the file holds them already, found by their key's receipt number or
// sign-off: written by a run whose records came back with a database put
// back), in the order recorded; the offsets recorded stay as they are. The appends as placed; nothing while the file is still not
// the till's own regular file or missing.
std::optional<std::vector<PendingWork>> PlaceAppendsWithoutFile(db::Database& media, const files::DataDirectory& data,
                                                                const std::string& path);

// Whether sale lines (`lines`, as a file holds them) name the key that wrote
// them: a receipt number, or a sign-off with its time; found again, they
// are the same key's.
bool NameTheirKey(std::string_view lines);

// Whether `path` ends with `lines` (each without its line end) that no
// append still recorded put there: a key's lines a run wrote before a put-back
// of media.mdb lost the record of their append, or before it was killed.
bool FileEndsWithUnrecordedLines(db::Database& media, const files::DataDirectory& data, const std::string& path,
                                 const std::vector<std::string>& lines);

// Where lines recorded for `path` now would go: after the appends already
// recorded, else at the file's end.
std::int64_t NextAppendPlace(db::Database& media, const files::DataDirectory& data, const std::string& path);

// Inside the caller's transaction: work of a kind of the caller's own.
void RecordPendingWork(db::Database& media, const PendingWork& work);

// Inside the caller's transaction: work that empties or replaces the file
// `work.path`, recorded with what the file holds now (FileStateOf); work of
// the same kind on that file still waiting adds what it leaves there.
void RecordPendingFileWork(db::Database& media, const files::DataDirectory& data, PendingWork work);
// The same for work that empties the folder `work.path` (FolderStateOf),
// with what file work in it still waiting leaves there.
void RecordPendingFolderWork(db::Database& media, const files::DataDirectory& data, PendingWork work);

// What a file holds, in a line: a fingerprint of its bytes, "-" when it is
// missing, "?" when it is not a regular file or cannot be read.
std::string FileStateOf(const std::filesystem::path& file);
// The same, `file` walked from the folder held open `from` (the data directory).
std::string FileStateOf(const files::OwnFolder& from, const std::filesystem::path& file);
inline constexpr std::string_view kMissingFile = "-";

// What a folder holds: "folder" then a line "<name> <FileStateOf>" for each
// regular file in it.
std::string FolderStateOf(const std::filesystem::path& folder);

// Whether `state` is one of the states `before` lists, each on a line.
bool StateListed(const std::string& before, const std::string& state);

// Whether any record works on `path` (the till's form, in any case).
bool PendingWorkWaitsOn(db::Database& media, const std::string& path);

// Every record, in the order recorded.
std::vector<PendingWork> ReadPendingWork(db::Database& media);
void RemovePendingWork(db::Database& media, std::int64_t id);
// What is left of a record's work when part of it is done.
void ReplacePendingWorkContent(db::Database& media, std::int64_t id, const std::string& content);

// What a recorded append came to.
struct PendingAppendOutcome {
  // Other bytes where its lines belong, or the file ends before that place:
  // left undone, never cut or written over.
  bool written_since = false;
  // Why the file could not be written: the work stays for the next start.
  std::optional<std::string> failure = std::nullopt;
};

// Does a recorded append.
PendingAppendOutcome DoPendingAppend(const files::DataDirectory& data, const PendingWork& append);
