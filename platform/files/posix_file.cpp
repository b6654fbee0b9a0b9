/*
 * Holds file descriptors, writes whole buffers and makes durable copies. Every copy runs through
 * CopyOpenFileDurablyWith. It opens or makes the target through OpenOwnFile, truncates it and sets
 * its mode, and moves the bytes by copy_file_range or else by a read and write loop. It then
 * writes the patch over them at its offset and flushes and closes the copy. Each failure is
 * returned at once, and the target may be left part written.
 */
#include "platform/files/posix_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/files/file_modes.h"
#include "platform/files/own_files.h"
#include "platform/files/patched_copy.h"

namespace files {

FileDescriptor::~FileDescriptor() { Close(); }

std::error_code FileDescriptor::Close() {
  if (fd_ < 0) return {};
  int result = ::close(fd_);
  fd_ = -1;
  // After close fails with EINTR the descriptor is gone on Linux: do not retry.
  if (result != 0 && errno != EINTR) return LastError();
  return {};
}

std::error_code LastError() { return std::error_code(errno, std::generic_category()); }

// A short write only advances the view: 10 bytes with 4 written leaves 6 for the next call.
std::error_code WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return {};
}

namespace {

// Writes `bytes` at `offset`, going on after short writes and interrupted calls.
std::error_code WriteAllAt(int fd, std::string_view bytes, off_t offset) {
  while (!bytes.empty()) {
    const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), offset);
    if (written < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    bytes.remove_prefix(static_cast<size_t>(written));
    // pwrite leaves the file offset alone, so the offset for the next part is advanced here.
    offset += written;
  }
  return {};
}

// The copy from a file held open; a failure is of the copy or of the read.
std::error_code CopyOpenFileDurablyWith(const FileDescriptor& from, const std::filesystem::path& target,
                                        std::uintmax_t patch_at, std::string_view patch) {
  std::error_code opened;
  FileDescriptor to = OpenOwnFile(target, O_WRONLY | O_CREAT | O_TRUNC, &opened);
  if (!to.valid()) return opened;
  // Set explicitly because O_CREAT's mode applies only to a new file; an overwritten target keeps
  // its old mode otherwise.
  if (::fchmod(to.get(), kNewFileMode) != 0) return LastError();
  // The kernel copies without the bytes passing through here where it can.
  for (;;) {
    // Null offsets make the call use and advance both descriptors' own offsets, so the copy starts
    // where `from` stands. A fallback after a partial copy reads on from that point. Each call
    // asks for at most 1 << 30 bytes, and 0 means the end of the source.
    const ssize_t copied = ::copy_file_range(from.get(), nullptr, to.get(), nullptr, 1 << 30, 0);
    if (copied == 0) break;
    if (copied > 0) continue;
    if (errno == EINTR) continue;
    // These errors mean the kernel cannot copy between these two files; any other error is a real
    // failure and ends the copy.
    if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) return LastError();
    std::vector<char> buffer(1 << 20);
    for (;;) {
      const ssize_t read = ::read(from.get(), buffer.data(), buffer.size());
      if (read < 0 && errno == EINTR) continue;
      if (read < 0) return LastError();
      if (read == 0) break;
      if (std::error_code written = WriteAll(to.get(), std::string_view(buffer.data(), static_cast<size_t>(read)))) {
        return written;
      }
    }
    break;
  }
  // An empty patch writes nothing, which is how CopyFileDurably and CopyOpenFileDurably get a
  // plain copy.
  if (std::error_code patched = WriteAllAt(to.get(), patch, static_cast<off_t>(patch_at))) return patched;
  if (::fsync(to.get()) != 0) return LastError();
  // Close is reported rather than left to the destructor, because a late write error can first
  // show here.
  return to.Close();
}

}  // namespace

std::error_code CopyFileDurably(const std::filesystem::path& source, const std::filesystem::path& target) {
  return CopyFileDurablyWith(source, target, 0, {});
}

std::error_code CopyFileDurablyWith(const std::filesystem::path& source, const std::filesystem::path& target,
                                    std::uintmax_t patch_at, std::string_view patch) {
  std::error_code opened;
  FileDescriptor from = OpenOwnFile(source, O_RDONLY, &opened);
  if (!from.valid()) return opened;
  return CopyOpenFileDurablyWith(from, target, patch_at, patch);
}

std::error_code CopyOpenFileDurably(const FileDescriptor& from, const std::filesystem::path& target) {
  return CopyOpenFileDurablyWith(from, target, 0, {});
}

}  // namespace files
