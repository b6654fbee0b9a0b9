#include "utilities/old_tab_files.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "common/input_fields.h"
#include "common/sale_record.h"
#include "platform/basic/text_compare.h"
#include "platform/files/text_file.h"

namespace {

constexpr std::size_t kOldValues = 6;

std::string FileName(int n) { return "TAB" + std::to_string(n) + ".NEW"; }

bool IsOldSettledFile(const std::string& name) {
  const std::string upper = basic::UCase(name);
  return upper.size() >= 7 && upper.starts_with("TAB") && upper.ends_with(".OLD");
}

// Commas outside quotes, as BUTTONS.INF counts its values: a description
// holding a comma is one value, not a sign of the current layout.
std::size_t FirstLineCommas(const std::string& content) {
  const std::vector<std::string> lines = files::DecodeLines(content);
  if (lines.empty()) return 0;
  return SplitInputFields(lines.front()).fields.size() - 1;
}

// The file's lines as sale lines with the flag 0; the first line that is not
// six values of their kinds names the problem.
std::optional<std::string> Converted(const std::string& content, const std::string& name, std::string& problem) {
  std::string out;
  const std::vector<std::string> lines = files::DecodeLines(content);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find_first_not_of(" \t") == std::string::npos) continue;
    const std::string where = name + " line " + std::to_string(i + 1) + ": ";
    const InputFieldLine split = SplitInputFields(lines[i]);
    if (!split.well_formed || split.fields.size() != kOldValues) {
      problem = where + std::to_string(split.fields.size()) + " values where 6 belong";
      return std::nullopt;
    }
    const ParsedSaleRecord parsed = ParseSaleRecord(lines[i] + ",0");
    if (!parsed.record) {
      problem = where + parsed.problem;
      return std::nullopt;
    }
    out += FormatSaleRecord(*parsed.record) + "\r\n";
  }
  return out;
}

}  // namespace

OldTabFiles ReadOldTabFiles(const std::filesystem::path& folder) {
  OldTabFiles found;
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return found;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(error) && IsOldSettledFile(name)) found.old_names.push_back(name);
  }
  std::sort(found.old_names.begin(), found.old_names.end());
  for (int n = 1; n <= kOldTabFileCount; ++n) {
    const std::filesystem::path file = folder / FileName(n);
    if (!std::filesystem::is_regular_file(file, error)) continue;
    const std::optional<std::string> content = files::ReadAll(file, &error);
    if (!content) {
      found.problem = FileName(n) + " cannot be read (" + error.message() + ")";
      break;
    }
    found.files.push_back({n, *content, false});
  }
  // The lowest file's first line decides for all of them.
  const bool current_layout = found.files.empty() || FirstLineCommas(found.files.front().content) == kOldValues;
  for (OldTabFile& file : found.files) {
    if (current_layout || !found.problem.empty()) break;
    std::optional<std::string> converted = Converted(file.content, FileName(file.number), found.problem);
    if (!converted) break;
    file.content = std::move(*converted);
    file.converted = true;
  }
  if (!found.problem.empty()) found.files.clear();
  return found;
}
