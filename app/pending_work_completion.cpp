#include "app/pending_work_completion.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "app/till_activity_log.h"
#include "common/awaited_sale_file.h"
#include "exchange/file_intake.h"
#include "platform/basic/date_format.h"
#include "platform/basic/fingerprint.h"
#include "platform/basic/text_compare.h"
#include "platform/db/db_error.h"
#include "platform/files/directories.h"
#include "platform/files/entry_in_the_way.h"
#include "platform/files/folder_files.h"
#include "platform/files/folder_unflushed_write.h"
#include "platform/files/own_files.h"
#include "platform/files/posix_file.h"
#include "platform/files/refused_rights.h"
#include "platform/files/text_file.h"
#include "platform/print/document_text.h"
#include "platform/print/raw_print_job.h"
#include "printing/kept_ticket.h"
#include "printing/printer_not_chosen.h"
#include "printing/printer_selection.h"
#include "reports/weekday_backup.h"
#include "tabs/account_bill.h"
#include "tender/set_aside_closes.h"

std::string FileNotDeletedWords(std::string_view path) {
  return "The file " + std::string(path) + " could not be deleted";
}

namespace {

// The outcome of one record's work: a message when it failed, and whether
// its record stays for the next start. A file renamed or removed is on the
// disk once its folder is flushed: the folder is named here, and flushed
// once for all the work done in it before their records go.
struct WorkOutcome {
  std::string problem;
  bool keep = false;
  std::filesystem::path folder_to_flush = {};
};

// Whether `file` is there holding `content` and nothing else.
bool HoldsExactly(const files::OwnFolder& data, const std::filesystem::path& file, const std::string& content) {
  const std::optional<std::string> found = files::ReadAll(data, file);
  return found && *found == content;
}

// The receipt printer the settings name now, and the printer a document
// then goes to (the default queue when the one named is not installed).
struct ChosenPrinter {
  std::string name;
  std::string device;
};

// Read from media.mdb: at the start kept printouts print before the sale
// screen loads the name.
ChosenPrinter ChosenPrinterNow(Till& till) {
  ChosenPrinter chosen{till.state.receipt_printer_name, {}};
  try {
    db::Recordset media = till.media().OpenRecordset("media");
    if (!media.Eof()) chosen.name = media.Field("rcpt_printer").ToString();
  } catch (const db::DbError&) {
  }
  chosen.device = ReceiptPrinterDevice(till.printer, chosen.name);
  return chosen;
}

std::string KeptPrintoutName(const PendingWork& work) { return work.path.empty() ? "The report" : work.path; }

// A printout the printer refuses (offline, out of paper) stays recorded: a
// second copy is better than none. It goes to the printer chosen now, not
// the one it was drawn on: that one may be gone, or there was none.
WorkOutcome PrintKeptDocument(Till& till, const PendingWork& work, const ChosenPrinter& chosen) {
  std::optional<print::Document> document = print::DocumentFromText(work.content);
  if (!document) return {"A report kept for printing could not be read and was not printed."};
  document->device_name = chosen.device;
  const print::JobStatus status = till.printer.PrintDocument(*document);
  if (!status.ok()) {
    // The record stays either way: a printer chosen or mended later takes it.
    return {KeptPrintoutNotPrinted(KeptPrintoutName(work), work.path.empty(), document->device_name, chosen.name,
                                   status.error()),
            true};
  }
  return {};
}

WorkOutcome PrintKeptTicket(Till& till, const PendingWork& work, const ChosenPrinter& chosen) {
  const std::optional<std::string> bytes = KeptTicketBytes(work.content);
  if (!bytes) return {work.path + " kept for printing could not be read and was not printed."};
  const print::RawJobResult result = print::RawPrintJob(till.spooler, chosen.device, "VOUCHER", *bytes);
  if (result.printed()) return {};
  const std::string device = result.printer_opened() ? chosen.device : std::string();
  return {KeptPrintoutNotPrinted(work.path, false, device, chosen.name, result.error), true};
}

// What the backup made, left out or kept aside is told once, in the box
// and the log.
WorkOutcome MakeKeptBackup(Till& till, const PendingWork& work) {
  const std::optional<basic::Date> day = basic::ParseDateText(work.path);
  if (!day) return {"The day's backup was not made: its day cannot be read."};
  const std::string message = MakeWeekdayBackup(till.data, till.media(), *day).Message();
  if (message.empty()) return {};
  AppendStartLogLine(till, message + "  ");
  return {message};
}

// Whether destructive work may run over `file` as it stands: the file is
// as the work found it when it was recorded (or as work of its kind still
// waiting then leaves it). Anything else was written since (its record came
// back with a database put back from a copy, or a later close wrote it
// while the work waited); work recorded without what it found (by an
// earlier version) runs over nothing.
bool FoundAsRecorded(const files::OwnFolder& data, const std::filesystem::path& file, const PendingWork& work) {
  return !work.before.empty() && StateListed(work.before, FileStateOf(data, file));
}

// The same for the bytes read from the file.
bool BytesAsRecorded(const std::string& found, const PendingWork& work) {
  return !work.before.empty() && StateListed(work.before, basic::Fingerprint(found));
}

WorkOutcome LeftForLaterWrite(Till& till, const std::string& kind, const std::string& path) {
  (void)AppendActivityLog(till, "WORK LEFT UNDONE (" + kind + " " + path + "): WRITTEN SINCE IT WAS RECORDED  ");
  return {};
}

// Only the files the folder held when the work was recorded, unchanged.
WorkOutcome EmptyKeptFolder(Till& till, const PendingWork& work) {
  const std::filesystem::path folder = till.data.Resolve(work.path);
  std::vector<std::string> left;
  const auto keep = [&](const std::filesystem::path& file) {
    if (!work.before.empty() && StateListed(work.before, file.filename().string() + " " + FileStateOf(file))) {
      return false;
    }
    left.push_back(file.filename().string());
    return true;
  };
  const std::vector<std::string> failures = files::DeleteFilesIn(folder, keep);
  for (const std::string& name : left) {
    LeftForLaterWrite(till, work.kind, work.path + "\\" + name);
  }
  if (failures.empty()) return {};
  std::string problem = "Not every file of " + work.path + " could be deleted:";
  for (const std::string& failure : failures) problem += " " + failure + ".";
  return {problem};
}

// A folder below the data directory as the till names it ("TAB",
// "BACK\\REPAIR"); the data directory itself is "the data directory".
std::string FolderName(const files::DataDirectory& data, const std::filesystem::path& folder) {
  const std::filesystem::path below = folder.lexically_relative(data.root());
  if (below.empty() || below == ".") return "the data directory";
  std::string name = below.generic_string();
  if (name.starts_with("..")) return folder.filename().string();
  std::replace(name.begin(), name.end(), '/', '\\');
  return name;
}

// Why `file`, the till's `name` of it, could not be written or read: what
// stands in its way (a link or a file at its folder's name is told as that,
// naming the folder), a file the till's user may not open with its owner and
// mode, else the cause of `error`; in the words every message of the till's
// files uses.
std::string WhyNotWritten(const std::filesystem::path& file, const std::string& name, const std::error_code& error) {
  const std::size_t folder_end = name.rfind('\\');
  const files::OwnEntry folder = files::OwnEntryAt(file.parent_path());
  if (folder_end != std::string::npos && (folder == files::OwnEntry::kFile || folder == files::OwnEntry::kOther)) {
    return "a link or a file stands at the name of its folder " + name.substr(0, folder_end);
  }
  if (const std::optional<std::string> in_the_way = files::EntryInTheWay(file)) return *in_the_way;
  if (const files::OwnFolder held = files::FolderOf(file); held.valid()) {
    if (auto refused = files::RightsRefused(held, file.filename().string())) return *refused;
  }
  if (error) return files::CauseWords(error);
  return "it cannot be read";
}

WorkOutcome EmptyKeptFile(Till& till, const PendingWork& work) {
  const std::filesystem::path file = till.data.Resolve(work.path);
  std::error_code error;
  const std::optional<std::uintmax_t> size = files::OwnFileSize(file, &error);
  if (files::IsNotOwnEntry(error)) {
    return {"The file " + work.path + " could not be emptied: " + WhyNotWritten(file, work.path, error) +
            "; it is left alone"};
  }
  if (!size || *size == 0) return {};
  if (!FoundAsRecorded(*till.data.Folder(), file, work)) return LeftForLaterWrite(till, work.kind, work.path);
  if (!files::CutFileBack(file, 0, &error)) {
    return {"The file " + work.path + " could not be emptied: " + WhyNotWritten(file, work.path, error)};
  }
  return {};
}

// Whether `found`, the file's bytes, are what a replacement of it recorded
// after `work`, and still waiting, writes: `work` was done, then that one (a
// start stopped before their records went).
bool ReplacedSinceByWaitingWork(const std::string& found, const PendingWork& work,
                                const std::vector<PendingWork>& waiting) {
  for (const PendingWork& later : waiting) {
    if (later.id > work.id && later.kind == work.kind && basic::EqualsIgnoringCase(later.path, work.path) &&
        found == later.content) {
      return true;
    }
  }
  return false;
}

// A file removed since the work was recorded is written: nothing is lost.
// Found written (a run killed before the record went), its folder is
// flushed all the same: the rename may not have reached the disk. The file
// is read once, from the data directory held open: its bytes tell whether
// it is written, and whether it is as recorded.
WorkOutcome ReplaceKeptFile(Till& till, const PendingWork& work, const std::vector<PendingWork>& waiting) {
  const std::filesystem::path file = till.data.Resolve(work.path);
  // A name no file of the data directory has (one leading outside it):
  // nothing was tried, so no call's error tells why, and none ever will do it.
  if (file.empty()) {
    return {"The file " + work.path + " could not be written (its name leads outside the data directory). "
                                      "It is left unwritten."};
  }
  const std::shared_ptr<const files::OwnFolder> data = till.data.Folder();
  std::error_code read_error;
  const std::optional<std::string> found = files::ReadAll(*data, file, &read_error);
  if (found && (*found == work.content || ReplacedSinceByWaitingWork(*found, work, waiting))) {
    return {.folder_to_flush = file.parent_path()};
  }
  const files::OwnEntry entry = found ? files::OwnEntry::kFile
                                : read_error == std::errc::no_such_file_or_directory ? files::OwnEntry::kNone
                                                                                     : files::OwnEntryAt(*data, file);
  // A link, a folder or a pipe at its name holds nothing written since:
  // the file waits until the way is clear, whatever stood there before.
  if (entry == files::OwnEntry::kFolder || entry == files::OwnEntry::kOther) {
    return {"The file " + work.path + " could not be written (" + WhyNotWritten(file, work.path, {}) +
                "). It is kept, and written as soon as it can be.",
            true};
  }
  if (entry == files::OwnEntry::kFile && !(found ? BytesAsRecorded(*found, work) : FoundAsRecorded(*data, file, work))) {
    return LeftForLaterWrite(till, work.kind, work.path);
  }
  std::error_code error;
  // A file found stands in its folder already; a folder is made only where
  // the write finds none.
  bool written = files::WriteFileLeavingFolderUnflushed(*data, file, work.content, &error);
  if (!written && !found && error == std::errc::no_such_file_or_directory) {
    std::error_code made;
    (void)files::EnsureDirectory(file.parent_path(), &made);
    written = files::WriteFileLeavingFolderUnflushed(*data, file, work.content, &error);
  }
  if (!written) {
    return {"The file " + work.path + " could not be written (" + WhyNotWritten(file, work.path, error) +
                "). It is kept, and written as soon as it can be.",
            true};
  }
  return {.folder_to_flush = file.parent_path()};
}

// Whether `file` holds what the deletion found when it was recorded: its
// state, or else the content it held (a record made with neither found an
// empty file, or is of an earlier version that recorded nothing).
bool FoundForDeletion(const files::OwnFolder& data, const std::filesystem::path& file, const PendingWork& work) {
  if (!work.before.empty()) return FoundAsRecorded(data, file, work);
  return HoldsExactly(data, file, work.content);
}

// The deletion reaches the disk (its folder flushed) before its record
// goes; found done, its folder is flushed all the same.
// A folder, a link or a pipe at the name is no file written since: the file
// may come back from behind it (a close that could not read SALE.NEW back
// waits for it so), and the deletion waits.
WorkOutcome DeleteKeptFile(Till& till, const PendingWork& work) {
  const std::filesystem::path file = till.data.Resolve(work.path);
  const std::shared_ptr<const files::OwnFolder> data = till.data.Folder();
  const files::OwnEntry entry = files::OwnEntryAt(*data, file);
  if (entry == files::OwnEntry::kNone) {
    // The file awaited is told by its mark once this record goes: the
    // record stays until the mark stands.
    if (work.offset == kRemovalOfAwaitedSaleFile && !SaleFileAwaited(till.data, work.content) &&
        !KeepSaleFileAwaited(till.data, work.content)) {
      return {"", true};
    }
    return {.folder_to_flush = file.parent_path()};
  }
  if (entry != files::OwnEntry::kFile) {
    const std::string in_the_way = files::EntryInTheWay(file).value_or("no file of the till's stands at its name");
    return {FileNotDeletedWords(work.path) + " (" + in_the_way + "). It is kept, and deleted as soon " +
                "as it can be.",
            true};
  }
  if (!FoundForDeletion(*data, file, work)) return LeftForLaterWrite(till, work.kind, work.path);
  std::error_code error = files::RemoveOwnFile(*data, file);
  if (error == std::errc::no_such_file_or_directory) error.clear();
  // Not the till's own file: left alone for good, not tried at every start.
  if (files::IsNotOwnEntry(error)) {
    return {FileNotDeletedWords(work.path) + ": " + WhyNotWritten(file, work.path, error) +
            "; it is left alone"};
  }
  if (error) {
    return {FileNotDeletedWords(work.path) + " (" + WhyNotWritten(file, work.path, error) +
                "). It is kept, and deleted as soon as it can be.",
            true};
  }
  // The file awaited is gone: nothing is awaited of it any more.
  if (work.offset == kRemovalOfAwaitedSaleFile) {
    (void)files::SyncFolder(file.parent_path());
    ForgetSaleFileAwaited(till.data, work.content);
  }
  return {.folder_to_flush = file.parent_path()};
}

// Lines recorded while no file of the till's stood at the name go after
// the end of the file that is back, placed in a commit of their own before
// a byte is written, so a kill never places them twice. `waiting` takes
// their places.
void PlaceAppendsOfFileBack(Till& till, const PendingWork& work, std::vector<PendingWork>& waiting) {
  if (work.kind != kPendingAppend || work.before != kAppendWithoutFile) return;
  db::Transaction transaction(till.media(), db::TransactionSpan::kOneFile);
  const std::optional<std::vector<PendingWork>> placed = PlaceAppendsWithoutFile(till.media(), till.data, work.path);
  // Still no file of the till's there: the append says what stands in the way.
  if (!placed) return;
  transaction.Commit();
  for (const PendingWork& append : *placed) {
    for (PendingWork& kept : waiting) {
      if (kept.id == append.id) kept = append;
    }
  }
}

WorkOutcome AppendKeptLines(Till& till, const PendingWork& work) {
  const PendingAppendOutcome outcome = DoPendingAppend(till.data, work);
  if (outcome.failure) {
    return {"The file " + work.path + " could not be written (" + *outcome.failure +
                "). It is kept, and written as soon as it can be.",
            true};
  }
  if (outcome.written_since) return LeftForLaterWrite(till, work.kind, work.path);
  return {};
}

// An account's end recorded while its file was no file of the till's waits
// behind the lines owed there. Once the file holds them it becomes the end
// recorded as for a file there, in a commit of its own, and those records
// take its place in `waiting`, done next; the records the commit dropped (a
// bill's copy still to be written) go from `waiting` too. The outcome when
// it does not become one.
std::optional<WorkOutcome> TakeUpKeptAccountEnd(Till& till, std::vector<PendingWork>& waiting, std::size_t at) {
  const PendingWork end = waiting[at];
  db::Transaction transaction(till.media(), db::TransactionSpan::kOneFile);
  const AccountEndNow now = TakeUpAccountEnd(till.media(), till.data, end);
  if (now == AccountEndNow::kWaiting) {
    const std::filesystem::path file = till.data.Resolve(end.path);
    std::error_code error;
    (void)files::ReadAll(file, &error);
    return WorkOutcome{"The file " + end.path + " could not be written (" + WhyNotWritten(file, end.path, error) +
                           "). It is kept, and written as soon as it can be.",
                       true};
  }
  if (now == AccountEndNow::kWrittenSince) return LeftForLaterWrite(till, end.kind, end.path);
  transaction.Commit();
  const std::vector<PendingWork> kept = ReadPendingWork(till.media());
  std::vector<PendingWork> taken_up;
  for (const PendingWork& work : kept) {
    if (std::none_of(waiting.begin(), waiting.end(), [&](const PendingWork& known) { return known.id == work.id; })) {
      taken_up.push_back(work);
    }
  }
  std::vector<PendingWork> after(waiting.begin() + static_cast<std::ptrdiff_t>(at) + 1, waiting.end());
  std::erase_if(after, [&](const PendingWork& known) {
    return std::none_of(kept.begin(), kept.end(), [&](const PendingWork& work) { return work.id == known.id; });
  });
  waiting.resize(at);
  waiting.insert(waiting.end(), taken_up.begin(), taken_up.end());
  waiting.insert(waiting.end(), after.begin(), after.end());
  return std::nullopt;
}

// `waiting`: every record read when the work began.
WorkOutcome DoWork(Till& till, const PendingWork& work, const ChosenPrinter& chosen,
                   const std::vector<PendingWork>& waiting) {
  if (work.kind == kPendingAppend) return AppendKeptLines(till, work);
  if (work.kind == kPendingPrint) return PrintKeptDocument(till, work, chosen);
  if (work.kind == kPendingTicket) return PrintKeptTicket(till, work, chosen);
  if (work.kind == kPendingBackup) return MakeKeptBackup(till, work);
  if (work.kind == kPendingEmptyFolder) return EmptyKeptFolder(till, work);
  if (work.kind == kPendingEmptyFile) return EmptyKeptFile(till, work);
  if (work.kind == kPendingTakenIn) {
    if (const auto problem = FinishTakenInFile(till.data, work)) return {*problem, true};
    return {};
  }
  if (work.kind == kPendingReplaceFile) return ReplaceKeptFile(till, work, waiting);
  if (work.kind == kPendingDeleteFile) return DeleteKeptFile(till, work);
  return {"Work of an unknown kind (" + work.kind + ") was left undone."};
}

// What a work changes: a file (or folder) of the till's, or a printer. A
// work kept for later holds back the later work on the same thing, so that
// file's lines and that printer's printouts keep their order, and nothing
// else: a record's path is the file it works on unless its kind says other.
struct WorkTarget {
  enum class Kind { kNothing, kFile, kPrinter } kind = Kind::kNothing;
  std::string name;  // a file's path as resolved, in small letters, ending in '/'; a printer's name
};

bool IsPrintout(const PendingWork& work) { return work.kind == kPendingPrint || work.kind == kPendingTicket; }

WorkTarget TargetOf(const Till& till, const PendingWork& work, const ChosenPrinter& chosen) {
  if (work.kind == kPendingBackup) return {};
  // The printer it goes to now: a ticket where the reports go, so a
  // parked sale's slip never prints ahead of its ticket.
  if (IsPrintout(work)) return {WorkTarget::Kind::kPrinter, chosen.device};
  const std::filesystem::path file = work.path.empty() ? std::filesystem::path() : till.data.Resolve(work.path);
  if (file.empty()) return {};
  std::string name = file.lexically_normal().generic_string();
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!name.ends_with('/')) name += '/';
  return {WorkTarget::Kind::kFile, std::move(name)};
}

// The same file, a folder and a file in it, or the same printer.
bool SameTarget(const WorkTarget& a, const WorkTarget& b) {
  if (a.kind != b.kind || a.kind == WorkTarget::Kind::kNothing) return false;
  if (a.kind == WorkTarget::Kind::kPrinter) return a.name == b.name;
  return a.name.starts_with(b.name) || b.name.starts_with(a.name);
}

bool HeldBack(const std::vector<WorkTarget>& held, const WorkTarget& target) {
  for (const WorkTarget& kept : held) {
    if (SameTarget(kept, target)) return true;
  }
  return false;
}

// Work that does no harm done a second time: an append finds its lines
// already there, a backup is made again whole, a file replaced, deleted or
// emptied is found so (and what was written since is left).
bool Repeatable(const PendingWork& work) {
  for (const std::string_view kind : {kPendingAppend, kPendingBackup, kPendingReplaceFile, kPendingDeleteFile,
                                      kPendingEmptyFile, kPendingEmptyFolder}) {
    if (work.kind == kind) return true;
  }
  return false;
}

// A work done, its record not yet removed, and the folder it left to flush.
struct DoneWork {
  std::int64_t id;
  std::filesystem::path folder_to_flush;
};

// Each folder the work done left unflushed, flushed once. A folder that is
// gone holds nothing to flush. A flush that fails keeps the records of the
// work done in that folder for the next start, where it is found done and
// the folder flushed again; a folder that is not the till's own is left.
std::vector<std::filesystem::path> FlushFolders(const files::DataDirectory& data, const std::vector<DoneWork>& done,
                                                std::vector<std::string>& problems) {
  std::vector<std::filesystem::path> flushed;
  std::vector<std::filesystem::path> failed;
  for (const DoneWork& work : done) {
    const std::filesystem::path& folder = work.folder_to_flush;
    if (folder.empty() || std::find(flushed.begin(), flushed.end(), folder) != flushed.end() ||
        std::find(failed.begin(), failed.end(), folder) != failed.end()) {
      continue;
    }
    const std::error_code error = files::SyncFolder(folder);
    if (!error || error == std::errc::no_such_file_or_directory || files::IsNotOwnEntry(error)) {
      if (files::IsNotOwnEntry(error)) {
        problems.push_back("The folder " + FolderName(data, folder) + " could not be flushed: " +
                           files::CauseWords(error));
      }
      flushed.push_back(folder);
      continue;
    }
    problems.push_back("The folder " + FolderName(data, folder) + " could not be flushed (" + files::CauseWords(error) +
                       "). Its files will be written again when the till starts.");
    failed.push_back(folder);
  }
  return failed;
}

// The records of work done, removed in one commit once the folders it
// changed are on the disk.
void RemoveDone(Till& till, std::vector<DoneWork>& done, std::vector<std::string>& problems) {
  db::Database& media = till.media();
  if (done.empty()) return;
  const std::vector<std::filesystem::path> failed = FlushFolders(till.data, done, problems);
  db::Transaction transaction(media, db::TransactionSpan::kOneFile);
  for (const DoneWork& work : done) {
    if (std::find(failed.begin(), failed.end(), work.folder_to_flush) == failed.end()) RemovePendingWork(media, work.id);
  }
  transaction.Commit();
  done.clear();
}

}  // namespace

// A record of repeatable work waits to be removed with the next one, so a
// day close's file lines and backup, or a bill's copies, cost one commit,
// not one each; other
// work (a printout) has its record removed, with those before it, as soon
// as it is done.
std::vector<std::string> FinishPendingWork(Till& till, const std::function<void(const PendingWork&)>& after_work,
                                           PendingPrintouts printouts) {
  std::vector<std::string> problems;
  std::vector<DoneWork> done;
  std::vector<WorkTarget> held;
  std::optional<ChosenPrinter> chosen;  // read once, at the first printout
  const ChosenPrinter none;
  try {
    std::vector<PendingWork> waiting = ReadPendingWork(till.media());
    for (std::size_t at = 0; at < waiting.size(); ++at) {
      const PendingWork& work = waiting[at];
      if (work.kind == kPendingKitchenOrders || work.kind == kPendingStorageMove) continue;
      if (work.kind == kPendingCloseSetAside) continue;
      if (IsPrintout(work) && printouts == PendingPrintouts::kLeave) continue;
      if (IsPrintout(work) && !chosen) chosen = ChosenPrinterNow(till);
      const ChosenPrinter& printer = chosen ? *chosen : none;
      const WorkTarget target = TargetOf(till, work, printer);
      // What waits holds back in turn what comes after it on its own target.
      if (HeldBack(held, target)) {
        held.push_back(target);
        continue;
      }
      if (work.kind == kPendingAccountEnd) {
        const std::optional<WorkOutcome> waits = TakeUpKeptAccountEnd(till, waiting, at);
        if (!waits) {
          --at;  // its records, done in its place
          continue;
        }
        if (!waits->problem.empty()) problems.push_back(waits->problem);
        if (waits->keep) {
          held.push_back(target);
        } else {
          done.push_back({waiting[at].id, {}});
        }
        continue;
      }
      PlaceAppendsOfFileBack(till, work, waiting);
      const WorkOutcome outcome = DoWork(till, work, printer, waiting);
      if (!outcome.problem.empty()) problems.push_back(outcome.problem);
      if (outcome.keep) {
        held.push_back(target);
        continue;
      }
      if (after_work) after_work(work);
      done.push_back({work.id, outcome.folder_to_flush});
      if (!Repeatable(work)) RemoveDone(till, done, problems);
    }
    RemoveDone(till, done, problems);
    // A set-aside close whose work is all done owes nothing any more.
    if (!waiting.empty()) ForgetSettledCloses(till.media(), till.data, waiting, ReadPendingWork(till.media()));
  } catch (const db::DbError& error) {
    problems.push_back(std::string("The work left by the last close could not be finished: ") + error.what());
  }
  return problems;
}

std::optional<std::string> KeepRefusedPrintout(Till& till, const PendingWork& printout) {
  try {
    db::Transaction transaction(till.media(), db::TransactionSpan::kOneFile);
    RecordPendingWork(till.media(), printout);
    transaction.Commit();
  } catch (const db::DbError& error) {
    return error.what();
  }
  return std::nullopt;
}
