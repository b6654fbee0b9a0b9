// Emptying a folder of its files, as a "delete *.*" did: the folder itself
// and any folder in it stay.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace files {

// Deletes every entry of `folder` that is not a folder (a link is deleted,
// not what it points at) and flushes the folder, so the deletions survive a
// crash. A missing folder holds nothing to delete. What could not be
// deleted, one text each ("TAB1.NEW: Permission denied"); empty when all went.
// An entry for which `keep` is true stays.
std::vector<std::string> DeleteFilesIn(const std::filesystem::path& folder,
                                       const std::function<bool(const std::filesystem::path&)>& keep = {});

}  // namespace files
