/*
 * Builds the paths of an account's files in the TAB folder, and reads, appends to, retires and
 * sets aside those files. Renames and removals first check with OwnEntryAt that a regular file of
 * the till's stands at the name. Each step that changes names in the folder ends with a folder
 * sync, or hands that sync to FlushMadeFiles through `made`. Failures come back as one reason
 * string from Reason, or in the `problem` field of the result structs. KeepOnlyTheRowsVisit builds
 * on SetAsideFilesOfFreeAccount: it sets the other customer's files aside, then brings back the
 * row's own set-aside file.
 */
#include "tabs/tab_files.h"

#include <system_error>
#include <utility>

#include "app/sale_recovery.h"
#include "platform/basic/val.h"
#include "platform/files/directories.h"
#include "platform/files/entry_in_the_way.h"
#include "platform/files/folder_unflushed_write.h"
#include "platform/files/own_files.h"
#include "platform/files/posix_file.h"
#include "platform/files/text_file.h"
#include "tabs/tab_kind.h"
#include "tender/sale_files.h"

namespace {

std::filesystem::path TabFolder(const files::DataDirectory& data) { return data.Resolve("TAB"); }

// "cannot append to TAB3.NEW: a folder stands at its name": what the disk
// shows in the way where it shows something, else the call's error.
std::string Reason(const std::string& step, const std::filesystem::path& path, const std::error_code& error) {
  // Only the file name goes into the message. When WhatStandsInTheWay finds nothing to say, the
  // message ends "TAB3.NEW: reason unknown".
  const std::string name = path.filename().string();
  return step + " " + files::WhatStandsInTheWay(name, path, error).value_or(name + ": reason unknown");
}

}  // namespace

// The account number goes in unpadded: 3 gives TAB3.NEW and 10 gives TAB10.NEW.
std::filesystem::path TabNewPath(const files::DataDirectory& data, int account) {
  return TabFolder(data) / ("TAB" + std::to_string(account) + ".NEW");
}

std::filesystem::path TabOldPath(const files::DataDirectory& data, int account) {
  return TabFolder(data) / ("TAB" + std::to_string(account) + ".OLD");
}

std::filesystem::path TabBillPath(const files::DataDirectory& data, int account) {
  return TabFolder(data) / ("TAB" + std::to_string(account) + ".BIL");
}

// The journal path is resolved as one string with a backslash, and day_code is used exactly as
// given.
std::filesystem::path TabJournalPath(const files::DataDirectory& data, const std::string& day_code) {
  return data.Resolve("TAB\\" + day_code + ".TXT");
}

// Only a regular file of the till's counts, so a folder or link at TAB<n>.NEW reads as false.
bool TabNewExists(const files::DataDirectory& data, int account) {
  return files::OwnEntryAt(*data.Folder(), TabNewPath(data, account)) == files::OwnEntry::kFile;
}

std::optional<std::vector<SaleRecord>> ReadTabFile(const files::DataDirectory& data, int account) {
  // Anything but a regular file (or nothing) at the name reads as none.
  std::optional<SaleFileContents> contents = ReadSaleFile(*data.Folder(), TabNewPath(data, account));
  if (!contents) return std::nullopt;
  // The records are moved out of the contents, and the rest of what ReadSaleFile returned is
  // dropped.
  return std::move(contents->records);
}

std::optional<std::string> AppendSaleLines(const std::filesystem::path& file, const std::vector<SaleRecord>& records,
                                           bool once, bool& made) {
  const std::string text = JournalText(records);
  // With `once`, a file already ending with exactly this journal text counts as written by an
  // earlier run, so a repeated close does not double its lines.
  if (once && JournalEndsWith(file, text)) return std::nullopt;
  std::error_code error;
  // The folder is made first when missing. A failure reports against the file, as in "cannot make
  // the folder of TAB3.NEW".
  if (!files::EnsureDirectory(file.parent_path(), &error)) return Reason("cannot make the folder of", file, error);
  // The folder is not synced here: two appends into one folder leave it to a single
  // FlushMadeFiles.
  if (!files::AppendLinesLeavingFolder(file, files::SplitLines(text), made, &error)) {
    return Reason("cannot append to", file, error);
  }
  return std::nullopt;
}

std::optional<std::string> FlushMadeFiles(const std::filesystem::path& folder, bool made) {
  // Nothing made means no new name to persist, so no sync is done.
  if (!made) return std::nullopt;
  if (const std::error_code error = files::SyncFolder(folder)) return Reason("cannot write", folder, error);
  return std::nullopt;
}

std::vector<SaleRecord> ReadTabBill(const files::DataDirectory& data, int account) {
  // A missing bill gives an empty list rather than an error, as does an entry that is not the
  // till's own file or an unreadable bill.
  if (!files::IsOwnFile(TabBillPath(data, account))) return {};
  std::optional<SaleFileContents> bill = ReadSaleFile(TabBillPath(data, account));
  if (!bill) return {};
  return std::move(bill->records);
}

std::optional<std::string> RetireTabFile(const files::DataDirectory& data, int account) {
  const std::filesystem::path from = TabNewPath(data, account);
  const std::filesystem::path bill = TabBillPath(data, account);
  // Only the till's own files: a link or anything else in their way is left
  // alone, and said so.
  const files::OwnEntry file_entry = files::OwnEntryAt(from);
  // A folder, a link or anything else at TAB<n>.NEW stops the retire before anything is renamed.
  if (file_entry != files::OwnEntry::kNone && file_entry != files::OwnEntry::kFile) {
    return Reason("cannot rename", from, files::NotOwnEntry());
  }
  const bool has_file = file_entry == files::OwnEntry::kFile;
  const bool has_bill = files::IsOwnFile(bill);
  // Both names already gone means an earlier run finished, so a repeat succeeds without a sync.
  if (!has_file && !has_bill) return std::nullopt;
  std::error_code error;
  if (has_file) {
    // The rename comes before the bill's removal, so a failed rename leaves both files as they
    // were. Replace::kAllowed overwrites the previous period's .OLD.
    error = files::RenameOwnFile(from, TabOldPath(data, account), files::Replace::kAllowed);
    if (error) return Reason("cannot rename", from, error);
  }
  if (has_bill) error = files::RemoveOwnFile(bill);
  // A bill that is already gone is not a failure. When there is no bill, error still holds the
  // rename's result.
  if (error && error != std::errc::no_such_file_or_directory) return Reason("cannot delete", bill, error);
  // One sync makes the rename and the removal last together, and it runs even when only one of
  // them happened.
  error = files::SyncFolder(from.parent_path());
  if (error) return Reason("cannot sync the folder of", from, error);
  return std::nullopt;
}

FreeAccountFiles SetAsideFilesOfFreeAccount(const files::DataDirectory& data, int account, std::string_view stamp) {
  FreeAccountFiles result;
  // The bill first: a kill between the two leaves the visit's file, which
  // tells whose it is, for the next opening to set aside with nothing else.
  for (const std::filesystem::path& file : {TabBillPath(data, account), TabNewPath(data, account)}) {
    const files::OwnEntry entry = files::OwnEntryAt(file);
    // An absent name is skipped, so a run after the bill was already set aside goes on with the
    // .NEW alone.
    if (entry == files::OwnEntry::kNone) continue;
    // Anything but the till's own file under the name is left alone.
    if (entry != files::OwnEntry::kFile) {
      result.problem = Reason("cannot set aside", file, files::NotOwnEntry());
      return result;
    }
    const std::filesystem::path aside = SetAsideName(file, stamp);
    // Replace::kNever never overwrites an earlier set-aside file. The first failure returns at
    // once, with what was set aside so far.
    const std::error_code error = files::RenameOwnFile(file, aside, files::Replace::kNever);
    if (error) {
      result.problem = Reason("cannot set aside", file, error);
      return result;
    }
    result.set_aside.emplace_back(file, aside);
  }
  // Nothing renamed needs no sync. A sync failure is reported with set_aside still filled.
  if (result.set_aside.empty()) return result;
  if (const std::error_code error = files::SyncFolder(TabFolder(data))) {
    result.problem = Reason("cannot sync the folder of", TabNewPath(data, account), error);
  }
  return result;
}

namespace {

// The first line of a sale-line file, when it is an account's opening line
// naming a customer: "TAB 3 OPENED...(ANNA)".
std::optional<std::string> NamedOpeningLine(const std::filesystem::path& file) {
  const std::optional<SaleFileContents> contents = ReadSaleFile(file);
  if (!contents || contents->records.empty()) return std::nullopt;
  const std::string& first = contents->records.front().description;
  // The line must both parse as an account's opening (a nonzero account) and contain "OPENED...(",
  // so only an opening that names a customer qualifies.
  if (AccountOfOpeningLine(first) == 0 || first.find("OPENED...(") == std::string::npos) return std::nullopt;
  return first;
}

// The newest file set aside from `file` (<name>.<stamp>, its "-2", "-3"
// ...) that opens with `opening_line`.
std::optional<std::filesystem::path> NewestSetAsideOpeningWith(const std::filesystem::path& file,
                                                                std::string_view opening_line) {
  // Candidates in the same folder are named like TAB3.NEW.<stamp> or TAB3.NEW.<stamp>-2.
  const std::string prefix = file.filename().string() + ".";
  std::optional<std::filesystem::path> newest;
  std::pair<std::string, double> newest_key;
  for (const files::FolderEntry& entry : files::ListOwnFolder(file.parent_path())) {
    if (entry.kind != files::OwnEntry::kFile || !entry.name.starts_with(prefix)) continue;
    const std::filesystem::path candidate = file.parent_path() / entry.name;
    if (NamedOpeningLine(candidate) != opening_line) continue;
    // yyyymmdd-hhmmss, then its number: "-10" comes after "-9".
    const std::string stamp = entry.name.substr(prefix.size());
    // The key is the first 15 characters, then the number after the dash at index 15. A bare stamp
    // counts as 1, so "-2" sorts after it, and "-10" sorts after "-9" as a number.
    const std::pair<std::string, double> key{stamp.substr(0, 15),
                                             stamp.size() > 16 ? basic::Val(stamp.substr(16)) : 1};
    // Pairs compare the stamp text first, then the number. On a tie, the first file found is kept.
    if (!newest || key > newest_key) {
      newest = candidate;
      newest_key = key;
    }
  }
  return newest;
}

}  // namespace

OpenAccountFiles KeepOnlyTheRowsVisit(const files::DataDirectory& data, int account, std::string_view opening_line,
                                      std::string_view stamp) {
  OpenAccountFiles result;
  // A table's or room's opening line names no customer, so an empty result is returned and nothing
  // is moved.
  if (opening_line.find("OPENED...(") == std::string_view::npos) return result;
  const std::filesystem::path file = TabNewPath(data, account);
  const files::OwnEntry entry = files::OwnEntryAt(file);
  if (entry == files::OwnEntry::kFile) {
    const std::optional<std::string> opening = NamedOpeningLine(file);
    // A file opening with the row's own line, or with no named opening, is left as it stands.
    if (!opening || *opening == opening_line) return result;
    result.other_opening = *opening;
    // Once the other customer's .NEW and .BIL are set aside, the account has no .NEW, and the
    // row's own file is looked for below.
    result.set_aside = SetAsideFilesOfFreeAccount(data, account, stamp);
    if (result.set_aside.problem) return result;
  } else if (entry != files::OwnEntry::kNone) {
    return result;  // no file of the till's: the reopening names it
  }
  const std::optional<std::filesystem::path> own = NewestSetAsideOpeningWith(file, opening_line);
  if (!own) return result;
  // With kNever, a .NEW that appeared meanwhile makes the rename fail instead of being
  // overwritten.
  if (const std::error_code error = files::RenameOwnFile(*own, file, files::Replace::kNever)) {
    result.problem = Reason("cannot bring back", *own, error);
    return result;
  }
  // brought_back is set before the sync, so a sync failure still reports the rename that happened.
  result.brought_back.emplace(*own, file);
  if (const std::error_code error = files::SyncFolder(TabFolder(data))) {
    result.problem = Reason("cannot sync the folder of", file, error);
  }
  return result;
}
