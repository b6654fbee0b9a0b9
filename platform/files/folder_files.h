// Emptying a folder of its files, as a "delete *.*" did: the folder itself
// and any folder in it stay.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace files {

// Deletes every regular file of the real folder `folder` (through the door,
// own_folder.h) and flushes the folder, so the deletions survive a crash. A
// missing folder holds nothing to delete. A link, a pipe or a device in it
// is left alone, and so is a folder linked at `folder` or on its path. What
// could not be deleted or was left alone, one text each ("TAB1.NEW:
// Permission denied"), for the log; empty when all went.
// An entry for which `keep` is true stays.
std::vector<std::string> DeleteFilesIn(const std::filesystem::path& folder,
                                       const std::function<bool(const std::filesystem::path&)>& keep = {});

}  // namespace files
