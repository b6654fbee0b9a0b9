// Small POSIX helpers behind the durable text file functions.
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

namespace files {

// An open file descriptor, closed when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  ~FileDescriptor();
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
      Close();
      fd_ = other.fd_;
      other.fd_ = -1;
    }
    return *this;
  }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now and reports a failed close (a late write error on some file systems).
  std::error_code Close();
  // Hands the descriptor over to a caller that closes it itself.
  int Release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// The error of the last failed system call.
std::error_code LastError();

// Writes every byte, going on after short writes and interrupted calls.
std::error_code WriteAll(int fd, std::string_view bytes);

// Syncs a folder, so a file created or renamed in it survives a crash
// (through the door: own_folder.h).
std::error_code SyncFolder(const std::filesystem::path& folder);

// Copies `source` byte for byte into `target` (made, or overwritten; mode
// 0600 either way) and flushes the copy to the disk. Nothing may write
// `source` meanwhile. Both are the till's own files (own_files.h): a link or
// anything but a regular file at either is refused.
std::error_code CopyFileDurably(const std::filesystem::path& source, const std::filesystem::path& target);

// The same from `from`, a regular file held open for reading, from where it stands.
std::error_code CopyOpenFileDurably(const FileDescriptor& from, const std::filesystem::path& target);

}  // namespace files
