/*
 * Keeps a mark saying that a given sale file's content is awaited. The mark sits in the ASIDE
 * folder, is named by the fingerprint of the content, and holds the content itself. A sale counts
 * as awaited only while the mark of that name holds exactly its bytes, so another content sharing
 * the fingerprint does not match. RemoveAwaitedSaleFile deletes the file at SaleNewPath only when
 * its current content is marked this way, and then drops the mark.
 */
#include "common/awaited_sale_file.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "common/sale_record.h"
#include "platform/basic/fingerprint.h"
#include "platform/files/directories.h"
#include "platform/files/own_files.h"
#include "platform/files/posix_file.h"
#include "platform/files/text_file.h"

namespace {

// Beside the records of the closes set aside; no record's name ends so.
constexpr std::string_view kFolder = "ASIDE";
constexpr std::string_view kMarkExtension = ".NEW";

std::filesystem::path MarkOf(const files::DataDirectory& data, const std::string& sale) {
  return data.Resolve(std::string(kFolder)) / (basic::Fingerprint(sale) + std::string(kMarkExtension));
}

}  // namespace

bool KeepSaleFileAwaited(const files::DataDirectory& data, const std::string& sale) {
  const std::filesystem::path mark = MarkOf(data, sale);
  std::error_code error;
  // The folder is made first, and the mark is written atomically, so a partly written mark cannot
  // equal the sale.
  return files::EnsureDirectory(mark.parent_path(), &error) && files::WriteFileAtomically(mark, sale, &error);
}

void ForgetSaleFileAwaited(const files::DataDirectory& data, const std::string& sale) {
  const std::filesystem::path mark = MarkOf(data, sale);
  if (!files::RemoveOwnFile(mark)) (void)files::SyncFolder(mark.parent_path());
}

bool SaleFileAwaited(const files::DataDirectory& data, const std::string& sale) {
  const std::filesystem::path mark = MarkOf(data, sale);
  return files::OwnEntryAt(mark) == files::OwnEntry::kFile && files::ReadAll(mark) == sale;
}

bool AnySaleFileAwaited(const files::DataDirectory& data) {
  std::error_code error;
  for (const files::FolderEntry& entry : files::ListOwnFolder(data.Resolve(std::string(kFolder)), &error)) {
    if (entry.kind == files::OwnEntry::kFile && entry.name.ends_with(kMarkExtension)) return true;
  }
  return false;
}

bool RemoveAwaitedSaleFile(const files::DataDirectory& data) {
  const std::filesystem::path file = SaleNewPath(data);
  if (files::OwnEntryAt(file) != files::OwnEntry::kFile) return false;
  const std::optional<std::string> sale = files::ReadAll(file);
  // An empty or unreadable file is left in place and reported as not removed.
  if (!sale || sale->empty()) return false;
  if (!SaleFileAwaited(data, *sale)) return false;
  // The file first: a kill between leaves a mark that nothing matches but
  // those bytes, never the file without its mark.
  if (files::RemoveOwnFile(file)) return false;
  (void)files::SyncFolder(file.parent_path());
  ForgetSaleFileAwaited(data, *sale);
  return true;
}
