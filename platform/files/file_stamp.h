// What tells one version of a file from another without reading it, for
// caches that must notice an edit made by another program.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

#include "platform/files/own_folder.h"

namespace files {

struct FileStamp {
  unsigned long long device = 0;
  unsigned long long inode = 0;
  long long size = 0;
  long long modified_ns = 0;
  long long changed_ns = 0;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of a regular file (never through a link, own_files.h);
// nothing when there is no such file.
std::optional<FileStamp> StampOfFile(const std::filesystem::path& path);
// The same, `path` walked from the folder held open `from` where it lies
// below it (own_files.h).
std::optional<FileStamp> StampOfFile(const OwnFolder& from, const std::filesystem::path& path);

// Whether the file's last change is at least `settle` old. Two writes within
// one tick of the file system's clock can leave the same stamp behind, so a
// stamp proves the file unchanged only once the file has settled. The change
// time cannot be set back by hand, so it bounds the last write.
bool Settled(const FileStamp& stamp, std::chrono::nanoseconds settle);

}  // namespace files
