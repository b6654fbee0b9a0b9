#include "platform/files/windows_path.h"

#include <system_error>

#include "platform/basic/text_compare.h"

namespace files {

std::optional<std::vector<std::string>> SplitWindowsPath(std::string_view path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part == ".." || part.find('\0') != std::string_view::npos) return std::nullopt;
    if (!part.empty() && part != ".") parts.emplace_back(part);
    start = end + 1;
  }
  return parts;
}

std::optional<std::string> FindEntryIgnoringCase(const std::filesystem::path& folder,
                                                 std::string_view name) {
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::symlink_status(folder / name, error))) {
    return std::string(name);
  }
  std::optional<std::string> best;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) return std::nullopt;
  for (const auto& entry : entries) {
    std::string candidate = entry.path().filename().string();
    // Several spellings of one name can exist on Linux; take the first in name
    // order so the choice does not depend on the order of the folder.
    if (basic::EqualsIgnoringCase(candidate, name) && (!best || candidate < *best)) best = candidate;
  }
  return best;
}

std::filesystem::path ResolveBelow(const std::filesystem::path& base, std::string_view relative) {
  std::optional<std::vector<std::string>> parts = SplitWindowsPath(relative);
  if (!parts) return {};
  std::filesystem::path result = base;
  bool still_existing = true;
  for (const std::string& part : *parts) {
    std::optional<std::string> found;
    if (still_existing) found = FindEntryIgnoringCase(result, part);
    still_existing = found.has_value();
    result /= found ? *found : part;
  }
  return result;
}

}  // namespace files
