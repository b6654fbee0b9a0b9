#include "common/pending_work.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "common/media_tables.h"
#include "platform/files/append_state.h"
#include "platform/files/directories.h"
#include "platform/files/text_file.h"

namespace {

std::int64_t FileLength(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t length = std::filesystem::file_size(file, error);
  return error ? 0 : static_cast<std::int64_t>(length);
}

// The bytes of `file` from `offset` to its end.
std::string BytesFrom(const std::filesystem::path& file, std::int64_t offset) {
  std::ifstream in(file, std::ios::binary);
  in.seekg(offset);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Reason(const std::string& step, const std::filesystem::path& file, const std::error_code& error) {
  return step + " " + file.filename().string() + ": " + (error ? error.message() : "reason unknown");
}

}  // namespace

void RecordPendingWork(db::Database& media, const PendingWork& work) {
  media.Execute("INSERT INTO " + std::string(kPendingWorkTable) + " (kind, path, offset, content) VALUES (?, ?, ?, ?)",
                {basic::Variant(work.kind), basic::Variant(work.path), basic::Variant(static_cast<double>(work.offset)),
                 basic::Variant(work.content)});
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
       media.ReadFields(kPendingWorkTable, {"id", "kind", "path", "offset", "content"})) {
    works.push_back({static_cast<std::int64_t>(row[0].ToDouble()), row[1].ToString(), row[2].ToString(),
                     static_cast<std::int64_t>(row[3].ToDouble()), row[4].ToString()});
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
  if (FileLength(file) > append.offset) {
    const std::string after = BytesFrom(file, append.offset);
    // Written already, perhaps with lines of others after it.
    if (after.find(append.content) != std::string::npos) return std::nullopt;
    // Torn by a crash, or zeros where its bytes never reached the disk: cut
    // back and written again whole, never glued after them.
    if (files::StateOfAppend(after, append.content) == files::AppendState::kTorn &&
        !files::CutFileBack(file, static_cast<std::uintmax_t>(append.offset), &error)) {
      return Reason("cannot cut back", file, error);
    }
  }
  if (!files::AppendLines(file, files::SplitLines(append.content), &error)) return Reason("cannot append to", file, error);
  return std::nullopt;
}
