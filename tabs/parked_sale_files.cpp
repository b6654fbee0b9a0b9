#include "tabs/parked_sale_files.h"

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <system_error>

#include "platform/basic/text_compare.h"
#include "platform/devices/till_shares.h"
#include "platform/files/text_file.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLongestName = 9;

fs::path ParkedFile(const fs::path& folder, const std::string& name) { return folder / (name + ".txt"); }

// The storage folder is made when missing, but only inside a data directory
// that is there: an unmounted share gets no folders made in its place.
bool EnsureStorageFolder(const fs::path& folder) {
  std::error_code error;
  if (fs::is_directory(folder, error)) return true;
  if (!fs::is_directory(folder.parent_path(), error)) return false;
  fs::create_directory(folder, error);
  return fs::is_directory(folder, error);
}

bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error);
}

// A regular file under exactly this name (not a link, not a folder).
bool IsParkedFileThere(const fs::path& file) {
  std::error_code error;
  return fs::symlink_status(file, error).type() == fs::file_type::regular;
}

// Puts a taken file back under its name, unless a new one took the name
// meanwhile: then it stays under its temporary name, still on the disk.
void PutBack(const fs::path& taken, const fs::path& file) {
  if (::link(taken.c_str(), file.c_str()) == 0) {
    std::error_code error;
    fs::remove(taken, error);
  }
}

}  // namespace

bool IsParkedSaleName(std::string_view name) {
  return !name.empty() && name.size() <= kLongestName &&
         std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

fs::path StorageFolderOf(const files::DataDirectory& data, const files::SiteSettings& site, std::string_view host) {
  if (basic::EqualsIgnoringCase(host, "localhost")) return LocalStorageFolder(data);
  const devices::TillShares shares(site.TillsRoot());
  if (shares.DataDirectoryOf(host).empty()) return {};
  return shares.Resolve("\\\\" + std::string(host) + "\\C\\VELDO\\STORAGE");
}

fs::path LocalStorageFolder(const files::DataDirectory& data) { return data.Resolve("C:\\VELDO\\STORAGE"); }

ParkOutcome ParkSaleFile(const fs::path& sale_file, const fs::path& storage_folder, const fs::path& local_folder,
                         const std::string& name) {
  if (!IsParkedFileThere(sale_file)) return ParkOutcome::kNoSaleFile;
  if (storage_folder.empty() || !IsParkedSaleName(name) || !EnsureStorageFolder(storage_folder)) {
    return ParkOutcome::kStorageFailed;
  }
  const fs::path stored = ParkedFile(storage_folder, name);
  switch (devices::DeliverNewFile(sale_file, stored).outcome) {
    case devices::NewFileOutcome::kDelivered:
      break;
    case devices::NewFileOutcome::kNameTaken:
      return ParkOutcome::kNameInUse;
    case devices::NewFileOutcome::kFailed:
      return ParkOutcome::kStorageFailed;
  }
  if (SameFolder(storage_folder, local_folder)) return ParkOutcome::kParked;
  if (!EnsureStorageFolder(local_folder) || !devices::DeliverFile(sale_file, ParkedFile(local_folder, name))) {
    // Not parked after all: the sale stays open here, so it must not wait
    // in the storage folder too.
    std::error_code error;
    fs::remove(stored, error);
    return ParkOutcome::kLocalFailed;
  }
  return ParkOutcome::kParked;
}

std::optional<std::string> ReadParkedSale(const fs::path& storage_folder, const std::string& name) {
  if (storage_folder.empty() || !IsParkedSaleName(name)) return std::nullopt;
  const fs::path file = ParkedFile(storage_folder, name);
  if (!IsParkedFileThere(file)) return std::nullopt;
  return files::ReadAll(file);
}

RecallOutcome RecallSaleFile(const fs::path& storage_folder, const std::string& name, const fs::path& sale_file,
                             const ParkedSaleCheck& sound) {
  if (storage_folder.empty() || !IsParkedSaleName(name)) return RecallOutcome::kNotFound;
  const fs::path file = ParkedFile(storage_folder, name);
  if (!IsParkedFileThere(file)) return RecallOutcome::kNotFound;
  std::error_code error;
  if (fs::exists(fs::symlink_status(sale_file, error))) return RecallOutcome::kSaleFileExists;
  const fs::path taken = devices::UniqueTemporaryName(file);
  fs::rename(file, taken, error);
  if (error) return error == std::errc::no_such_file_or_directory ? RecallOutcome::kNotFound : RecallOutcome::kFailed;
  const std::optional<std::string> content = files::ReadAll(taken, &error);
  if (content && !sound(*content)) {
    PutBack(taken, file);
    return RecallOutcome::kDamaged;
  }
  if (!content || !files::WriteFileAtomically(sale_file, *content, &error)) {
    PutBack(taken, file);
    return RecallOutcome::kFailed;
  }
  fs::remove(taken, error);
  return RecallOutcome::kRecalled;
}

std::vector<std::string> ParkedSaleFileNames(const fs::path& storage_folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(storage_folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (devices::IsTemporaryName(name) || !it->is_regular_file(error)) continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}
