#include "platform/files/folder_names.h"

#include <algorithm>
#include <system_error>

#include "platform/basic/text_compare.h"

namespace files {

FolderNames::FolderNames(std::filesystem::path folder) : folder_(std::move(folder)) {
  std::error_code error;
  for (std::filesystem::directory_iterator entries(folder_, error), end; !error && entries != end;
       entries.increment(error)) {
    names_.push_back(entries->path().filename().string());
  }
  std::sort(names_.begin(), names_.end());
}

std::optional<std::string> FolderNames::FindIgnoringCase(std::string_view name) const {
  if (std::binary_search(names_.begin(), names_.end(), name)) return std::string(name);
  for (const std::string& candidate : names_) {
    if (basic::EqualsIgnoringCase(candidate, name)) return candidate;
  }
  return std::nullopt;
}

}  // namespace files
