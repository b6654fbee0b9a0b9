/*
 * Lists a folder once and answers lookups that ignore letter case from that list, relying on the
 * name order the listing gives.
 */
#include "platform/files/folder_names.h"

#include <algorithm>
#include <system_error>

#include "platform/files/own_files.h"

#include "platform/basic/text_compare.h"

namespace files {

FolderNames::FolderNames(std::filesystem::path folder) : folder_(std::move(folder)) {
  for (FolderEntry& entry : ListOwnFolder(folder_)) names_.push_back(std::move(entry.name));
}

std::optional<std::string> FolderNames::FindIgnoringCase(std::string_view name) const {
  // binary_search needs names_ sorted; the exact spelling wins over a case variant, so "Tab1" is
  // returned as asked even when "TAB1" is also there.
  if (std::binary_search(names_.begin(), names_.end(), name)) return std::string(name);
  // Otherwise a linear scan, which returns the first match in name order.
  for (const std::string& candidate : names_) {
    if (basic::EqualsIgnoringCase(candidate, name)) return candidate;
  }
  return std::nullopt;
}

}  // namespace files
