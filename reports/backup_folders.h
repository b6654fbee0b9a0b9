// The folders of the weekday backup, copied and removed through the door to
// the till's files (platform/files/own_folder.h): nothing is followed
// through a link, and a link, a pipe or a device found in them is left alone.
#pragma once

#include <filesystem>
#include <string>

// Removes the folder `folder` with all it holds, read-only files and
// folders included. True when nothing is left under the name.
bool RemoveBackupFolder(const std::filesystem::path& folder);

// Copies the real folder `source` with its files and folders into `target`
// (made when missing). Returns an empty text when done, else what failed,
// a name that is not the till's own file or folder among it.
std::string CopyOwnFolderTree(const std::filesystem::path& source, const std::filesystem::path& target);
