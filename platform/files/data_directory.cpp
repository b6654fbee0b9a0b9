#include "platform/files/data_directory.h"

#include <sys/stat.h>

#include <system_error>
#include <utility>

#include "platform/basic/text_compare.h"
#include "platform/files/windows_path.h"

namespace files {

namespace {

// `path` absolute and normal, without a trailing separator.
std::filesystem::path Absolute(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) absolute = path;
  absolute = absolute.lexically_normal();
  if (!absolute.has_filename() && absolute.has_relative_path()) absolute = absolute.parent_path();
  return absolute;
}

// The folder chosen at the start is taken as it stands then, any link on its
// path followed once: from here on every path below it is walked without
// following a link (own_folder.h).
std::filesystem::path Normalised(const std::filesystem::path& root) {
  std::error_code error;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(Absolute(root), error);
  return error ? Absolute(root) : Absolute(canonical);
}

// The folder holding the name the owner gave, links above that name
// followed: the name itself may be a link to a folder elsewhere.
std::filesystem::path FolderHoldingTheName(const std::filesystem::path& root) {
  return Normalised(Absolute(root).parent_path());
}

// "C:\rest" or "\rest" -> "rest" with *on_drive_c set; a path on another
// drive, a share or "C:rest" (relative to the drive's current folder) -> nothing.
std::optional<std::string_view> StripDriveC(std::string_view path, bool* on_drive_c) {
  auto is_separator = [](char c) { return c == '\\' || c == '/'; };
  *on_drive_c = false;
  if (path.size() >= 2 && path[1] == ':') {
    if ((path[0] != 'C' && path[0] != 'c') || path.size() < 3 || !is_separator(path[2])) {
      return std::nullopt;
    }
    *on_drive_c = true;
    return path.substr(3);
  }
  if (!path.empty() && is_separator(path[0])) {
    if (path.size() >= 2 && is_separator(path[1])) return std::nullopt;  // a share
    *on_drive_c = true;
    return path.substr(1);
  }
  return path;
}

// "VELDO\JNL\x" -> {"VELDO", "JNL\x"}.
std::pair<std::string_view, std::string_view> SplitFirstPart(std::string_view path) {
  size_t separator = path.find_first_of("\\/");
  if (separator == std::string_view::npos) return {path, {}};
  return {path.substr(0, separator), path.substr(separator + 1)};
}

}  // namespace

DataDirectory::DataDirectory(std::filesystem::path root)
    : root_(Normalised(root)), beside_(FolderHoldingTheName(root)) {}

std::filesystem::path DataDirectory::Beside(std::string_view name) const { return beside_ / name; }

std::shared_ptr<const OwnFolder> DataDirectory::Folder() const {
  if (!held_) return std::make_shared<const OwnFolder>();  // moved from
  const std::lock_guard<std::mutex> lock(held_->mutex);
  return FolderLocked();
}

std::shared_ptr<const OwnFolder> DataDirectory::FolderLocked() const {
  // A key's look-ups take the folder its hold found.
  if (InKeyLocked() && held_->folder) return held_->folder;
  // Not followed: a link put at the name, even to the folder held, is no
  // folder of the till's, as no walk by path would take it.
  struct stat now {};
  const bool there = ::lstat(root_.c_str(), &now) == 0;
  if (held_->folder && there && now.st_dev == held_->device && now.st_ino == held_->inode) return held_->folder;
  held_->folder.reset();
  auto opened = std::make_shared<const OwnFolder>(OwnFolder::Open(root_));
  struct stat status {};
  if (!opened->valid() || ::fstat(opened->fd(), &status) != 0) return std::make_shared<const OwnFolder>();
  held_->device = status.st_dev;
  held_->inode = status.st_ino;
  held_->folder = std::move(opened);
  return held_->folder;
}

bool DataDirectory::InKeyLocked() const { return held_->keys > 0 && held_->key_thread == std::this_thread::get_id(); }

DataDirectory::KeyHold::KeyHold(const DataDirectory& data) : held_(data.held_) {
  if (!held_) return;
  const std::lock_guard<std::mutex> lock(held_->mutex);
  if (held_->keys == 0) {
    (void)data.FolderLocked();  // what stands at the name as the key starts
    ++held_->keys_begun;
    held_->key_thread = std::this_thread::get_id();
  } else if (held_->key_thread != std::this_thread::get_id()) {
    return;
  }
  ++held_->keys;
  counted_ = true;
}

DataDirectory::KeyHold::~KeyHold() {
  if (!held_ || !counted_) return;
  const std::lock_guard<std::mutex> lock(held_->mutex);
  if (--held_->keys == 0) held_->spelt.clear();
}

unsigned long long DataDirectory::KeyRunning() const {
  if (!held_) return 0;
  const std::lock_guard<std::mutex> lock(held_->mutex);
  return InKeyLocked() ? held_->keys_begun : 0;
}

std::filesystem::path DataDirectory::ResolveBelowRoot(std::string_view relative) const {
  if (!held_) return ResolveBelow(root_, relative);
  const std::lock_guard<std::mutex> lock(held_->mutex);
  const bool in_key = InKeyLocked();
  if (in_key) {
    if (const auto spelt = held_->spelt.find(relative); spelt != held_->spelt.end()) return spelt->second;
  }
  const std::shared_ptr<const OwnFolder> held = FolderLocked();
  std::filesystem::path path = held->valid() ? ResolveBelow(*held, relative) : ResolveBelow(root_, relative);
  if (in_key && held->valid()) held_->spelt.emplace(std::string(relative), path);
  return path;
}

std::filesystem::path DataDirectory::BackupRoot() const { return Beside("backup"); }
std::filesystem::path DataDirectory::UpgradeRoot() const { return Beside("upgrade"); }
std::filesystem::path DataDirectory::XqRoot() const { return Beside("xq"); }

std::filesystem::path DataDirectory::Resolve(std::string_view windows_path) const {
  bool on_drive_c = false;
  std::optional<std::string_view> rest = StripDriveC(windows_path, &on_drive_c);
  if (!rest) return {};
  if (!on_drive_c) return ResolveBelowRoot(*rest);

  // Leading separators after the drive ("C:\\VELDO") count once, as on Windows.
  while (!rest->empty() && (rest->front() == '\\' || rest->front() == '/')) rest->remove_prefix(1);
  auto [top, below] = SplitFirstPart(*rest);
  if (basic::EqualsIgnoringCase(top, "VELDO")) return ResolveBelowRoot(below);
  if (basic::EqualsIgnoringCase(top, "BACKUP")) return ResolveBelow(BackupRoot(), below);
  if (basic::EqualsIgnoringCase(top, "UPGRADE")) return ResolveBelow(UpgradeRoot(), below);
  if (basic::EqualsIgnoringCase(top, "xq")) return ResolveBelow(XqRoot(), below);
  return {};
}

DataDirectoryOption ParseDataDirectoryOption(int argc, const char* const* argv) {
  constexpr std::string_view kOption = "--data-dir";
  DataDirectoryOption result;
  result.root = std::filesystem::path(kDefaultDataDirectory);
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i] ? argv[i] : "";
    std::optional<std::string_view> value;
    if (argument == kOption) {
      value = (i + 1 < argc && argv[i + 1]) ? std::string_view(argv[++i]) : std::string_view();
    } else if (argument.substr(0, kOption.size() + 1) == "--data-dir=") {
      value = argument.substr(kOption.size() + 1);
    } else {
      result.other_arguments.emplace_back(argument);
      continue;
    }
    if (value->empty()) {
      result.error = "--data-dir needs the path of a folder";
    } else {
      result.root = std::filesystem::path(*value);
    }
  }
  return result;
}

}  // namespace files
