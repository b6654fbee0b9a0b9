#include "backoffice/journal_files.h"

#include <algorithm>

#include "platform/files/plain_file_name.h"
#include "platform/files/text_file.h"

namespace {

bool IsDigits(std::string_view key, std::size_t most) {
  return !key.empty() && key.size() <= most &&
         std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsBlank(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

}  // namespace

std::optional<std::filesystem::path> FindJournalFile(const files::DataDirectory& data, JournalMode mode,
                                                     std::string_view key) {
  const bool journal = mode == JournalMode::journal;
  if (!IsDigits(key, journal ? 8 : 9)) return std::nullopt;
  const std::filesystem::path folder = data.Resolve(journal ? "JNL" : "RECEIPT");
  std::optional<std::filesystem::path> file = files::ResolvePlainFileName(folder, std::string(key) + ".TXT");
  std::error_code error;
  if (!file || !std::filesystem::is_regular_file(*file, error)) return std::nullopt;
  return file;
}

std::optional<std::vector<JournalLine>> ReadJournalLines(const std::filesystem::path& path, std::size_t most) {
  const std::optional<std::vector<std::string>> texts = files::ReadLines(path);
  if (!texts) return std::nullopt;
  std::vector<std::size_t> records;
  for (std::size_t i = 0; i < texts->size(); ++i) {
    if (!IsBlank((*texts)[i])) records.push_back(i);
  }
  const std::size_t first = records.size() > most ? records.size() - most : 0;
  std::vector<JournalLine> lines;
  lines.reserve(records.size() - first);
  for (std::size_t k = first; k < records.size(); ++k) {
    const std::size_t i = records[k];
    lines.push_back({i + 1, ParseSaleRecord((*texts)[i]).record});
  }
  return lines;
}

std::string DamagedLineText(std::size_t line_number) {
  return "*** DAMAGED LINE " + std::to_string(line_number) + " ***";
}
