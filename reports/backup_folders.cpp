/*
 * Copies, removes and lists backup folders through files::OwnFolder handles, examining entries
 * with fstatat without following links. CopyOwnFolderTree opens and lists the source, then hands
 * it to CopyTree. CopyTree recurses folder by folder, copies regular files durably and syncs each
 * target folder. Unreadable or irregular entries go to left_out, and a write failure stops the
 * copy in failure. RemoveBackupFolder grants the owner full rights on every real folder below,
 * then removes the tree. EntriesLeftIn names what such a removal could not take.
 */
#include "reports/backup_folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <system_error>

#include "platform/files/directories.h"
#include "platform/files/not_own_entry.h"
#include "platform/files/own_files.h"
#include "platform/files/posix_file.h"

namespace {

namespace fs = std::filesystem;

// Gives the owner every right on the real folders below `folder`, so a
// read-only folder copied into the backup can be emptied. The rights are
// changed by name inside a folder held open, never through a link.
void MakeFoldersWritable(const files::OwnFolder& folder) {
  for (const files::FolderEntry& entry : folder.List()) {
    if (entry.kind != files::OwnEntry::kFolder) continue;
    struct stat status {};
    // Re-checking the name with fstatat skips anything that is no longer a real directory, such as
    // a link now standing under that name.
    if (::fstatat(folder.fd(), entry.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(status.st_mode)) {
      continue;
    }
    (void)::fchmodat(folder.fd(), entry.name.c_str(), status.st_mode | S_IRWXU, AT_SYMLINK_NOFOLLOW);
    // The owner's rights are added before the folder is opened, so a folder that lacked read or
    // search right can still be listed.
    MakeFoldersWritable(folder.OpenFolder(entry.name));
  }
}

// The system's words for `error`, as a clause: "permission denied".
std::string ErrorWords(const std::error_code& error) {
  std::string words = error.message();
  // Only the first letter is lowered, so "Permission denied" reads as "permission denied"
  // mid-sentence.
  if (!words.empty()) words[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(words[0])));
  return words;
}

// What the entry `name` of `folder` is, and, where the error is more than
// its kind, why it could not be read: "a link", "another user's folder,
// permission denied".
std::string WhatItIs(const files::OwnFolder& folder, const std::string& name, const std::error_code& error = {}) {
  struct stat status {};
  // When fstatat itself fails, the reason for that failure is given instead of a kind.
  if (::fstatat(folder.fd(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return ErrorWords(files::LastError());
  if (S_ISLNK(status.st_mode)) return "a link";
  if (S_ISFIFO(status.st_mode)) return "a pipe";
  if (!S_ISDIR(status.st_mode) && !S_ISREG(status.st_mode)) return "a device";
  // Ownership is judged against the effective user.
  const bool theirs = status.st_uid != ::geteuid();
  std::string what = S_ISDIR(status.st_mode) ? (theirs ? "another user's folder" : "a folder")
                                             : (theirs ? "another user's file" : "a file");
  // An error that IsNotOwnEntry matches is not appended, since the kind already tells it.
  if (error && !files::IsNotOwnEntry(error)) what += ", " + ErrorWords(error);
  return what;
}

bool IsOwnedFolder(const files::OwnFolder& folder, const std::string& name) {
  struct stat status {};
  return ::fstatat(folder.fd(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode) &&
         status.st_uid == ::geteuid();
}

std::string Below(const std::string& prefix, const std::string& name) {
  // Joining prefix TAB and name X gives TAB\X; an empty prefix gives the name alone.
  return prefix.empty() ? name : prefix + "\\" + name;
}

void CollectLeft(const files::OwnFolder& folder, const std::string& prefix, std::vector<std::string>& left) {
  for (const files::FolderEntry& entry : folder.List()) {
    const std::string name = Below(prefix, entry.name);
    // The till's own folder is looked into: what stands in its way is in it.
    if (entry.kind == files::OwnEntry::kFolder && IsOwnedFolder(folder, entry.name)) {
      const std::size_t before = left.size();
      const files::OwnFolder inner = folder.OpenFolder(entry.name);
      if (inner.valid()) CollectLeft(inner, name, left);
      // When entries turned up inside, those are what blocked removal, so the folder itself is not
      // listed. An owned folder that yields nothing, or will not open, is listed under its own
      // name.
      if (left.size() > before) continue;
    }
    left.push_back(name + " (" + WhatItIs(folder, entry.name) + ")");
  }
}

void LeaveOut(const files::OwnFolder& folder, const std::string& entry, const std::string& name,
              const std::error_code& error, FolderCopy& copy) {
  copy.left_out.push_back(name + " (" + WhatItIs(folder, entry, error) + ")");
}

// `from`, the folder named `name` holding `entries`, into `target`.
void CopyTree(const files::OwnFolder& from, const std::vector<files::FolderEntry>& entries, const fs::path& target,
              const std::string& name, FolderCopy& copy) {
  std::error_code error;
  // A target folder that cannot be made fails the copy before any entry is read.
  if (!files::EnsureDirectory(target, &error)) {
    copy.failure = "the copy of " + name + " could not be written (" + ErrorWords(error) + ")";
    return;
  }
  for (const files::FolderEntry& entry : entries) {
    const std::string entry_name = name + "\\" + entry.name;
    if (entry.kind == files::OwnEntry::kFolder) {
      const files::OwnFolder inner = from.OpenFolder(entry.name, &error);
      const std::vector<files::FolderEntry> inside = inner.valid() ? inner.List(&error) : std::vector<files::FolderEntry>();
      // An open or list error leaves the whole subfolder out under its name with that error, and
      // the copy goes on.
      if (!inner.valid() || error) {
        LeaveOut(from, entry.name, entry_name, error, copy);
        continue;
      }
      CopyTree(inner, inside, target / entry.name, entry_name, copy);
    } else {
      // Entries not of kind kFile are never opened; they reach LeaveOut with no error, so only
      // their kind is told.
      const files::FileDescriptor file =
          entry.kind == files::OwnEntry::kFile ? from.OpenFile(entry.name, O_RDONLY, &error) : files::FileDescriptor();
      if (!file.valid()) {
        LeaveOut(from, entry.name, entry_name, entry.kind == files::OwnEntry::kFile ? error : std::error_code(), copy);
        continue;
      }
      if (const std::error_code failed = files::CopyOpenFileDurably(file, target / entry.name)) {
        copy.failure = "the copy of " + entry_name + " could not be written (" + ErrorWords(failed) + ")";
      }
    }
    // A failure here or in a deeper CopyTree ends this level too, so one write failure stops the
    // whole copy, while left-out entries do not.
    if (!copy.failure.empty()) return;
  }
  // The copy counts only once its names are on the disk too.
  if (const std::error_code failed = files::SyncFolder(target)) {
    // Deeper folders are synced first through the recursion, and a sync failure fails the copy
    // even when every file was written.
    copy.failure = "the copy of " + name + " could not be written (" + ErrorWords(failed) + ")";
  }
}

}  // namespace

bool RemoveBackupFolder(const fs::path& folder) {
  std::error_code error;
  const files::OwnFolder parent = files::FolderOf(folder, &error);
  // A parent that cannot be opened counts as removed only when it does not exist.
  if (!parent.valid()) return error == std::errc::no_such_file_or_directory;
  const std::string name = folder.filename().string();
  // A name already gone is success, so a second call returns true as well.
  if (parent.EntryAt(name) == files::OwnEntry::kNone) return true;
  // The folder itself among the entries of its parent.
  struct stat status {};
  // The top folder's own rights are widened by name in its parent before the tree below is opened
  // and made writable.
  if (::fstatat(parent.fd(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode)) {
    (void)::fchmodat(parent.fd(), name.c_str(), status.st_mode | S_IRWXU, AT_SYMLINK_NOFOLLOW);
    MakeFoldersWritable(parent.OpenFolder(name));
  }
  return !parent.RemoveFolderTree(name);
}

std::vector<std::string> EntriesLeftIn(const fs::path& folder) {
  std::vector<std::string> left;
  const files::OwnFolder opened = files::OwnFolder::Open(folder);
  // A folder that cannot be opened yields an empty list.
  if (opened.valid()) CollectLeft(opened, "", left);
  return left;
}

FolderCopy CopyOwnFolderTree(const fs::path& source, const fs::path& target, const std::string& name) {
  FolderCopy copy;
  std::error_code error;
  const files::OwnFolder from = files::OwnFolder::Open(source, &error);
  const std::vector<files::FolderEntry> entries = from.valid() ? from.List(&error) : std::vector<files::FolderEntry>();
  // When the source itself cannot be opened or listed, nothing is made and failure stays empty.
  // The source is named through its parent, or by the error alone when the parent will not open
  // either.
  if (!from.valid() || error) {
    std::error_code ignored;
    const files::OwnFolder parent = files::FolderOf(source, &ignored);
    copy.left_out.push_back(name + " (" +
                            (parent.valid() ? WhatItIs(parent, source.filename().string(), error) : ErrorWords(error)) +
                            ")");
    return copy;
  }
  CopyTree(from, entries, target, name, copy);
  return copy;
}
