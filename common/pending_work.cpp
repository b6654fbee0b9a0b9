#include "common/pending_work.h"

#include <cstdlib>
#include <filesystem>
#include <span>
#include <system_error>

#include "common/media_tables.h"
#include "common/sale_record.h"
#include "platform/basic/fingerprint.h"
#include "platform/basic/text_compare.h"
#include "platform/files/append_state.h"
#include "platform/files/directories.h"
#include "platform/files/not_own_entry.h"
#include "platform/files/own_files.h"
#include "platform/files/text_file.h"

namespace {

std::int64_t FileLength(const std::filesystem::path& file) {
  return static_cast<std::int64_t>(files::OwnFileSize(file).value_or(0));
}

// The bytes of `file` from `offset` to its end; none when nothing of the
// till's is there. Nothing when it cannot be read, the reason in *error.
std::optional<std::string> ReadFrom(const std::filesystem::path& file, std::int64_t offset,
                                    std::error_code* error) {
  std::optional<std::string> bytes = files::ReadFrom(file, static_cast<std::uintmax_t>(offset), error);
  if (bytes) return bytes;
  if (*error == std::errc::no_such_file_or_directory || files::IsNotOwnEntry(*error)) return std::string();
  return std::nullopt;
}

std::string BytesFrom(const std::filesystem::path& file, std::int64_t offset) {
  std::error_code error;
  return ReadFrom(file, offset, &error).value_or("");
}

// The line end that the file's last line lacks when it stops inside one
// (another writer's line torn after its CR, or before it), `last` being its
// last byte, so that lines appended after it stand on their own.
std::string LineEndAfter(std::string_view last) {
  if (last.empty() || last == "\n") return "";
  return last == "\r" ? "\n" : "\r\n";
}

// What a recorded append puts at its place: its lines, after the line end
// the line before that place lacks. A record made with that line end in
// front of its lines already (RecordPendingAppend) needs none.
std::string BytesOfAppend(const std::filesystem::path& file, const PendingWork& append, std::int64_t place) {
  const std::string_view content = append.content;
  if (place == 0 || content.starts_with("\n") || content.starts_with("\r\n")) return append.content;
  return LineEndAfter(BytesFrom(file, place - 1).substr(0, 1)) + append.content;
}

// The name of the file `path` names when it is right in `folder` (the
// till's forms of paths, "TAB\\TAB3.NEW" in "TAB").
std::optional<std::string> NameInFolder(std::string_view path, std::string_view folder) {
  if (path.size() <= folder.size() + 1 || path[folder.size()] != '\\' ||
      !basic::EqualsIgnoringCase(path.substr(0, folder.size()), folder)) {
    return std::nullopt;
  }
  const std::string_view name = path.substr(folder.size() + 1);
  if (name.find('\\') != std::string_view::npos) return std::nullopt;
  return std::string(name);
}

// Writes `bytes` at the file's end as they are: lines as a record holds
// them, each ended by CR LF.
bool AppendExactly(const std::filesystem::path& file, std::string_view bytes, std::error_code* error) {
  std::string_view lines = bytes;
  if (lines.ends_with("\r\n")) lines.remove_suffix(2);
  const std::string line(lines);
  return files::AppendLines(file, std::span<const std::string>(&line, 1), error);
}

std::string Reason(const std::string& step, const std::filesystem::path& file, const std::error_code& error) {
  return step + " " + file.filename().string() + ": " + (error ? error.message() : "reason unknown");
}

}  // namespace

void RecordPendingWork(db::Database& media, const PendingWork& work) {
  media.Execute("INSERT INTO " + std::string(kPendingWorkTable) +
                    " (kind, path, offset, content, before) VALUES (?, ?, ?, ?, ?)",
                {basic::Variant(work.kind), basic::Variant(work.path), basic::Variant(static_cast<double>(work.offset)),
                 basic::Variant(work.content), basic::Variant(work.before)});
}

std::string FileStateOf(const std::filesystem::path& file) { return FileStateOf(files::OwnFolder(), file); }

std::string FileStateOf(const files::OwnFolder& from, const std::filesystem::path& file) {
  // One open tells all: nothing there (nor its folder), anything but a
  // regular file, or the file's bytes.
  std::error_code error;
  const std::optional<std::string> content = files::ReadAll(from, file, &error);
  if (content) return basic::Fingerprint(*content);
  return error == std::errc::no_such_file_or_directory ? std::string(kMissingFile) : "?";
}

std::string FolderStateOf(const std::filesystem::path& folder) {
  std::string state = "folder\n";
  for (const files::FolderEntry& entry : files::ListOwnFolder(folder)) {
    if (entry.kind != files::OwnEntry::kFile) continue;
    state += entry.name + " " + FileStateOf(folder / entry.name) + "\n";
  }
  return state;
}

bool StateListed(const std::string& before, const std::string& state) {
  for (const std::string_view line : files::SplitLineViews(before)) {
    if (line == state) return true;
  }
  return false;
}

void RecordPendingFolderWork(db::Database& media, const files::DataDirectory& data, PendingWork work) {
  work.before = FolderStateOf(data.Resolve(work.path));
  // What file work in the folder still waiting leaves there.
  for (const PendingWork& earlier : ReadPendingWork(media)) {
    const std::optional<std::string> name = NameInFolder(earlier.path, work.path);
    if (name && !earlier.before.empty() && earlier.kind != kPendingAppend) work.before += *name + " " + basic::Fingerprint(earlier.content) + "\n";
  }
  RecordPendingWork(media, work);
}

void RecordPendingFileWork(db::Database& media, const files::DataDirectory& data, PendingWork work) {
  work.before = FileStateOf(*data.Folder(), data.Resolve(work.path)) + "\n";
  // What a replacement of the same file still waiting leaves there.
  for (const PendingWork& earlier : ReadPendingWork(media)) {
    if (earlier.kind == work.kind && earlier.path == work.path && !earlier.before.empty()) {
      work.before += basic::Fingerprint(earlier.content) + "\n";
    }
  }
  RecordPendingWork(media, work);
}

namespace {

// The place of the last append recorded for `path`, and what it puts there.
std::optional<PendingWork> LastAppendRecorded(db::Database& media, const std::string& path) {
  std::optional<PendingWork> last;
  for (const PendingWork& earlier : ReadPendingWork(media)) {
    if (earlier.kind == kPendingAppend && earlier.path == path) last = earlier;
  }
  return last;
}

// Where the next append of a file goes: after the last one recorded, else
// at the file's end, `length`.
std::int64_t PlaceAfter(const std::optional<PendingWork>& earlier, std::int64_t length) {
  return earlier ? AppendPlace(*earlier) + static_cast<std::int64_t>(earlier->content.size()) : length;
}

}  // namespace

std::int64_t NextAppendPlace(db::Database& media, const files::DataDirectory& data, const std::string& path) {
  const std::optional<PendingWork> earlier = LastAppendRecorded(media, path);
  return earlier ? PlaceAfter(earlier, 0) : FileLength(data.Resolve(path));
}

std::optional<PendingWork> RecordPendingAppend(db::Database& media, const files::DataDirectory& data,
                                               const std::string& path, const std::vector<std::string>& lines,
                                               std::optional<std::int64_t> place) {
  if (lines.empty()) return std::nullopt;
  const std::filesystem::path file = data.Resolve(path);
  const std::optional<PendingWork> earlier = LastAppendRecorded(media, path);
  const bool after_earlier = earlier.has_value();
  const std::int64_t length = FileLength(file);
  PendingWork append{0, std::string(kPendingAppend), path, PlaceAfter(earlier, length), ""};
  // A folder or a link measures nothing: the file that comes back decides
  // where the lines go, and so do those recorded behind them.
  if (after_earlier ? earlier->before == kAppendWithoutFile
                    : files::OwnEntryAt(file) != files::OwnEntry::kFile &&
                          files::OwnEntryAt(file) != files::OwnEntry::kNone) {
    append.before = std::string(kAppendWithoutFile);
  }
  // A place the file has not reached is no run's: the lines go to the end.
  const bool at_place = place && *place >= 0 && *place <= length;
  if (at_place) append.offset = *place;
  // The place is fixed now, so the line end a torn last line lacks is part
  // of what goes there, and the appends after it follow it exactly.
  if ((at_place || !after_earlier) && append.offset > 0) {
    append.content = LineEndAfter(BytesFrom(file, append.offset - 1).substr(0, 1));
  }
  for (const std::string& line : lines) append.content += line + "\r\n";
  RecordPendingWork(media, append);
  return append;
}

namespace {

// The appends recorded for `path` against no file of the till's, in the
// order recorded.
std::vector<PendingWork> AppendsWithoutFile(db::Database& media, const std::string& path) {
  std::vector<PendingWork> chain;
  for (const PendingWork& work : ReadPendingWork(media)) {
    if (work.kind == kPendingAppend && work.path == path && work.before == kAppendWithoutFile) chain.push_back(work);
  }
  return chain;
}

// Its place kept beside the one recorded, which a set-aside close's record
// names it by.
void PlaceAppend(db::Database& media, PendingWork& work, std::int64_t place) {
  work.before = std::string(kAppendPlacedAt) + std::to_string(place);
  media.Execute("UPDATE " + std::string(kPendingWorkTable) + " SET before = ? WHERE id = ?",
                {basic::Variant(work.before), basic::Variant(static_cast<double>(work.id))});
}

}  // namespace

// Like lines of no such key (two NO SALEs) are other lines, never the same
// ones found again.
bool NameTheirKey(std::string_view lines) {
  for (const SaleRecord& record : ParseSaleFile(lines).records) {
    if (IsReceiptNumberLine(record) || (record.code == "-1" && record.description.starts_with("#"))) return true;
  }
  return false;
}

std::optional<std::vector<PendingWork>> PlaceAppendsWithoutFile(db::Database& media, const files::DataDirectory& data,
                                                                const std::string& path) {
  std::vector<PendingWork> chain = AppendsWithoutFile(media, path);
  if (chain.empty()) return chain;
  const std::filesystem::path file = data.Resolve(path);
  const files::OwnEntry entry = files::OwnEntryAt(file);
  if (entry != files::OwnEntry::kFile && entry != files::OwnEntry::kNone) return std::nullopt;
  std::string found;
  if (entry == files::OwnEntry::kFile) {
    const std::optional<std::string> all = files::ReadAll(file);
    if (!all) return std::nullopt;
    found = *all;
  }
  std::string lines;
  for (const PendingWork& work : chain) lines += work.content;
  // Lines a run wrote before a put-back of media.mdb brought their records
  // back, found by what names their key.
  std::int64_t place = static_cast<std::int64_t>(found.size());
  const std::size_t written = NameTheirKey(lines) ? found.rfind(lines) : std::string::npos;
  if (written != std::string::npos) place = static_cast<std::int64_t>(written);
  for (PendingWork& work : chain) {
    PlaceAppend(media, work, place);
    // The line end a torn last line lacks goes in front of the first.
    const std::string_view last = place > 0 && place <= static_cast<std::int64_t>(found.size())
                                      ? std::string_view(found).substr(static_cast<std::size_t>(place) - 1, 1)
                                      : std::string_view();
    const bool ended = work.content.starts_with("\n") || work.content.starts_with("\r\n");
    place += static_cast<std::int64_t>((ended ? "" : LineEndAfter(last)).size() + work.content.size());
  }
  return chain;
}

bool FileEndsWithUnrecordedLines(db::Database& media, const files::DataDirectory& data, const std::string& path,
                                 const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  const std::filesystem::path file = data.Resolve(path);
  const std::optional<std::uintmax_t> size = files::OwnFileSize(file);
  if (bytes.empty() || !size || *size < bytes.size()) return false;
  if (files::ReadFrom(file, *size - bytes.size()) != bytes) return false;
  // Lines a recorded append ends the file with are that append's.
  for (const PendingWork& work : ReadPendingWork(media)) {
    if (work.kind == kPendingAppend && basic::EqualsIgnoringCase(work.path, path) && work.content.ends_with(bytes) &&
        AppendPlace(work) + static_cast<std::int64_t>(work.content.size()) == static_cast<std::int64_t>(*size)) {
      return false;
    }
  }
  return true;
}

std::int64_t AppendPlace(const PendingWork& append) {
  if (!append.before.starts_with(kAppendPlacedAt)) return append.offset;
  return std::strtoll(append.before.c_str() + kAppendPlacedAt.size(), nullptr, 10);
}

std::vector<PendingWork> ReadPendingWork(db::Database& media) {
  std::vector<PendingWork> works;
  for (const db::FieldRow row :
       media.ReadFields(kPendingWorkTable, {"id", "kind", "path", "offset", "content", "before"})) {
    works.push_back({static_cast<std::int64_t>(row[0].ToDouble()), row[1].ToString(), row[2].ToString(),
                     static_cast<std::int64_t>(row[3].ToDouble()), row[4].ToString(), row[5].ToString()});
  }
  return works;
}

bool PendingWorkWaitsOn(db::Database& media, const std::string& path) {
  for (const PendingWork& work : ReadPendingWork(media)) {
    if (basic::EqualsIgnoringCase(work.path, path)) return true;
  }
  return false;
}

void RemovePendingWork(db::Database& media, std::int64_t id) {
  media.Execute("DELETE FROM " + std::string(kPendingWorkTable) + " WHERE id = ?",
                {basic::Variant(static_cast<double>(id))});
}

void ReplacePendingWorkContent(db::Database& media, std::int64_t id, const std::string& content) {
  media.Execute("UPDATE " + std::string(kPendingWorkTable) + " SET content = ? WHERE id = ?",
                {basic::Variant(content), basic::Variant(static_cast<double>(id))});
}

PendingAppendOutcome DoPendingAppend(const files::DataDirectory& data, const PendingWork& append) {
  const std::filesystem::path file = data.Resolve(append.path);
  const std::int64_t place = AppendPlace(append);
  std::error_code error;
  // A length that cannot be read (anything but a regular file of the
  // till's among them) is no sign of other writers: the work waits.
  const std::optional<std::uintmax_t> length = files::OwnFileSize(file, &error);
  if (!length && error && error != std::errc::no_such_file_or_directory) {
    return {false, Reason("cannot see", file, error)};
  }
  // Not placed yet: the file that comes back decides (PlaceAppendsWithoutFile).
  if (append.before == kAppendWithoutFile) return {false, "no place yet in " + file.filename().string()};
  error.clear();
  // Cut or replaced below its place since it was recorded: not ours to mend.
  if (place < 0 || static_cast<std::int64_t>(length.value_or(0)) < place) return {true};
  const std::string ours = BytesOfAppend(file, append, place);
  const std::optional<std::string> found = ReadFrom(file, place, &error);
  if (!found) return {false, Reason("cannot read", file, error)};
  const std::string& after = *found;
  const files::AppendState state = files::StateOfAppend(after, ours);
  if (ours.empty() || state == files::AppendState::kWhole) return {};
  // Other bytes where the lines belong: another writer's, never cut.
  if (state == files::AppendState::kMissing && !after.empty()) return {true};
  if (!files::EnsureDirectory(file.parent_path(), &error)) {
    return {false, Reason("cannot make the folder of", file, error)};
  }
  // Torn by a crash, or zeros where its bytes never reached the disk: cut
  // back to its place and written again whole.
  if (state == files::AppendState::kTorn &&
      !files::CutFileBack(file, static_cast<std::uintmax_t>(place), &error)) {
    return {false, Reason("cannot cut back", file, error)};
  }
  if (!AppendExactly(file, ours, &error)) return {false, Reason("cannot append to", file, error)};
  return {};
}
