/*
 * Splits comma files into records. ForEachRecord drops a leading UTF-8 byte order mark, cuts the
 * content into lines at CR, LF or CRLF, decodes each line and skips blank ones. It hands every
 * other line to SplitRecordLine, which accepts it only when its quotes close, no unquoted value
 * holds a quote and it has exactly value_count values.
 */
#include "exchange/record_lines.h"

#include "common/input_fields.h"
#include "platform/files/text_encoding.h"

RecordLine SplitRecordLine(std::string_view line, std::size_t value_count) {
  InputFieldLine split = SplitInputFields(line);
  if (!split.well_formed) return {{}, "its quotes are not closed around a value"};
  for (const InputField& field : split.fields) {
    // A quote inside an unquoted value, as in ab"c, refuses the line.
    if (!field.quoted && field.text.find('"') != std::string::npos) return {{}, "a value holds a stray quote"};
  }
  if (split.fields.size() != value_count) {
    return {{},
            "it holds " + std::to_string(split.fields.size()) + " values, " + std::to_string(value_count) +
                " wanted"};
  }
  RecordLine record;
  record.values.reserve(value_count);
  for (InputField& field : split.fields) record.values.push_back(std::move(field.text));
  return record;
}

std::vector<RecordLineProblem> ForEachRecord(
    std::string_view content, std::size_t value_count,
    const std::function<void(std::size_t line, const std::vector<std::string>& values)>& take) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (content.starts_with(kByteOrderMark)) content.remove_prefix(kByteOrderMark.size());
  std::vector<RecordLineProblem> problems;
  std::size_t line = 0;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = content.size();
    const std::string text = files::DecodeTextLine(content.substr(start, end - start));
    // CRLF counts as one line end; a lone CR or LF also counts as one, so CR CR leaves a blank
    // line that is then skipped.
    start = end + (content.substr(end, 2) == "\r\n" ? 2 : 1);
    // Blank and refused lines are counted too, so reported numbers match the file's lines.
    ++line;
    // Only spaces and tabs count as blank.
    if (text.find_first_not_of(" \t") == std::string::npos) continue;
    const RecordLine record = SplitRecordLine(text, value_count);
    if (record.problem.empty()) {
      take(line, record.values);
    } else {
      problems.push_back({line, record.problem});
    }
  }
  return problems;
}
