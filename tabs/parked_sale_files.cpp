/*
 * Finds the storage folders of tills, reads parked sales under their digit names, and wraps each
 * file step of a park or recall: stage, whole write, rename, move and remove. Each step refuses a
 * name where anything other than nothing, or the till's own regular file, stands. Each step runs
 * the after-step hook through Step, so a failure the hook injects counts like a real one. Move and
 * Remove then judge the outcome by what the disk shows. Rename returns error numbers, so callers
 * can tell EEXIST from other failures.
 */
#include "tabs/parked_sale_files.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "app/till.h"
#include "exchange/transfer_files.h"
#include "platform/basic/text_compare.h"
#include "platform/devices/till_shares.h"
#include "platform/files/directories.h"
#include "platform/files/own_files.h"
#include "platform/files/posix_file.h"
#include "platform/files/text_file.h"

namespace {

namespace fs = std::filesystem;

// For example, "123456789" passes IsParkedSaleName and "1234567890" does not.
constexpr std::size_t kLongestName = 9;

// Nothing, or one of the till's own files, under the name: what the till may
// put its own file in place of, or remove.
bool NoneOrOwnFile(const fs::path& file) {
  const files::OwnEntry entry = files::OwnEntryAt(file);
  return entry == files::OwnEntry::kNone || entry == files::OwnEntry::kFile;
}

}  // namespace

bool IsFileThere(const fs::path& file) { return files::OwnEntryAt(file) != files::OwnEntry::kNone; }

bool IsParkedSaleName(std::string_view name) {
  return !name.empty() && name.size() <= kLongestName &&
         std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

fs::path ParkedSaleFile(const fs::path& folder, const std::string& name) { return folder / (name + ".txt"); }

bool SameFolder(const fs::path& a, const fs::path& b) { return files::IsSameOwnFolder(a, b); }

fs::path LocalStorageFolder(const files::DataDirectory& data) { return data.Resolve("C:\\VELDO\\STORAGE"); }

fs::path StorageFolderOf(const Till& till, std::string_view host) {
  if (basic::EqualsIgnoringCase(host, "localhost")) return LocalStorageFolder(till.data);
  const std::optional<files::DataDirectory> other = TillDataDirectory(till, host);
  return other ? other->Resolve("C:\\VELDO\\STORAGE") : fs::path();
}

fs::path ReachableStorageFolder(const Till& till, std::string_view host) {
  std::error_code error;
  // For this till the folder is made when missing, but it is still refused (empty) when what
  // stands there is not a real folder.
  if (basic::EqualsIgnoringCase(host, "localhost")) {
    const fs::path own = LocalStorageFolder(till.data);
    return files::EnsureDirectory(own, &error) && files::IsOwnFolder(own) ? own : fs::path();
  }
  const std::optional<files::DataDirectory> other = TillDataDirectory(till, host);
  // Nothing is made on another till's share: its own start makes its folders.
  if (!other || !ShareReachable(till, *other)) return {};
  const fs::path folder = other->Resolve("C:\\VELDO\\STORAGE");
  return files::IsOwnFolder(folder) ? folder : fs::path();
}

std::optional<std::string> ReadParkedSale(const fs::path& storage_folder, const std::string& name) {
  if (storage_folder.empty() || !IsParkedSaleName(name)) return std::nullopt;
  const fs::path file = ParkedSaleFile(storage_folder, name);
  return files::ReadAll(file);
}

std::vector<std::string> ParkedSaleFileNames(const fs::path& storage_folder) {
  std::vector<std::string> names;
  for (files::FolderEntry& entry : files::ListOwnFolder(storage_folder)) {
    if (devices::IsTemporaryName(entry.name) || entry.kind != files::OwnEntry::kFile) continue;
    names.push_back(std::move(entry.name));
  }
  return names;
}

// With no hook every step counts as done; a hook that throws std::system_error fails the step even
// though its effect on disk stays.
bool StorageFileSteps::Step() const {
  if (!after_step_) return true;
  try {
    after_step_();
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

bool StorageFileSteps::Stage(std::string_view content, const fs::path& staged) const {
  bool staged_whole = devices::StageFile(content, staged).empty();
  // Step is called before staged_whole is tested, so the hook runs even when staging failed.
  staged_whole = Step() && staged_whole;
  if (staged_whole) (void)files::SyncFolder(staged.parent_path());
  return staged_whole;
}

bool StorageFileSteps::WriteWhole(const fs::path& file, std::string_view content) const {
  if (!NoneOrOwnFile(file)) return false;
  bool steps_done = true;
  const bool written =
      files::WriteFileAtomically(file, content, [this, &steps_done](const fs::path&) { steps_done = Step() && steps_done; });
  return Step() && steps_done && written;
}

int StorageFileSteps::Rename(const fs::path& from, const fs::path& to, bool replace) const {
  int error = 0;
  if (replace) {
    const std::error_code renamed = files::RenameOwnFile(from, to, files::Replace::kAllowed);
    // Errors outside the generic category become EPERM, so every return is an error number; EEXIST
    // from RenameIfFree reaches callers unchanged.
    error = !renamed ? 0 : renamed.category() == std::generic_category() ? renamed.value() : EPERM;
  } else {
    error = devices::RenameIfFree(from, to);
  }
  // A failed step after a successful rename reports EIO although the file has moved; callers such
  // as PublishParkedSale then look at the disk.
  if (!Step() && error == 0) error = EIO;
  if (error != 0) return error;
  (void)files::SyncFolder(to.parent_path());
  // Both parent folders are synced when the file changes folder, so neither directory entry is
  // lost.
  if (from.parent_path() != to.parent_path()) (void)files::SyncFolder(from.parent_path());
  return Step() ? 0 : EIO;
}

bool StorageFileSteps::Move(const fs::path& from, const fs::path& to) const {
  if (!files::IsOwnFile(from) || !NoneOrOwnFile(to)) return false;
  if (Rename(from, to, true) == 0) return true;
  // For example, a sync that fails after the rename gives EIO, yet with `from` gone and `to` the
  // till's own file the move counts as done.
  return !IsFileThere(from) && files::IsOwnFile(to);
}

bool StorageFileSteps::Remove(const fs::path& file) const {
  if (!NoneOrOwnFile(file)) return false;
  std::error_code error = files::RemoveOwnFile(file);
  // A file already gone counts as removed, so a repeated Remove after an interrupted run succeeds.
  if (error == std::errc::no_such_file_or_directory) error.clear();
  if (Step() && !error) {
    (void)files::SyncFolder(file.parent_path());
    if (Step()) return true;
  }
  // What decides is whether the file is gone, not what the calls reported.
  return !IsFileThere(file);
}
