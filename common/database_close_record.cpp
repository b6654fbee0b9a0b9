/*
 * Keeps DBCLOSED.DAT, the stamps of the two database files at a sound close. RecordDatabasesClosed
 * writes one CRLF-ended line per file, veldo.mdb then media.mdb, and replaces the record
 * atomically. DatabasesAsLastClosed removes the record and answers true only when it held exactly
 * two readable lines, each equal to its file's current stamp. Both walk DatabasePaths, so line n
 * always belongs to the same file, and the record's own change time stands for the moment it was
 * written.
 */
#include "common/database_close_record.h"

#include <array>
#include <charconv>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "common/database_files.h"
#include "platform/files/file_stamp.h"
#include "platform/files/own_files.h"
#include "platform/files/text_file.h"

namespace {

std::filesystem::path RecordPath(const files::DataDirectory& data) {
  return data.Resolve(kDatabaseCloseRecordName);
}

std::array<std::filesystem::path, 2> DatabasePaths(const files::DataDirectory& data) {
  return {VeldoDatabasePath(data), MediaDatabasePath(data)};
}

// Five numbers in the order StampFromLine reads them back: device, inode, size, modified_ns,
// changed_ns.
std::string LineOf(const files::FileStamp& stamp) {
  return std::to_string(stamp.device) + " " + std::to_string(stamp.inode) + " " + std::to_string(stamp.size) +
         " " + std::to_string(stamp.modified_ns) + " " + std::to_string(stamp.changed_ns);
}

template <typename Number>
bool ReadNumber(std::string_view& text, Number& number) {
  // Takes one number off the front of `text`, with at most one space after it; on no digits or a
  // value too big for Number it answers false and leaves `text` as it was.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc()) return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return true;
}

std::optional<files::FileStamp> StampFromLine(std::string_view line) {
  files::FileStamp stamp;
  if (!ReadNumber(line, stamp.device) || !ReadNumber(line, stamp.inode) || !ReadNumber(line, stamp.size) ||
      !ReadNumber(line, stamp.modified_ns) || !ReadNumber(line, stamp.changed_ns) || !line.empty()) {
    return std::nullopt;
  }
  return stamp;
}

// Each file as recorded, and written before the record was: a write in the
// record's own tick of the file system's clock could leave the recorded
// stamp behind, so such a file counts as changed.
bool StillAsRecorded(const std::filesystem::path& file, std::string_view line, long long recorded_at_ns) {
  const std::optional<files::FileStamp> recorded = StampFromLine(line);
  return recorded && recorded->changed_ns < recorded_at_ns && files::StampOfFile(file) == recorded;
}

}  // namespace

bool RecordDatabasesClosed(const files::DataDirectory& data) {
  std::string content;
  for (const std::filesystem::path& file : DatabasePaths(data)) {
    const std::optional<files::FileStamp> stamp = files::StampOfFile(file);
    if (!stamp) return false;
    content += LineOf(*stamp) + "\r\n";
  }
  return files::WriteFileAtomically(RecordPath(data), content);
}

bool DatabasesAsLastClosed(const files::DataDirectory& data) {
  const std::filesystem::path record = RecordPath(data);
  const std::optional<files::FileStamp> record_stamp = files::StampOfFile(record);
  // Read only when the record had a stamp, whose changed_ns is later compared against each file's.
  const std::optional<std::string> content = record_stamp ? files::ReadAll(record) : std::nullopt;
  const bool removed = !files::RemoveOwnFile(record);
  if (!content || !removed) return false;
  const std::vector<std::string> lines = files::SplitLines(*content);
  const std::array<std::filesystem::path, 2> paths = DatabasePaths(data);
  if (lines.size() != paths.size()) return false;
  for (std::size_t n = 0; n < paths.size(); ++n) {
    if (!StillAsRecorded(paths[n], lines[n], record_stamp->changed_ns)) return false;
  }
  return true;
}
