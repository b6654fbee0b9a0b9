#include "common/pending_work.h"

#include <filesystem>
#include <system_error>

#include "common/media_tables.h"
#include "platform/basic/fingerprint.h"
#include "platform/files/append_state.h"
#include "platform/files/directories.h"
#include "platform/files/own_files.h"
#include "platform/files/text_file.h"

namespace {

std::int64_t FileLength(const std::filesystem::path& file) {
  return static_cast<std::int64_t>(files::OwnFileSize(file).value_or(0));
}

// The bytes of `file` from `offset` to its end.
std::string BytesFrom(const std::filesystem::path& file, std::int64_t offset) {
  return files::ReadFrom(file, static_cast<std::uintmax_t>(offset)).value_or("");
}

// The length of what a crash left of `content` at the start of `after`
// (a part of it, then zeros where bytes never reached the disk) when
// another writer's lines follow it; 0 when there is none. A part with no
// zeros after it counts only when the next byte starts a line as these
// lines start: otherwise it is the start of the other writer's own line.
std::size_t TornLength(std::string_view after, std::string_view content) {
  std::size_t part = 0;
  while (part < after.size() && part < content.size() && after[part] == content[part]) ++part;
  std::size_t length = part;
  while (length < after.size() && after[length] == '\0') ++length;
  if (length == part && part > 0 && (length == after.size() || after[length] != content.front())) return 0;
  return length;
}

// What ends the file's last line when it stops inside one (another
// writer's torn line), so that a line appended stands on its own.
std::string LineEndMissing(const std::filesystem::path& file) {
  const std::int64_t length = FileLength(file);
  if (length == 0) return "";
  const std::string last = BytesFrom(file, length - 1);
  if (last == "\n") return "";
  return last == "\r" ? "\n" : "\r\n";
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

std::string FileStateOf(const std::filesystem::path& file) {
  const files::OwnEntry entry = files::OwnEntryAt(file);
  if (entry == files::OwnEntry::kNone) return std::string(kMissingFile);
  if (entry != files::OwnEntry::kFile) return "?";
  const std::optional<std::string> content = files::ReadAll(file);
  return content ? basic::Fingerprint(*content) : "?";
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
  RecordPendingWork(media, work);
}

void RecordPendingFileWork(db::Database& media, const files::DataDirectory& data, PendingWork work) {
  work.before = FileStateOf(data.Resolve(work.path)) + "\n";
  // What a replacement of the same file still waiting leaves there.
  for (const PendingWork& earlier : ReadPendingWork(media)) {
    if (earlier.kind == work.kind && earlier.path == work.path && !earlier.before.empty()) {
      work.before += basic::Fingerprint(earlier.content) + "\n";
    }
  }
  RecordPendingWork(media, work);
}

void RecordPendingAppend(db::Database& media, const files::DataDirectory& data, const std::string& path,
                         const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  PendingWork append{0, std::string(kPendingAppend), path, FileLength(data.Resolve(path)), ""};
  for (const PendingWork& earlier : ReadPendingWork(media)) {
    if (earlier.kind == kPendingAppend && earlier.path == path) {
      append.offset = earlier.offset + static_cast<std::int64_t>(earlier.content.size());
    }
  }
  for (const std::string& line : lines) append.content += line + "\r\n";
  RecordPendingWork(media, append);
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

void RemovePendingWork(db::Database& media, std::int64_t id) {
  media.Execute("DELETE FROM " + std::string(kPendingWorkTable) + " WHERE id = ?",
                {basic::Variant(static_cast<double>(id))});
}

void ReplacePendingWorkContent(db::Database& media, std::int64_t id, const std::string& content) {
  media.Execute("UPDATE " + std::string(kPendingWorkTable) + " SET content = ? WHERE id = ?",
                {basic::Variant(content), basic::Variant(static_cast<double>(id))});
}

std::optional<std::string> DoPendingAppend(const files::DataDirectory& data, const PendingWork& append) {
  const std::filesystem::path file = data.Resolve(append.path);
  std::error_code error;
  if (!files::EnsureDirectory(file.parent_path(), &error)) return Reason("cannot make the folder of", file, error);
  const std::int64_t length = FileLength(file);
  const auto size = static_cast<std::int64_t>(append.content.size());
  // A file cut below where the lines belong, then given them: written.
  if (length < append.offset + size && length >= size && BytesFrom(file, length - size) == append.content) {
    return std::nullopt;
  }
  if (length > append.offset) {
    const std::string after = BytesFrom(file, append.offset);
    // Written already, perhaps with lines of others after it.
    if (after.find(append.content) != std::string::npos) return std::nullopt;
    // Torn by a crash, or zeros where its bytes never reached the disk: cut
    // back and written again whole, never glued after them.
    if (files::StateOfAppend(after, append.content) == files::AppendState::kTorn) {
      if (!files::CutFileBack(file, static_cast<std::uintmax_t>(append.offset), &error)) {
        return Reason("cannot cut back", file, error);
      }
    } else if (const std::size_t torn = TornLength(after, append.content); torn > 0) {
      // Another writer's lines after the tear: the tear goes, they stay.
      const std::string before = BytesFrom(file, 0).substr(0, static_cast<std::size_t>(append.offset));
      if (!files::WriteFileAtomically(file, before + after.substr(torn), &error)) {
        return Reason("cannot cut the tear out of", file, error);
      }
    }
  }
  std::vector<std::string> lines = files::SplitLines(append.content);
  if (!lines.empty()) lines.front().insert(0, LineEndMissing(file));
  if (!files::AppendLines(file, lines, &error)) return Reason("cannot append to", file, error);
  return std::nullopt;
}
