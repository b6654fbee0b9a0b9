/*
 * Reads, writes and compares the count, size and fingerprint mark a till keeps for each name it
 * takes in. MarkTaken parses the last mark to raise its count, and TakenSince parses a later mark
 * to see whether one for the expected bytes was written since.
 */
#include "exchange/taken_marks.h"

#include <charconv>
#include <optional>
#include <vector>

#include "exchange/transfer_files.h"
#include "platform/basic/fingerprint.h"
#include "platform/files/text_file.h"

namespace {

struct Mark {
  std::int64_t count = 0;
  std::int64_t size = 0;
  std::string fingerprint;
};

// Only a whole number no less than 0 that fills the text passes: empty text, a fraction or
// trailing characters give none.
std::optional<std::int64_t> Whole(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// Only the first line counts, and the fingerprint is everything after the second comma: 3,120,abc
// gives count 3, size 120, fingerprint abc.
std::optional<Mark> Parse(std::string_view text) {
  const std::vector<std::string> lines = files::SplitLines(text);
  if (lines.empty()) return std::nullopt;
  const std::string& line = lines.front();
  const std::size_t first = line.find(',');
  const std::size_t second = first == std::string::npos ? first : line.find(',', first + 1);
  if (second == std::string::npos) return std::nullopt;
  const std::optional<std::int64_t> count = Whole(std::string_view(line).substr(0, first));
  const std::optional<std::int64_t> size = Whole(std::string_view(line).substr(first + 1, second - first - 1));
  if (!count || !size) return std::nullopt;
  return Mark{*count, *size, line.substr(second + 1)};
}

}  // namespace

std::string ReadTakenMark(const std::filesystem::path& in_folder, std::string_view name) {
  return files::ReadAll(in_folder / TakenMarkFileName(name)).value_or("");
}

bool MarkTaken(const std::filesystem::path& in_folder, std::string_view name, std::string_view content,
               std::error_code* error) {
  const std::optional<Mark> last = Parse(ReadTakenMark(in_folder, name));
  // A missing or unreadable mark starts the count at 1.
  const std::int64_t count = last ? last->count + 1 : 1;
  const std::string mark = std::to_string(count) + "," + std::to_string(content.size()) + "," +
                           basic::Fingerprint(content) + "\r\n";
  return files::WriteFileAtomically(in_folder / TakenMarkFileName(name), mark, error);
}

bool TakenSince(std::string_view before, std::string_view now, std::int64_t size, std::string_view fingerprint) {
  // Unchanged text means nothing was taken since, even for matching bytes; the rising count is
  // what tells two takes of the same bytes apart.
  if (now == before) return false;
  const std::optional<Mark> mark = Parse(now);
  return mark && mark->size == size && mark->fingerprint == fingerprint;
}
