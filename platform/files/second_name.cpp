#include "platform/files/second_name.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/files/not_own_entry.h"
#include "platform/files/posix_file.h"

namespace files {
namespace {

std::error_code CopyInto(int from, int to) {
  std::vector<char> buffer(1 << 20);
  for (;;) {
    const ssize_t read = ::read(from, buffer.data(), buffer.size());
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) return LastError();
    if (read == 0) return {};
    if (std::error_code written = WriteAll(to, std::string_view(buffer.data(), static_cast<size_t>(read)))) {
      return written;
    }
  }
}

// The copy is made under its final name only with O_EXCL, so a name taken
// meanwhile is never written; a copy cut short is removed again.
std::error_code CopyUnderNewName(const OwnFolder& folder, std::string_view from, std::string_view to) {
  std::error_code error;
  FileDescriptor source = folder.OpenFile(from, O_RDONLY, &error);
  if (!source.valid()) return error;
  FileDescriptor copy = folder.OpenFile(to, O_WRONLY | O_CREAT | O_EXCL, &error);
  if (!copy.valid()) return error;
  error = CopyInto(source.get(), copy.get());
  if (!error && ::fsync(copy.get()) != 0) error = LastError();
  if (std::error_code closed = copy.Close(); !error) error = closed;
  if (error) {
    (void)folder.RemoveFile(to);
    return error;
  }
  return folder.Sync();
}

}  // namespace

bool LinksRefused(int error) {
  return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK || error == EACCES;
}

std::error_code AddSecondName(const OwnFolder& folder, std::string_view from, std::string_view to) {
  if (!IsOnePart(from) || !IsOnePart(to)) return std::make_error_code(std::errc::invalid_argument);
  if (folder.EntryAt(from) != OwnEntry::kFile) return NotOwnEntry();
  // Within the folder held open; a link under `from` would be linked as the
  // link itself, never followed, and the check above refuses one anyway.
  if (::linkat(folder.fd(), std::string(from).c_str(), folder.fd(), std::string(to).c_str(), 0) == 0) {
    return folder.Sync();
  }
  const int error = errno;
  if (!LinksRefused(error)) return std::error_code(error, std::generic_category());
  return CopyUnderNewName(folder, from, to);
}

}  // namespace files
