#include "platform/db/file_beside_connections.h"

#include <sys/stat.h>

#include "platform/db/owner_only_files.h"
#include "platform/files/own_files.h"

namespace db {
namespace {

// The regular file under the name, checked through the door as any file
// is; SQLite opens it by the same name as the connections do.
std::optional<struct stat> StatusOf(const std::filesystem::path& file) {
  const files::OwnFolder folder = files::FolderOf(file);
  if (!folder.valid()) return std::nullopt;
  return folder.FileStatus(file.filename().string());
}

// The name as SQLite's file layer takes it (sqlite3_free_filename frees it).
sqlite3_filename NameOf(const std::filesystem::path& file) {
  return sqlite3_create_filename(file.c_str(), "", "", 0, nullptr);
}

// Opens `name` in SQLite's default file system into `file` (of the size
// the file system asks); false when it cannot be opened as asked.
bool OpenIn(sqlite3_filename name, std::unique_ptr<char[]>& storage, sqlite3_file*& file, int flags) {
  if (name == nullptr) return false;
  UseOwnerOnlyFiles();
  sqlite3_vfs* files = sqlite3_vfs_find(nullptr);
  if (files == nullptr) return false;
  storage = std::make_unique<char[]>(static_cast<std::size_t>(files->szOsFile));
  auto* opening = reinterpret_cast<sqlite3_file*>(storage.get());
  int opened_as = 0;
  const int rc = files->xOpen(files, name, opening, flags | SQLITE_OPEN_MAIN_DB, &opened_as);
  if (rc != SQLITE_OK) {
    if (opening->pMethods != nullptr) opening->pMethods->xClose(opening);
    return false;
  }
  file = opening;
  // Opened for reading only where writing was asked: the file is read-only.
  if ((flags & SQLITE_OPEN_READWRITE) != 0 && (opened_as & SQLITE_OPEN_READONLY) != 0) {
    file->pMethods->xClose(file);
    file = nullptr;
    return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> ReadFileStart(const std::filesystem::path& file, std::size_t length) {
  const std::optional<struct stat> status = StatusOf(file);
  if (!status || static_cast<std::size_t>(status->st_size) < length) return std::nullopt;
  const sqlite3_filename name = NameOf(file);
  std::unique_ptr<char[]> storage;
  sqlite3_file* opened = nullptr;
  std::optional<std::string> bytes;
  if (OpenIn(name, storage, opened, SQLITE_OPEN_READONLY)) {
    bytes.emplace(length, '\0');
    if (opened->pMethods->xRead(opened, bytes->data(), static_cast<int>(length), 0) != SQLITE_OK) bytes.reset();
    opened->pMethods->xClose(opened);
  }
  sqlite3_free_filename(name);
  return bytes;
}

LockedDatabaseFile::LockedDatabaseFile(const std::filesystem::path& file) : name_(NameOf(file)) {
  // A regular file with a second name (an owner's copy made of links) is
  // written as any other.
  if (!StatusOf(file)) return;
  if (!OpenIn(name_, storage_, file_, SQLITE_OPEN_READWRITE)) return;
  const sqlite3_io_methods* methods = file_->pMethods;
  locked_ = methods->xLock(file_, SQLITE_LOCK_SHARED) == SQLITE_OK &&
            methods->xLock(file_, SQLITE_LOCK_RESERVED) == SQLITE_OK &&
            methods->xLock(file_, SQLITE_LOCK_EXCLUSIVE) == SQLITE_OK;
}

LockedDatabaseFile::~LockedDatabaseFile() {
  if (file_ != nullptr) {
    file_->pMethods->xUnlock(file_, SQLITE_LOCK_NONE);
    file_->pMethods->xClose(file_);
  }
  sqlite3_free_filename(name_);
}

bool LockedDatabaseFile::Write(std::string_view bytes, std::int64_t at) {
  return locked_ && file_->pMethods->xWrite(file_, bytes.data(), static_cast<int>(bytes.size()), at) == SQLITE_OK;
}

}  // namespace db
