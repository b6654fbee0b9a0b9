// Doing the work that committed closes left to do outside the databases
// (common/pending_work.h): lines for files, a Z report to print, the day's
// backup. Runs right after such a commit and at each start, before anything
// else writes those files.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/till.h"
#include "common/pending_work.h"

// What a record that is not an append asks for.
// A printout kept until a printer takes it, on the report printer chosen
// when it prints. path: what it is, for the messages ("" a report);
// content: the document (print::DocumentText).
inline constexpr std::string_view kPendingPrint = "PRINT";
// A raw ticket "VOUCHER" kept the same way, on the printer the reports go
// to when it prints, so that what follows it there waits for it. path: what
// it is, for the messages; content: its bytes (printing/kept_ticket.h).
inline constexpr std::string_view kPendingTicket = "TICKET";
inline constexpr std::string_view kPendingBackup = "BACKUP";  // path: the day, yyyy-mm-dd
// The file work below runs only over what it found when it was recorded
// (`before`, RecordPendingFileWork and RecordPendingFolderWork): a file that
// shows other bytes, or work recorded without what it found, is left and
// logged, unless the file is missing or already as the work wants it.
// path: a folder of the data directory ("TAB"), all of whose files go.
inline constexpr std::string_view kPendingEmptyFolder = "EMPTY_FOLDER";
// path: a file of the data directory ("SALE.OLD"), left empty when it is there.
inline constexpr std::string_view kPendingEmptyFile = "EMPTY_FILE";
// path: a file of the till's ("TAB\TAB3.NEW", "C:\UPGRADE\TAB.CSV"), replaced whole by content;
// written when it is missing.
inline constexpr std::string_view kPendingReplaceFile = "REPLACE_FILE";
// path: a file of the till's, deleted when it is there as it was found:
// its state in `before`, or else its whole content in content ("" an
// empty file), so that another file under that name since stays.
inline constexpr std::string_view kPendingDeleteFile = "DELETE_FILE";
// path: the receipt number; content: the tickets (printing/kitchen_order_record.h).
// Printed by the sale screen after the sale's files moved
// (Form1::PrintRecordedKitchenOrders), never here.
inline constexpr std::string_view kPendingKitchenOrders = "KITCHEN";
// A park or a recall of a parked sale under way, and its leftovers
// (tabs/storage_journal.h): finished by the sale screen, never here.
inline constexpr std::string_view kPendingStorageMove = "STORAGE";
// path: the record of a close set aside ("ASIDE\42.txt"), offset: its
// sequence. Done by nothing: it tells that the close waits, and goes with
// its record (tender/set_aside_closes.h).
inline constexpr std::string_view kPendingCloseSetAside = "CLOSE_SET_ASIDE";

// Records a printout (kPendingPrint or kPendingTicket) its printer refused,
// in a commit of its own; the reason when it could not be recorded.
std::optional<std::string> KeepRefusedPrintout(Till& till, const PendingWork& printout);

// Whether kept printouts print now. A sale's close leaves them for the next
// start or report, so no report comes out amid the customers' receipts and
// no refusal of a report printer stops the counter.
enum class PendingPrintouts { kPrint, kLeave };

// Does every recorded work in order, kitchen orders aside, and removes its
// record once done or left (logged) over a file written since. An append, a
// replacement or a deletion that fails, and
// a printout its printer refuses, stays for the next start, and holds back
// the later work on the same file (a folder and the files in it count as
// one) or for the same printer, and nothing else; a backup or an emptying
// is tried once. `after_work` runs after each work, before its record goes
// (a test stops the program there). What failed, as messages.
// How a kept deletion that could not be done begins its message
// ("The file SALE.NEW could not be deleted"), so that what looks for it
// among FinishPendingWork's messages asks this, not a copy of the words.
std::string FileNotDeletedWords(std::string_view path);

std::vector<std::string> FinishPendingWork(Till& till,
                                           const std::function<void(const PendingWork&)>& after_work = {},
                                           PendingPrintouts printouts = PendingPrintouts::kPrint);
