#include "platform/files/own_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/files/file_modes.h"
#include "platform/files/not_own_entry.h"

namespace files {
namespace {

namespace fs = std::filesystem;

std::error_code Report(std::error_code reason, std::error_code* error) {
  if (error) *error = reason;
  return reason;
}

// A name that is there but could not be taken: a link (ELOOP; EMLINK where
// a file system says so), or a pipe with no reader (ENXIO). A folder where a
// file belongs, or a file where a folder does, keeps its own error.
std::error_code Refused(int error) {
  if (error == ELOOP || error == ENXIO || error == EMLINK) return NotOwnEntry();
  return std::error_code(error, std::generic_category());
}

// Why an entry of kind `found` is not the `wanted` one.
std::error_code WrongKind(OwnEntry found, OwnEntry wanted) {
  if (found == OwnEntry::kFolder) return std::make_error_code(std::errc::is_a_directory);
  if (found == OwnEntry::kFile && wanted == OwnEntry::kFolder) return std::make_error_code(std::errc::not_a_directory);
  return NotOwnEntry();
}

OwnEntry KindOf(mode_t mode) {
  if (S_ISREG(mode)) return OwnEntry::kFile;
  if (S_ISDIR(mode)) return OwnEntry::kFolder;
  return OwnEntry::kOther;
}

// Opens the folder `part` inside `parent` without following a link, able
// to list and flush it where the rights allow, else only to work inside it.
// A link or anything but a folder refuses as ELOOP; only a regular file in
// a folder's place keeps ENOTDIR.
FileDescriptor OpenPart(int parent, const char* part) {
  FileDescriptor fd(::openat(parent, part, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.valid() && errno == EACCES) fd = FileDescriptor(::openat(parent, part, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.valid() && errno == ENOTDIR) {
    struct stat status {};
    const bool regular = ::fstatat(parent, part, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode);
    errno = regular ? ENOTDIR : ELOOP;
  }
  return fd;
}

// The kernel walks the whole path at once and refuses any link on it; older
// kernels (and sandboxes that forbid the call) give ENOSYS or EPERM.
// `resolve` RESOLVE_BENEATH keeps a relative walk inside `start`.
FileDescriptor OpenAtOnce(int start, const fs::path& path, std::uint64_t resolve, int& error) {
  for (const std::uint64_t flags : {std::uint64_t{O_RDONLY}, std::uint64_t{O_PATH}}) {
    open_how how{};
    how.flags = flags | O_DIRECTORY | O_CLOEXEC;
    how.resolve = resolve | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    const long fd = ::syscall(SYS_openat2, start, path.c_str(), &how, sizeof how);
    if (fd >= 0) return FileDescriptor(static_cast<int>(fd));
    error = errno;
    if (error != EACCES) break;
  }
  return FileDescriptor();
}

// Whether a walk the kernel refused is made again part by part: where the
// call is missing or forbidden, to make missing parts, and to tell a link
// from a file where a folder belongs.
bool NeedsPartByPart(int error, bool make) {
  return error == ENOSYS || error == EPERM || error == EAGAIN || error == EXDEV || error == ENOTDIR ||
         (error == ENOENT && make);
}

// One part at a time, each opened from the one before it; a missing part is
// made first when `make`. `start` stays the caller's.
FileDescriptor OpenPartByPart(int start, const fs::path& relative, bool make, int& error) {
  FileDescriptor at;
  for (const fs::path& part : relative) {
    if (part.empty() || part == ".") continue;
    const int parent = at.valid() ? at.get() : start;
    FileDescriptor next = OpenPart(parent, part.c_str());
    if (!next.valid() && errno == ENOENT && make) {
      if (::mkdirat(parent, part.c_str(), kNewFolderMode) != 0 && errno != EEXIST) {
        error = errno;
        return FileDescriptor();
      }
      next = OpenPart(parent, part.c_str());
    }
    if (!next.valid()) {
      error = errno;
      return FileDescriptor();
    }
    at = std::move(next);
  }
  if (at.valid()) return at;
  // The start itself (".", "/") is opened for listing too.
  FileDescriptor self = OpenPart(start, ".");
  if (!self.valid()) error = errno;
  return self;
}

// `relative` (no ".." in it) walked from the folder `start`, never leaving it
// nor following a link.
std::error_code WalkFrom(int start, const fs::path& relative, bool make, FileDescriptor& out) {
  int error = 0;
  FileDescriptor fd = OpenAtOnce(start, relative, RESOLVE_BENEATH, error);
  if (!fd.valid() && NeedsPartByPart(error, make)) fd = OpenPartByPart(start, relative, make, error);
  if (!fd.valid()) return Refused(error);
  out = std::move(fd);
  return {};
}

// Whether the absolute `path` is already in its normal form: no empty,
// "." or ".." part and no trailing separator. Most paths the till asks for
// are, and making the normal form costs more than the walk's own call.
bool IsPlainAbsolute(const fs::path& path) {
  const std::string& text = path.native();
  if (text.size() < 2 || text.front() != '/' || text.back() == '/') return false;
  return text.find("//") == std::string::npos && text.find("/.") == std::string::npos;
}

// A relative path starts at the current folder (whose path the kernel gives
// free of links); ".." parts are taken lexically, never climbed on the disk.
std::error_code OpenFolderPath(const fs::path& path, bool make, FileDescriptor& out) {
  if (path.empty()) return std::make_error_code(std::errc::invalid_argument);
  std::error_code error_here;
  fs::path normal = IsPlainAbsolute(path)
                        ? path
                        : (path.is_absolute() ? path : fs::current_path(error_here) / path).lexically_normal();
  if (error_here) return error_here;
  if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();  // "a/b/" is "a/b"
  // The whole path from the root in one call: nothing lies above "/" to
  // climb out to, so refusing every link is the walk's whole rule. The root
  // is opened only for the walk part by part.
  int error = 0;
  FileDescriptor at_once = OpenAtOnce(AT_FDCWD, normal, 0, error);
  if (at_once.valid()) {
    out = std::move(at_once);
    return {};
  }
  if (!NeedsPartByPart(error, make)) return Refused(error);
  FileDescriptor start(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!start.valid()) return LastError();
  fs::path relative = normal.relative_path();
  if (relative.empty()) relative = ".";
  return WalkFrom(start.get(), relative, make, out);
}

}  // namespace

bool IsOnePart(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

OwnFolder OwnFolder::Open(const fs::path& path, std::error_code* error) {
  FileDescriptor fd;
  if (Report(OpenFolderPath(path, false, fd), error)) return OwnFolder();
  return OwnFolder(std::move(fd), path);
}

OwnFolder OwnFolder::Make(const fs::path& path, std::error_code* error) {
  FileDescriptor fd;
  if (Report(OpenFolderPath(path, true, fd), error)) return OwnFolder();
  return OwnFolder(std::move(fd), path);
}

std::optional<fs::path> OwnFolder::PathBelow(const fs::path& path) const {
  if (!valid() || !path.is_absolute()) return std::nullopt;
  // Both in their normal form already: a part-by-part comparison is a
  // comparison of the text up to a separator.
  if (IsPlainAbsolute(path) && IsPlainAbsolute(path_)) {
    const std::string& text = path.native();
    const std::string& mine = path_.native();
    if (text == mine) return fs::path();
    if (text.size() > mine.size() && text.compare(0, mine.size(), mine) == 0 && text[mine.size()] == '/') {
      return fs::path(text.substr(mine.size() + 1));
    }
    return std::nullopt;
  }
  const fs::path normal = path.lexically_normal();
  auto part = normal.begin();
  for (const fs::path& mine : path_) {
    if (mine.empty()) continue;  // a trailing separator
    if (part == normal.end() || *part != mine) return std::nullopt;
    ++part;
  }
  fs::path relative;
  for (; part != normal.end(); ++part) {
    if (*part == "..") return std::nullopt;
    if (!part->empty() && *part != ".") relative /= *part;
  }
  return relative;
}

OwnFolder OwnFolder::OpenBelow(const fs::path& path, std::error_code* error) const {
  const std::optional<fs::path> relative = PathBelow(path);
  if (!relative) return Open(path, error);
  FileDescriptor fd;
  if (Report(WalkFrom(fd_.get(), relative->empty() ? fs::path(".") : *relative, false, fd), error)) return OwnFolder();
  return OwnFolder(std::move(fd), relative->empty() ? path_ : path_ / *relative);
}

OwnEntry OwnFolder::EntryAt(std::string_view name, struct stat* status) const {
  if (!valid() || !IsOnePart(name)) return OwnEntry::kOther;
  struct stat found {};
  if (::fstatat(fd(), std::string(name).c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? OwnEntry::kNone : OwnEntry::kOther;
  }
  if (status != nullptr) *status = found;
  return KindOf(found.st_mode);
}

std::optional<struct stat> OwnFolder::FileStatus(std::string_view name) const {
  struct stat status {};
  if (!valid() || !IsOnePart(name) || ::fstatat(fd(), std::string(name).c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  return status;
}

FileDescriptor OwnFolder::OpenFile(std::string_view name, int flags, std::error_code* error,
                                   struct stat* opened_status) const {
  if (!valid()) return (Report(std::make_error_code(std::errc::bad_file_descriptor), error), FileDescriptor());
  if (!IsOnePart(name)) return (Report(std::make_error_code(std::errc::invalid_argument), error), FileDescriptor());
  const std::string part(name);
  // Looked at first, so nothing but a file is ever opened: opening a device
  // can act on it.
  const OwnEntry entry = EntryAt(name);
  if (entry != OwnEntry::kNone && entry != OwnEntry::kFile) {
    return (Report(WrongKind(entry, OwnEntry::kFile), error), FileDescriptor());
  }
  const int open_flags = (flags & ~O_TRUNC) | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
  FileDescriptor fd(::openat(fd_.get(), part.c_str(), open_flags | O_NONBLOCK, kNewFileMode));
  if (!fd.valid()) return (Report(Refused(errno), error), FileDescriptor());
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) return (Report(LastError(), error), FileDescriptor());
  // A file with a second name (an owner's copy made of hard links) is a
  // regular file like any other: the kernel's protected hard links keep
  // anyone from linking in a file they could not write themselves.
  if (!S_ISREG(status.st_mode)) return (Report(NotOwnEntry(), error), FileDescriptor());
  // Reads and writes of a regular file never wait anyway; the flag only kept
  // a pipe put under the name meanwhile from holding the open.
  // The status flags the file was opened with are known: set without asking.
  (void)::fcntl(fd.get(), F_SETFL, open_flags);
  if ((flags & O_TRUNC) && ::ftruncate(fd.get(), 0) != 0) return (Report(LastError(), error), FileDescriptor());
  if (opened_status != nullptr) *opened_status = status;
  Report({}, error);
  return fd;
}

FileDescriptor OwnFolder::MakeFile(std::string_view name, std::error_code* error) const {
  if (!valid()) return (Report(std::make_error_code(std::errc::bad_file_descriptor), error), FileDescriptor());
  if (!IsOnePart(name)) return (Report(std::make_error_code(std::errc::invalid_argument), error), FileDescriptor());
  FileDescriptor fd(::openat(fd_.get(), std::string(name).c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, kNewFileMode));
  if (!fd.valid()) return (Report(Refused(errno), error), FileDescriptor());
  Report({}, error);
  return fd;
}

OwnFolder OwnFolder::OpenFolder(std::string_view name, std::error_code* error) const {
  if (!valid()) return (Report(std::make_error_code(std::errc::bad_file_descriptor), error), OwnFolder());
  if (!IsOnePart(name)) return (Report(std::make_error_code(std::errc::invalid_argument), error), OwnFolder());
  const std::string part(name);
  FileDescriptor fd = OpenPart(fd_.get(), part.c_str());
  if (!fd.valid()) return (Report(Refused(errno), error), OwnFolder());
  Report({}, error);
  return OwnFolder(std::move(fd), path_ / part);
}

std::error_code OwnFolder::RemoveFile(std::string_view name) const {
  if (!valid()) return std::make_error_code(std::errc::bad_file_descriptor);
  const OwnEntry entry = EntryAt(name);
  if (entry == OwnEntry::kNone) return std::make_error_code(std::errc::no_such_file_or_directory);
  if (entry != OwnEntry::kFile) return WrongKind(entry, OwnEntry::kFile);
  // Should a link take the file's place meanwhile, unlinkat removes the link,
  // never what it leads to.
  if (::unlinkat(fd(), std::string(name).c_str(), 0) != 0) return Refused(errno);
  return {};
}

namespace {

// Why a rename of `source`, found at the name moved, onto `target`, found
// at the name it goes to, may not be tried when `kind` is moved.
std::error_code KindRefusal(OwnEntry source, OwnEntry target, Replace replace, OwnEntry kind) {
  if (source == OwnEntry::kNone) return std::make_error_code(std::errc::no_such_file_or_directory);
  if (source != kind) return WrongKind(source, kind);
  if (target != OwnEntry::kNone && target != kind) return WrongKind(target, kind);
  if (target == kind && replace == Replace::kNever) return std::make_error_code(std::errc::file_exists);
  return {};
}

// Why a rename of the `kind` of entry at `from` to `to` may not be tried;
// nothing when it may.
std::error_code RenameRefusal(const OwnFolder& from_folder, std::string_view from, const OwnFolder& to_folder,
                              std::string_view to, Replace replace, OwnEntry kind) {
  if (!from_folder.valid() || !to_folder.valid()) return std::make_error_code(std::errc::bad_file_descriptor);
  if (!IsOnePart(from) || !IsOnePart(to)) return std::make_error_code(std::errc::invalid_argument);
  return KindRefusal(from_folder.EntryAt(from), to_folder.EntryAt(to), replace, kind);
}

// A file system whose rename takes no flags (NFS says EINVAL), or a kernel
// without renameat2.
bool NoRenameFlags(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

// Where rename cannot promise to replace nothing, the name is looked at
// again and the plain call made inside the same folders: only this till
// writes them.
std::error_code RenameEntry(const OwnFolder& from_folder, const std::string& from, const OwnFolder& to_folder,
                            const std::string& to, Replace replace) {
  if (replace == Replace::kNever) {
    if (::renameat2(from_folder.fd(), from.c_str(), to_folder.fd(), to.c_str(), RENAME_NOREPLACE) == 0) return {};
    if (!NoRenameFlags(errno)) return Refused(errno);
    if (to_folder.EntryAt(to) != OwnEntry::kNone) return std::make_error_code(std::errc::file_exists);
  }
  if (::renameat(from_folder.fd(), from.c_str(), to_folder.fd(), to.c_str()) != 0) return Refused(errno);
  return {};
}

}  // namespace

std::error_code OwnFolder::RenameFile(std::string_view from, const OwnFolder& to_folder, std::string_view to,
                                      Replace replace) const {
  if (!valid() || !to_folder.valid()) return std::make_error_code(std::errc::bad_file_descriptor);
  if (!IsOnePart(from) || !IsOnePart(to)) return std::make_error_code(std::errc::invalid_argument);
  // Each name looked at once: what stands there decides both whether the
  // two are one file and whether the move may be tried.
  struct stat source_status {};
  struct stat target_status {};
  const OwnEntry source = EntryAt(from, &source_status);
  const OwnEntry target = to_folder.EntryAt(to, &target_status);
  // Both names one file: the move is done but for the old name, which a
  // rename onto the file itself would leave. A file moved onto its very own
  // name is where it is to be: that name is the only one it has there.
  if (source == OwnEntry::kFile && target == OwnEntry::kFile && source_status.st_dev == target_status.st_dev &&
      source_status.st_ino == target_status.st_ino) {
    if (from == to && IsSameFolder(to_folder)) return {};
    if (::unlinkat(fd(), std::string(from).c_str(), 0) != 0) return Refused(errno);
    return {};
  }
  if (std::error_code refused = KindRefusal(source, target, replace, OwnEntry::kFile)) return refused;
  return RenameEntry(*this, std::string(from), to_folder, std::string(to), replace);
}

std::error_code OwnFolder::RenameFolder(std::string_view from, const OwnFolder& to_folder, std::string_view to,
                                        Replace replace) const {
  if (std::error_code refused = RenameRefusal(*this, from, to_folder, to, replace, OwnEntry::kFolder)) return refused;
  return RenameEntry(*this, std::string(from), to_folder, std::string(to), replace);
}

std::error_code OwnFolder::ExchangeFolders(std::string_view a, std::string_view b) const {
  if (std::error_code refused = RenameRefusal(*this, a, *this, b, Replace::kAllowed, OwnEntry::kFolder)) return refused;
  if (EntryAt(b) == OwnEntry::kNone) return std::make_error_code(std::errc::no_such_file_or_directory);
  if (::renameat2(fd(), std::string(a).c_str(), fd(), std::string(b).c_str(), RENAME_EXCHANGE) == 0) return {};
  if (NoRenameFlags(errno)) return std::make_error_code(std::errc::operation_not_supported);
  return Refused(errno);
}

std::error_code OwnFolder::RemoveFolderTree(std::string_view name) const {
  std::error_code error;
  const OwnFolder folder = OpenFolder(name, &error);
  if (!folder.valid()) return error;
  std::error_code left;
  for (const FolderEntry& entry : folder.List(&error)) {
    std::error_code removed;
    if (entry.kind == OwnEntry::kFolder) removed = folder.RemoveFolderTree(entry.name);
    if (entry.kind != OwnEntry::kFolder) removed = folder.RemoveFile(entry.name);
    if (removed && !left) left = removed;
  }
  if (error) return error;
  if (left) return left;
  if (::unlinkat(fd(), std::string(name).c_str(), AT_REMOVEDIR) != 0) return Refused(errno);
  return {};
}

bool OwnFolder::IsSameFolder(const OwnFolder& other) const {
  struct stat mine {};
  struct stat theirs {};
  return valid() && other.valid() && ::fstat(fd(), &mine) == 0 && ::fstat(other.fd(), &theirs) == 0 &&
         mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino;
}

std::vector<FolderEntry> OwnFolder::List(std::error_code* error) const {
  std::vector<FolderEntry> entries;
  if (!valid()) return (Report(std::make_error_code(std::errc::bad_file_descriptor), error), entries);
  // The listing gets its own descriptor: closedir closes it.
  const int listed = ::openat(fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* folder = listed >= 0 ? ::fdopendir(listed) : nullptr;
  if (folder == nullptr) {
    const std::error_code reason = LastError();
    if (listed >= 0) ::close(listed);
    return (Report(reason, error), entries);
  }
  errno = 0;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    OwnEntry kind = OwnEntry::kOther;
    if (entry->d_type == DT_REG) kind = OwnEntry::kFile;
    if (entry->d_type == DT_DIR) kind = OwnEntry::kFolder;
    if (entry->d_type == DT_UNKNOWN) kind = EntryAt(name);
    entries.push_back({std::string(name), kind});
  }
  const std::error_code reason = errno != 0 ? LastError() : std::error_code();
  ::closedir(folder);
  std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  Report(reason, error);
  return entries;
}

std::error_code OwnFolder::Sync() const {
  if (!valid()) return std::make_error_code(std::errc::bad_file_descriptor);
  if (::fsync(fd()) != 0) return LastError();
  return {};
}

}  // namespace files
