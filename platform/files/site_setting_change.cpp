/*
 * Rewrites SITE.INI with one key changed. The old content is read whole and split into lines,
 * every line that SetsKey matches is dropped, the rest are kept in order, each ending in CR LF,
 * and KEY=VALUE is added last. The whole text then goes through WriteFileAtomically.
 */
#include "platform/files/site_setting_change.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/basic/text_compare.h"
#include "platform/files/text_file.h"

namespace files {
namespace {

// Blanks here are space, tab and CR, so " \t" gives an empty view.
std::string_view TrimmedOfBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// " com1 = x" sets "COM1": the part before the first '=' is trimmed and compared without regard to
// case, while ';' and '[' lines never match.
bool SetsKey(std::string_view line, std::string_view key) {
  line = TrimmedOfBlanks(line);
  if (line.empty() || line.front() == ';' || line.front() == '[') return false;
  const auto equals = line.find('=');
  return equals != std::string_view::npos && basic::EqualsIgnoringCase(TrimmedOfBlanks(line.substr(0, equals)), key);
}

bool Writable(std::string_view key, std::string_view value) {
  if (TrimmedOfBlanks(key).empty() || key.find('=') != std::string_view::npos) return false;
  for (std::string_view text : {key, value}) {
    // The view is given length 3 so the NUL is searched for too; a literal alone would stop before
    // it.
    if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) return false;
  }
  return true;
}

}  // namespace

bool ChangeSiteSetting(const DataDirectory& data, std::string_view key, std::string_view value,
                       std::error_code* error) {
  if (!Writable(key, value)) {
    if (error != nullptr) *error = std::make_error_code(std::errc::invalid_argument);
    return false;
  }
  const std::filesystem::path file = data.Resolve("SITE.INI");
  std::string content;
  // A missing or unreadable file leaves the content empty, so the file is made holding only the
  // new line.
  if (const std::optional<std::string> old = ReadAll(file)) {
    for (const std::string& line : SplitLines(*old)) {
      if (!SetsKey(line, key)) content += line + "\r\n";
    }
  }
  content += std::string(key) + "=" + std::string(value) + "\r\n";
  return WriteFileAtomically(file, content, error);
}

}  // namespace files
