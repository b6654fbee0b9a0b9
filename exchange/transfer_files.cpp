#include "exchange/transfer_files.h"

#include <algorithm>
#include <string>

#include "app/till.h"
#include "platform/devices/till_shares.h"
#include "platform/files/plain_file_name.h"
#include "platform/files/text_file.h"

const std::array<std::string_view, 5>& TransferFileNames() {
  static const std::array<std::string_view, 5> names = {kPluTransferFile, kGroupTransferFile, kGroupBTransferFile,
                                                        kPrepTransferFile, kClerkTransferFile};
  return names;
}

std::size_t TransferValueCount(std::string_view file_name) {
  if (file_name == kPluTransferFile) return kPluTransferValues;
  if (file_name == kGroupTransferFile || file_name == kGroupBTransferFile) return kGroupTransferValues;
  if (file_name == kPrepTransferFile) return kPrepTransferValues;
  if (file_name == kClerkTransferFile) return kClerkTransferValues;
  if (file_name == kStockMovesFile || file_name == kStockBatchFile) return kStockMoveValues;
  return 0;
}

std::filesystem::path InFolder(const files::DataDirectory& data) { return data.Resolve("C:\\VELDO\\IN"); }

std::filesystem::path OutFolder(const files::DataDirectory& data) { return data.Resolve("C:\\VELDO\\OUT"); }

std::optional<files::DataDirectory> TillDataDirectory(const Till& till, std::string_view address) {
  const std::filesystem::path folder = devices::TillShares(till.site.TillsRoot()).DataDirectoryOf(address);
  if (folder.empty()) return std::nullopt;
  return files::DataDirectory(folder);
}

bool ShareReachable(const Till& till, const files::DataDirectory& other_till) {
  std::error_code error;
  if (!std::filesystem::is_directory(other_till.root(), error)) return false;
  if (devices::TillShares(till.site.TillsRoot()).IsMounted(other_till.root())) return true;
  return std::filesystem::is_directory(InFolder(other_till), error) &&
         std::filesystem::is_regular_file(other_till.Resolve("media.mdb"), error);
}

std::string ClaimedFileName(std::string_view name) { return "." + std::string(name) + ".intake"; }

std::string TakenMarkFileName(std::string_view name) { return "." + std::string(name) + ".taken"; }

std::optional<std::filesystem::path> PresentFile(const std::filesystem::path& folder, std::string_view name) {
  if (!files::IsPlainFileName(name) || devices::IsTemporaryName(name)) return std::nullopt;
  const std::filesystem::path file = folder / std::string(name);
  std::error_code error;
  // symlink_status: a link is not followed, so it never counts as the file.
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, error))) return std::nullopt;
  return file;
}

bool WriteTransferFile(const std::filesystem::path& file, const std::vector<std::string>& lines,
                       std::error_code* error) {
  std::string content;
  for (const std::string& line : lines) content += line + "\r\n";
  return files::WriteFileAtomically(file, content, error);
}
