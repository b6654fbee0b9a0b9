/*
 * The trailing information line is taken off a sale file here. LastLineStart finds where the last
 * line begins, passing over trailing CR and LF bytes. DropLastInformationLine parses that line and
 * changes the file only when its code and description match.
 */
#include "common/sale_file_trim.h"

#include <optional>
#include <string>

#include "common/sale_record.h"
#include "platform/files/own_files.h"
#include "platform/files/text_file.h"

namespace {

// Where the last line of `content` starts; its line end is not part of it.
std::size_t LastLineStart(std::string_view content) {
  std::size_t end = content.size();
  while (end > 0 && (content[end - 1] == '\n' || content[end - 1] == '\r')) --end;
  // For "a\r\nb\r\n", end stops at 4, the search from index 3 finds the LF at 2, and the last line
  // starts at 3.
  const std::size_t previous_end = content.find_last_of("\r\n", end == 0 ? 0 : end - 1);
  return previous_end == std::string_view::npos || end == 0 ? 0 : previous_end + 1;
}

}  // namespace

bool DropLastInformationLine(const std::filesystem::path& path, std::string_view description) {
  const std::optional<std::string> content = files::ReadAll(path);
  if (!content) return false;
  const std::size_t start = LastLineStart(*content);
  std::string_view last(*content);
  last = last.substr(start);
  while (!last.empty() && (last.back() == '\n' || last.back() == '\r')) last.remove_suffix(1);
  const ParsedSaleRecord parsed = ParseSaleRecord(last);
  // The code is compared as text, so only exactly "-1" matches; a line that fails to parse leaves
  // the file untouched.
  if (!parsed.record || parsed.record->code != "-1" || parsed.record->description != description) return false;
  if (start == 0) {
    return !files::RemoveOwnFile(path);
  }
  return files::WriteFileAtomically(path, std::string_view(*content).substr(0, start));
}
