#include "platform/devices/till_shares.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <system_error>

#include "platform/devices/address_check.h"
#include "platform/files/data_directory.h"
#include "platform/files/entry_in_the_way.h"
#include "platform/files/file_modes.h"
#include "platform/files/not_own_entry.h"
#include "platform/files/own_files.h"
#include "platform/files/posix_file.h"
#include "platform/files/second_name.h"
#include "platform/files/temporary_names.h"
#include "platform/files/text_file.h"

namespace devices {
namespace {

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The next part of a share path after `at`, moving `at` past it and its separator.
std::string_view NextPart(std::string_view path, std::size_t& at) {
  const std::size_t end = path.find('\\', at);
  const std::string_view part = path.substr(at, end == std::string_view::npos ? end : end - at);
  at = end == std::string_view::npos ? path.size() : end + 1;
  return part;
}

NewFileDelivery Failed(std::string reason) { return {NewFileOutcome::kFailed, std::move(reason)}; }

// "<file>: <what stands in its way or the cause>", in the words every
// message of the till's files uses.
std::string Reason(const std::filesystem::path& file, const std::error_code& error) {
  return files::WhatStandsInTheWay(file.string(), file, error).value_or(file.string());
}

std::string Reason(const std::filesystem::path& file, int error) {
  return Reason(file, std::error_code(error, std::generic_category()));
}

// The error number of a door's failure; a name that is not the till's own
// refuses as a file system that forbids the call does.
int ErrorNumberOf(const std::error_code& error) {
  if (!error) return 0;
  return error.category() == std::generic_category() ? error.value() : EPERM;
}

NewFileDelivery RenameOver(const std::filesystem::path& temporary, const std::filesystem::path& destination) {
  const std::error_code error = files::RenameOwnFile(temporary, destination, files::Replace::kAllowed);
  if (error) return Failed("Cannot deliver " + Reason(destination, error));
  return {NewFileOutcome::kDelivered, {}};
}

NewFileDelivery NameTaken(const std::filesystem::path& destination) {
  // A folder or the like under the name is never taken in: no file waits.
  const files::OwnEntry there = files::OwnEntryAt(destination);
  if (there != files::OwnEntry::kNone && there != files::OwnEntry::kFile) {
    return Failed("Cannot deliver " + Reason(destination, files::NotOwnEntry()));
  }
  return {NewFileOutcome::kNameTaken, destination.string() + " exists"};
}

// A second name for the complete file in its folder, the folder held open
// (never reached through a link); 0, or the error number.
int LinkInFolder(const std::filesystem::path& temporary, const std::filesystem::path& destination,
                 int (*link)(const char*, const char*)) {
  if (link) return link(temporary.c_str(), destination.c_str()) == 0 ? 0 : errno;
  std::error_code opened;
  const files::OwnFolder folder = files::FolderOf(destination, &opened);
  if (!folder.valid()) return ErrorNumberOf(opened);
  if (folder.EntryAt(temporary.filename().string()) != files::OwnEntry::kFile) return ENOENT;
  const int linked = ::linkat(folder.fd(), temporary.filename().c_str(), folder.fd(), destination.filename().c_str(), 0);
  return linked == 0 ? 0 : errno;
}

NewFileDelivery TakeFreeName(const std::filesystem::path& temporary, const std::filesystem::path& destination,
                             int (*link)(const char*, const char*)) {
  int error = LinkInFolder(temporary, destination, link);
  // A share without hard links (or refusing this one) still takes a rename.
  if (error != 0 && files::LinksRefused(error)) error = RenameIfFree(temporary, destination);
  if (error == EEXIST) return NameTaken(destination);
  if (error != 0) return Failed("Cannot deliver " + Reason(destination, error));
  return {NewFileOutcome::kDelivered, {}};
}

// Why `content` could not be staged whole at `temporary`, in the words of
// every file message; nothing when it was. What stands in the way is told
// of the file being delivered by the caller, never of its temporary name.
std::optional<std::string> StagingFailure(std::string_view content, const std::filesystem::path& temporary) {
  std::error_code opened;
  const files::OwnFolder folder = files::FolderOf(temporary, &opened);
  files::FileDescriptor fd = folder.valid() ? folder.OpenFile(temporary.filename().string(), O_WRONLY | O_CREAT | O_EXCL, &opened)
                                            : files::FileDescriptor();
  if (!fd.valid()) return files::CauseWords(opened);
  std::error_code reason = files::WriteAll(fd.get(), content);
  if (!reason && ::fsync(fd.get()) != 0) reason = files::LastError();
  if (std::error_code closed = fd.Close(); !reason) reason = closed;
  std::error_code error;
  const std::optional<std::string> written = reason ? std::nullopt : files::ReadAll(temporary, &error);
  if (written && *written == content) return std::nullopt;
  (void)folder.RemoveFile(temporary.filename().string());
  if (reason) return files::CauseWords(reason);
  return std::string("the copy written does not match its source");
}

}  // namespace

std::string StageFile(std::string_view content, const std::filesystem::path& temporary) {
  const std::optional<std::string> failure = StagingFailure(content, temporary);
  return failure ? "Cannot write " + temporary.string() + ": " + *failure : std::string();
}

int RenameIfFree(const std::filesystem::path& from, const std::filesystem::path& to) {
  return ErrorNumberOf(files::RenameOwnFile(from, to, files::Replace::kNever));
}

TillShares::TillShares(std::filesystem::path tills_root) {
  std::error_code error;
  std::filesystem::path real = std::filesystem::weakly_canonical(std::filesystem::absolute(tills_root, error), error);
  root_ = error ? std::move(tills_root) : std::move(real);
}

std::filesystem::path TillShares::DataDirectoryOf(std::string_view address) const {
  if (!IsTillAddress(address)) return {};
  return root_ / std::string(address);
}

std::filesystem::path TillShares::Resolve(std::string_view share_path) const {
  std::string path(share_path);
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  if (path.rfind("\\\\", 0) != 0) return {};
  std::size_t at = 2;
  const std::string_view address = NextPart(path, at);
  const std::string_view drive = NextPart(path, at);
  const std::string_view folder = NextPart(path, at);
  const std::filesystem::path till = DataDirectoryOf(address);
  if (till.empty() || !SameLetters(drive, "C") || !SameLetters(folder, "VELDO")) return {};
  // The rest is a path inside that till's data directory, mapped as our own.
  return files::DataDirectory(till).Resolve("C:\\VELDO\\" + path.substr(at));
}

bool TillShares::IsMounted(const std::filesystem::path& folder) const {
  // Only a real folder, never a link planted in its place, counts.
  const files::OwnFolder mount_point = files::OwnFolder::Open(folder);
  const files::OwnFolder root_folder = files::OwnFolder::Open(root_);
  struct stat mount {};
  struct stat root {};
  return mount_point.valid() && root_folder.valid() && ::fstat(mount_point.fd(), &mount) == 0 &&
         ::fstat(root_folder.fd(), &root) == 0 && mount.st_dev != root.st_dev;
}

bool IsTemporaryName(std::string_view file_name) { return !file_name.empty() && file_name.front() == '.'; }

std::filesystem::path UniqueTemporaryName(const std::filesystem::path& file) {
  return file.parent_path() / files::TemporaryFileName(file.filename().string(), files::RandomLetters(files::kDeliveryLetters));
}

NewFileDelivery PublishFile(std::string_view content, const std::filesystem::path& temporary,
                            const std::filesystem::path& destination, const PublishOptions& options) {
  if (destination.empty() || IsTemporaryName(destination.filename().string()) ||
      temporary.parent_path() != destination.parent_path() || !IsTemporaryName(temporary.filename().string())) {
    return Failed("Cannot deliver to \"" + destination.string() + "\".");
  }
  if (const std::optional<std::string> failure = StagingFailure(content, temporary)) {
    return Failed("Cannot deliver " + destination.string() + ": " + *failure);
  }
  if (options.after_step) options.after_step(PublishStep::kWritten);
  NewFileDelivery delivery = options.replace ? RenameOver(temporary, destination)
                                             : TakeFreeName(temporary, destination, options.link);
  if (delivery.outcome != NewFileOutcome::kDelivered) {
    (void)files::RemoveOwnFile(temporary);
    return delivery;
  }
  if (options.after_step) options.after_step(PublishStep::kPublished);
  // A linked file has a second name to lose; a renamed one has none left.
  (void)files::RemoveOwnFile(temporary);
  (void)files::SyncFolder(destination.parent_path());
  return delivery;
}

Status DeliverFile(const std::filesystem::path& source, const std::filesystem::path& destination) {
  std::error_code error;
  const std::optional<std::string> content = files::ReadAll(source, &error);
  if (!content) return Status::Failed("Cannot read " + Reason(source, error));
  PublishOptions options;
  options.replace = true;
  const NewFileDelivery delivery = PublishFile(*content, UniqueTemporaryName(destination), destination, options);
  if (delivery.outcome != NewFileOutcome::kDelivered) return Status::Failed(delivery.error);
  return Status::Ok();
}

NewFileDelivery DeliverNewFile(const std::filesystem::path& source, const std::filesystem::path& destination) {
  std::error_code error;
  const std::optional<std::string> content = files::ReadAll(source, &error);
  if (!content) return Failed("Cannot read " + Reason(source, error));
  return PublishFile(*content, UniqueTemporaryName(destination), destination);
}

}  // namespace devices
