/*
 * Names the five transfer files and the two stock files, and maps each exact name to the number of
 * values one of its lines holds. It finds a till's IN and OUT folders and another till's data
 * directory, and checks whether that till's share can be reached. PresentFile decides whether a
 * file counts as there. The remove, move and write helpers call the own-file routines and then
 * flush the folders they changed.
 */
#include "exchange/transfer_files.h"

#include <algorithm>
#include <string>

#include "app/till.h"
#include "platform/devices/till_shares.h"
#include "platform/files/own_files.h"
#include "platform/files/plain_file_name.h"
#include "platform/files/posix_file.h"
#include "platform/files/text_file.h"

const std::array<std::string_view, 5>& TransferFileNames() {
  // A function-local static is built once, on the first call, and the returned reference stays
  // valid for the rest of the program.
  static const std::array<std::string_view, 5> names = {kPluTransferFile, kGroupTransferFile, kGroupBTransferFile,
                                                        kPrepTransferFile, kClerkTransferFile};
  return names;
}

std::size_t TransferValueCount(std::string_view file_name) {
  if (file_name == kPluTransferFile) return kPluTransferValues;
  // Both group files share one layout, so "GROUPB.TXT" also gives kGroupTransferValues (2).
  if (file_name == kGroupTransferFile || file_name == kGroupBTransferFile) return kGroupTransferValues;
  if (file_name == kPrepTransferFile) return kPrepTransferValues;
  if (file_name == kClerkTransferFile) return kClerkTransferValues;
  if (file_name == kStockMovesFile || file_name == kStockBatchFile) return kStockMoveValues;
  // The comparisons are exact, so "plu.txt" or any other name falls through to 0.
  return 0;
}

std::filesystem::path InFolder(const files::DataDirectory& data) { return data.Resolve("C:\\VELDO\\IN"); }

std::filesystem::path OutFolder(const files::DataDirectory& data) { return data.Resolve("C:\\VELDO\\OUT"); }

std::optional<files::DataDirectory> TillDataDirectory(const Till& till, std::string_view address) {
  const std::filesystem::path folder = devices::TillShares(till.site.TillsRoot()).DataDirectoryOf(address);
  // DataDirectoryOf signals an address it cannot map with an empty path, which becomes nothing
  // here.
  if (folder.empty()) return std::nullopt;
  return files::DataDirectory(folder);
}

bool ShareReachable(const Till& till, const files::DataDirectory& other_till) {
  // A root that is not the till's own folder is refused before anything under it is looked at.
  if (!files::IsOwnFolder(other_till.root())) return false;
  if (devices::TillShares(till.site.TillsRoot()).IsMounted(other_till.root())) return true;
  // An unmounted mount point lacks that till's IN folder and media.mdb, so it fails here instead
  // of passing as reachable.
  return files::IsOwnFolder(InFolder(other_till)) && files::IsOwnFile(other_till.Resolve("media.mdb"));
}

// For example, "PLU.TXT" gives ".PLU.TXT.intake".
std::string ClaimedFileName(std::string_view name) { return "." + std::string(name) + ".intake"; }

std::string TakenMarkFileName(std::string_view name) { return "." + std::string(name) + ".taken"; }

std::optional<std::filesystem::path> PresentFile(const std::filesystem::path& folder, std::string_view name) {
  // Such names count as absent without the disk being touched.
  if (!files::IsPlainFileName(name) || devices::IsTemporaryName(name)) return std::nullopt;
  const std::filesystem::path file = folder / std::string(name);
  // A link is never the file, nor is a file in a folder reached through one.
  if (!files::IsOwnFile(file)) return std::nullopt;
  return file;
}

std::error_code RemoveTransferFile(const std::filesystem::path& file) {
  const std::error_code error = files::RemoveOwnFile(file);
  // A file that is already gone counts as removed, so removing twice succeeds; its folder is not
  // flushed then.
  if (error == std::errc::no_such_file_or_directory) return {};
  // The folder is flushed only after a removal that worked, and a failed flush does not turn the
  // removal into an error.
  if (!error) (void)files::SyncFolder(file.parent_path());
  return error;
}

std::error_code MoveTransferFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  // Replace::kAllowed lets the move overwrite a file already at `to`, so callers that must not
  // overwrite check first.
  const std::error_code error = files::RenameOwnFile(from, to, files::Replace::kAllowed);
  if (error) return error;
  (void)files::SyncFolder(to.parent_path());
  // A rename within one folder changes only that folder, so the source folder is flushed
  // separately only when it differs.
  if (from.parent_path() != to.parent_path()) (void)files::SyncFolder(from.parent_path());
  return {};
}

bool WriteTransferFile(const std::filesystem::path& file, const std::vector<std::string>& lines,
                       std::error_code* error) {
  std::string content;
  // Every line, the last included, gets CR LF: {"1,A","2,B"} gives "1,A\r\n2,B\r\n", and no lines
  // gives empty content.
  for (const std::string& line : lines) content += line + "\r\n";
  return files::WriteFileAtomically(file, content, error);
}
