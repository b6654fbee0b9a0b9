/*
 * Reads a regular file's identity and times through the folder it lies in, without opening the
 * file, and judges whether its last change is old enough for that stamp to be trusted. The
 * path-only overload passes an invalid folder, so FolderOf opens the file's own folder by its
 * path.
 */
#include "platform/files/file_stamp.h"

#include <sys/stat.h>
#include <time.h>

#include "platform/files/own_files.h"

namespace files {
namespace {

// Seconds and nanoseconds as one count: 2 s and 5 ns give 2'000'000'005.
long long Nanoseconds(const timespec& time) { return time.tv_sec * 1'000'000'000LL + time.tv_nsec; }

}  // namespace

std::optional<FileStamp> StampOfFile(const std::filesystem::path& path) {
  return StampOfFile(OwnFolder(), path);
}

std::optional<FileStamp> StampOfFile(const OwnFolder& from, const std::filesystem::path& path) {
  OwnFolder opened;
  // `opened` must outlive the reference FolderOf returns, since that reference is `opened`
  // whenever a folder other than `from` had to be opened.
  const std::optional<struct stat> found = FolderOf(from, path, opened).FileStatus(path.filename().string());
  if (!found) return std::nullopt;
  const struct stat& status = *found;
  return FileStamp{.device = status.st_dev,
                   .inode = status.st_ino,
                   .size = status.st_size,
                   .modified_ns = Nanoseconds(status.st_mtim),
                   .changed_ns = Nanoseconds(status.st_ctim)};
}

bool Settled(const FileStamp& stamp, std::chrono::nanoseconds settle) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  // A worked case: settle 2 s and a change 1 s ago give 1e9 < 2e9, so not settled; a clock set
  // back behind the change time gives a negative age, also not settled.
  return Nanoseconds(now) - stamp.changed_ns >= settle.count();
}

}  // namespace files
