// The files the tills hand each other: their names, the folders they wait
// in, how many values a line of each holds, and the rule by which a file
// counts as there. The presence or absence of a file under its exact name is
// the whole hand-over between the master and the other tills.
//
//   const files::DataDirectory other = TillDataDirectory(till, address);
//   if (PresentFile(InFolder(other), kPluTransferFile)) ... still waiting there
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/files/data_directory.h"

struct Till;

inline constexpr std::string_view kPluTransferFile = "PLU.TXT";
inline constexpr std::string_view kGroupTransferFile = "GROUP.TXT";
inline constexpr std::string_view kGroupBTransferFile = "GROUPB.TXT";
inline constexpr std::string_view kPrepTransferFile = "PREP.TXT";
inline constexpr std::string_view kClerkTransferFile = "CLERK.TXT";
// A till's growing list of stock moves, and the closed batch that waits for
// the master (in the till's OUT, then in the master's NEW\POS<k>).
inline constexpr std::string_view kStockMovesFile = "STOCK.TXT";
inline constexpr std::string_view kStockBatchFile = "MSTOCK.TXT";

// Values in one line of each kind.
inline constexpr std::size_t kPluTransferValues = 65;
inline constexpr std::size_t kGroupTransferValues = 2;
inline constexpr std::size_t kPrepTransferValues = 22;
inline constexpr std::size_t kClerkTransferValues = 44;
inline constexpr std::size_t kStockMoveValues = 2;

// The five transfer files in the order they are delivered and taken in:
// PLU.TXT, GROUP.TXT, GROUPB.TXT, PREP.TXT, CLERK.TXT.
const std::array<std::string_view, 5>& TransferFileNames();

// The number of values a line of the named file holds (exact name); 0 for a
// name that is none of the seven.
std::size_t TransferValueCount(std::string_view file_name);

// C:\VELDO\IN\ (transfer files waiting for the till's intake) and
// C:\VELDO\OUT\ (its stock moves) of a data directory, ours or another till's.
std::filesystem::path InFolder(const files::DataDirectory& data);
std::filesystem::path OutFolder(const files::DataDirectory& data);

// The data directory of the till at `address` as this till reaches it
// (\\<address>\C\VELDO\ = <TILLS_ROOT>/<address>/); nothing when the
// address is not an IPv4 address or host name.
std::optional<files::DataDirectory> TillDataDirectory(const Till& till, std::string_view address);

// Whether that till's share can be reached now: its folder is that till's
// data directory, either mounted there or holding the till's own files (its
// IN folder and media.mdb). An unmounted mount point is an empty local
// folder: what was delivered there would be hidden by the next mount, yet
// count as delivered.
bool ShareReachable(const Till& till, const files::DataDirectory& other_till);

// The till's private name for a file of its IN folder while it takes it in
// (".PLU.TXT.intake"): still waiting, as far as the master is concerned.
std::string ClaimedFileName(std::string_view name);
// The till's record of the last file of that name it took in
// (".PLU.TXT.taken"), beside it in IN (exchange/taken_marks.h).
std::string TakenMarkFileName(std::string_view name);

// The presence rule: `folder` holds a regular file named exactly `name`
// (letter case counts, so "plu.txt" is not "PLU.TXT"); its path, or nothing.
// A link is never taken for the file, and temporary names are not names.
std::optional<std::filesystem::path> PresentFile(const std::filesystem::path& folder, std::string_view name);

// Removes the regular file `file` and flushes its folder (through the door,
// platform/files/own_files.h): nothing there is no failure; a link, a pipe
// or a folder under the name is left alone and refused.
std::error_code RemoveTransferFile(const std::filesystem::path& file);

// Moves the regular file `from` to `to` (over a regular file there) and
// flushes the folders, through the door as RemoveTransferFile does.
std::error_code MoveTransferFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Writes `lines` (each followed by CR LF) as the whole new content of `file`,
// replacing an earlier one, so that a reader or a crash sees the old file or
// the whole new one, never a part. False, with the reason, on failure; the
// earlier file then stays.
[[nodiscard]] bool WriteTransferFile(const std::filesystem::path& file, const std::vector<std::string>& lines,
                                     std::error_code* error = nullptr);
