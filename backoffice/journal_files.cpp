/*
 * Finds a journal or receipt file from a typed key and reads its records. FindJournalFile accepts
 * only digit keys, up to 8 for journals and 9 for receipts, and resolves KEY.TXT in the JNL or
 * RECEIPT folder. It returns the path only when the plain-name and own-file checks pass.
 * ForEachJournalLine hands the last `most` non-blank lines, each parsed and with its file line
 * number, to a callback, and ReadJournalLines collects them.
 */
#include "backoffice/journal_files.h"

#include <algorithm>

#include "platform/files/own_files.h"
#include "platform/files/plain_file_name.h"
#include "platform/files/text_encoding.h"
#include "platform/files/text_file.h"

namespace {

// An empty key and a key longer than `most` are refused.
bool IsDigits(std::string_view key, std::size_t most) {
  return !key.empty() && key.size() <= most &&
         std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// An empty line counts as blank.
bool IsBlank(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

}  // namespace

std::optional<std::filesystem::path> FindJournalFile(const files::DataDirectory& data, JournalMode mode,
                                                     std::string_view key) {
  const bool journal = mode == JournalMode::journal;
  // "1052024" passes as a journal key, while "123456789" passes only as a receipt number.
  if (!IsDigits(key, journal ? 8 : 9)) return std::nullopt;
  const std::filesystem::path folder = data.Resolve(journal ? "JNL" : "RECEIPT");
  std::optional<std::filesystem::path> file = files::ResolvePlainFileName(folder, std::string(key) + ".TXT");
  if (!file || !files::IsOwnFile(*file)) return std::nullopt;
  return file;
}

// The lines are read as ReadLines gives them, but looked at in place: only
// the records listed are decoded, and no line is copied or kept. A first
// pass counts the records, to know which are the last `most`.
bool ForEachJournalLine(const std::filesystem::path& path, std::size_t most,
                        const std::function<void(JournalLine& line)>& take) {
  const std::optional<std::string> content = files::ReadAll(path);
  // An unreadable file returns false before the callback is ever called.
  if (!content) return false;
  const std::string_view text = files::WithoutByteOrderMark(*content);
  std::size_t records = 0;
  for (std::size_t at = 0; at < text.size();) {
    // NextLine advances `at` past each line, which ends the loop.
    if (!IsBlank(files::NextLine(text, at))) ++records;
  }
  // With 30005 records and `most` at 30000, the first 5 are skipped; with `most` or fewer records,
  // none are.
  std::size_t skipped = records > most ? records - most : 0;
  std::size_t line_number = 0;
  std::string converted;
  for (std::size_t at = 0; at < text.size();) {
    const std::string_view bytes = files::NextLine(text, at);
    // Blank lines are counted too, so line_number is the file's own line, as DamagedLineText shows
    // it.
    ++line_number;
    if (IsBlank(bytes)) continue;
    if (skipped > 0) {
      --skipped;
      continue;
    }
    // The decode buffer is reused for every line. The record is empty when the line does not
    // parse, and the caller then shows DamagedLineText.
    JournalLine line{line_number, ParseSaleRecord(files::DecodeTextLine(bytes, converted)).record};
    take(line);
  }
  return true;
}

std::optional<std::vector<JournalLine>> ReadJournalLines(const std::filesystem::path& path, std::size_t most) {
  std::vector<JournalLine> lines;
  // Each line is built afresh per call, so moving it into the vector leaves nothing the reader
  // still uses.
  if (!ForEachJournalLine(path, most, [&lines](JournalLine& line) { lines.push_back(std::move(line)); })) {
    return std::nullopt;
  }
  return lines;
}

std::string DamagedLineText(std::size_t line_number) {
  return "*** DAMAGED LINE " + std::to_string(line_number) + " ***";
}
