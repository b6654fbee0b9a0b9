#include "utilities/old_tab_files.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "common/input_fields.h"
#include "common/sale_record.h"
#include "platform/basic/text_compare.h"
#include "platform/files/not_own_entry.h"
#include "platform/files/own_files.h"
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
  const std::vector<files::FolderEntry> entries = files::ListOwnFolder(folder, &error);
  if (error && error != std::errc::no_such_file_or_directory) {
    found.problem = "UPGRADE\\TAB cannot be read (" + error.message() + ")";
    return found;
  }
  std::vector<files::OwnEntry> kinds(kOldTabFileCount + 1, files::OwnEntry::kNone);
  for (const files::FolderEntry& entry : entries) {
    if (entry.kind == files::OwnEntry::kFile && IsOldSettledFile(entry.name)) found.old_names.push_back(entry.name);
    for (int n = 1; n <= kOldTabFileCount; ++n) {
      if (entry.name == FileName(n)) kinds[static_cast<std::size_t>(n)] = entry.kind;
    }
  }
  for (int n = 1; n <= kOldTabFileCount; ++n) {
    const files::OwnEntry kind = kinds[static_cast<std::size_t>(n)];
    if (kind == files::OwnEntry::kNone) continue;
    // A link or a pipe under the name is no tab file of the till's: the
    // import stops as it would at a file it cannot read.
    const std::optional<std::string> content =
        kind == files::OwnEntry::kFile ? files::ReadAll(folder / FileName(n), &error) : std::nullopt;
    if (!content) {
      if (kind != files::OwnEntry::kFile) error = files::NotOwnEntry();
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
