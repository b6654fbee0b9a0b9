// The folders of the weekday backup, copied and removed through the door to
// the till's files (platform/files/own_folder.h): nothing is followed
// through a link, and a link, a pipe or a device found in them is left alone.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Removes the folder `folder` with all it holds, read-only files and
// folders included. True when nothing is left under the name.
bool RemoveBackupFolder(const std::filesystem::path& folder);

// What RemoveBackupFolder left in `folder`: each entry that stood in its
// way, by its name below `folder` ('\' between the parts) with what it is:
// "media.mdb (a link)", "TAB\X (another user's folder)".
std::vector<std::string> EntriesLeftIn(const std::filesystem::path& folder);

// A folder copied as far as its entries allow.
struct FolderCopy {
  std::string failure;                 // the copy could not be written: nothing of it counts
  std::vector<std::string> left_out;   // entries of the source it could not read, as EntriesLeftIn names them
};

// Copies the real folder `source`, the till's `name` of it ("TAB"), with
// its files and folders into `target` (made when missing). What is no
// regular file or real folder, or cannot be read, is left out and named
// ("TAB\TAB3.NEW (a link)"); the rest is copied. `source` itself left out,
// nothing is made.
FolderCopy CopyOwnFolderTree(const std::filesystem::path& source, const std::filesystem::path& target,
                             const std::string& name);
