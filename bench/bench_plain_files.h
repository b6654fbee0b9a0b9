// The file work of the benchmarks' plain programs, in bare system calls: no
// helper of the till's own (its door to the data directory, its checks of
// what stands under a name) may stand in the reference a key is measured
// against. Each call does the least that is as durable as the till's step.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>

namespace plain {

// The whole of `bytes` written at the file offset; false on a failed write.
inline bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return true;
}

// Opens, writes and flushes the file (made 0600 when new), then closes it.
inline bool WriteAndFlush(const std::string& path, std::string_view bytes, int how) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | how, 0600);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  return ::close(fd) == 0 && written;
}

// The file rewritten where it stands, without a flush: a file that
// protects nothing (the last receipt number, for a reprint).
inline bool RewriteInPlace(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool written = ::pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()) &&
                       ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
  return ::close(fd) == 0 && written;
}

// The value of `key` in an INI file's text ("KEY=value" on a line of its
// own), or nothing.
inline std::optional<std::string> IniValue(const std::string& text, const std::string& key) {
  const std::string wanted = key + "=";
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    const std::string_view line(text.data() + at, (end == std::string::npos ? text.size() : end) - at);
    at = end == std::string::npos ? text.size() : end + 1;
    if (line.starts_with(wanted)) {
      std::string value(line.substr(wanted.size()));
      while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
      return value;
    }
  }
  return std::nullopt;
}

inline bool AppendDurably(const std::string& path, std::string_view bytes) {
  return WriteAndFlush(path, bytes, O_APPEND);
}

// The folder's entries flushed: a new, renamed or removed name in it lasts.
inline bool SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
}

// The file replaced whole: written and flushed under a temporary name in
// its folder, then renamed over it. The folder is left to the caller.
inline bool ReplaceLeavingFolder(const std::string& path, std::string_view bytes) {
  const std::string temporary = path + ".new";
  return WriteAndFlush(temporary, bytes, O_TRUNC) && ::rename(temporary.c_str(), path.c_str()) == 0;
}

// ReplaceLeavingFolder, then the folder `folder` (the file's) flushed.
inline bool Replace(const std::string& folder, const std::string& name, std::string_view bytes) {
  return ReplaceLeavingFolder(folder + "/" + name, bytes) && SyncFolder(folder);
}

inline std::optional<std::string> ReadAll(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char block[65536];
  ssize_t got = 0;
  while ((got = ::read(fd, block, sizeof block)) > 0 || (got < 0 && errno == EINTR)) {
    if (got > 0) bytes.append(block, static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (got < 0) return std::nullopt;
  return bytes;
}

// A new copy of the file, flushed. The kernel copies the bytes where it
// can, as the till's copy has it; else they pass through a buffer.
inline bool CopyDurably(const std::string& from, const std::string& to) {
  const int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (source < 0) return false;
  const int target = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  bool copied = target >= 0;
  ssize_t got = 1;
  while (copied && got != 0) {
    got = ::copy_file_range(source, nullptr, target, nullptr, 1 << 30, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
  }
  if (copied && got < 0) {
    char block[1 << 16];
    while (copied && (got = ::read(source, block, sizeof block)) != 0) {
      if (got < 0 && errno == EINTR) continue;
      copied = got > 0 && WriteAll(target, std::string_view(block, static_cast<std::size_t>(got)));
    }
  }
  copied = copied && ::fsync(target) == 0;
  ::close(source);
  return target >= 0 && ::close(target) == 0 && copied;
}

// Each file of the folder `from` copied into the folder `to`, each
// flushed, then `to` itself.
inline bool CopyFolderDurably(const std::string& from, const std::string& to) {
  DIR* folder = ::opendir(from.c_str());
  if (folder == nullptr) return false;
  bool copied = true;
  while (const dirent* entry = ::readdir(folder)) {
    if (entry->d_name[0] == '.') continue;  // the folder itself and its parent
    copied = copied && CopyDurably(from + "/" + entry->d_name, to + "/" + entry->d_name);
  }
  ::closedir(folder);
  return copied && SyncFolder(to);
}

// The folder `path` and everything in it removed, its subfolders first.
inline bool RemoveFolderTree(const std::string& path) {
  DIR* folder = ::opendir(path.c_str());
  if (folder == nullptr) return false;
  bool removed = true;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string inside = path + "/" + name;
    removed = removed && (entry->d_type == DT_DIR ? RemoveFolderTree(inside) : ::unlink(inside.c_str()) == 0);
  }
  ::closedir(folder);
  return removed && ::rmdir(path.c_str()) == 0;
}

}  // namespace plain
