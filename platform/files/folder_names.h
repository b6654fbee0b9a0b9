// The names in one folder, read once, for finding several of its entries
// without regard to case without reading the folder again for each.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace files {

class FolderNames {
 public:
  // Reads the folder's names (own_files.h); a folder that is missing, cannot
  // be read or is no real folder holds none.
  explicit FolderNames(std::filesystem::path folder);

  const std::filesystem::path& folder() const { return folder_; }

  // As FindEntryIgnoringCase: the exact spelling when it is there, else the
  // first match in any letter case in name order, else nothing.
  std::optional<std::string> FindIgnoringCase(std::string_view name) const;

 private:
  std::filesystem::path folder_;
  std::vector<std::string> names_;  // in name order
};

}  // namespace files
