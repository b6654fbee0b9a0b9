// What a SALE.NEW found at start-up holds, and setting aside one that
// cannot be a sale: renamed, never deleted, so nothing of it is lost.
#include <filesystem>
#include <string>
#include <vector>
#include <system_error>

#include "app/sale_recovery.h"
#include "app/till.h"
#include "app/till_activity_log.h"
#include "common/day_codes.h"
#include "platform/basic/date.h"
#include "platform/basic/val.h"
#include "platform/files/entry_in_the_way.h"
#include "platform/files/own_files.h"
#include "platform/files/posix_file.h"
#include "platform/files/text_file.h"

namespace {

// Pads to at least two digits: 7 gives "07", while 12 stays "12".
std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// Only the kind and the problem are set; records and lengths keep their defaults.
InterruptedSale Unreadable(std::string problem) {
  InterruptedSale sale;
  sale.kind = SaleFileKind::kUnreadable;
  sale.problem = std::move(problem);
  return sale;
}

}  // namespace

// The stamp is the year, month and day, a hyphen, then hour, minute and second, each but the year
// padded to two digits. For example, 9:05:03 ends the stamp with "-090503".
std::string SetAsideStamp(basic::Date now) {
  return std::to_string(basic::Year(now)) + TwoDigits(basic::Month(now)) + TwoDigits(basic::Day(now)) + "-" +
         TwoDigits(basic::Hour(now)) + TwoDigits(basic::Minute(now)) + TwoDigits(basic::Second(now));
}

InterruptedSale ReadInterruptedSale(const std::filesystem::path& sale_file) {
  const files::OwnEntry entry = files::OwnEntryAt(sale_file);
  if (entry == files::OwnEntry::kNone) return {};
  // A link or a folder under the name is set aside unread, its target untouched.
  if (entry != files::OwnEntry::kFile) return Unreadable("it is no regular file");
  const std::optional<std::string> content = files::ReadAll(sale_file);
  if (!content) return Unreadable("the file cannot be read");
  InterruptedSale sale;
  sale.content = *content;
  const std::string_view text = sale.content;
  // whole_length covers the lines that have their line end; any text after it is a last line cut
  // short.
  sale.whole_length = files::WholeLinesLength(text);
  // A last line without its end is whole when all its values are there.
  std::optional<SaleRecord> unended;
  if (sale.whole_length < text.size()) {
    const std::vector<std::string> tail = files::DecodeLines(text.substr(sale.whole_length));
    // Only the tail's first line is parsed. If it yields a record, the line merely lacks its end;
    // otherwise it is torn and left out of the records.
    ParsedSaleRecord last = ParseSaleRecord(tail.empty() ? std::string() : tail.front());
    unended = std::move(last.record);
    sale.last_line_end_missing = unended.has_value();
    sale.last_line_torn = !unended;
  }
  SaleFileContents contents = ParseSaleFile(text.substr(0, sale.whole_length));
  // A power cut can also leave a garbled last line with its line end.
  if (sale.whole_length == text.size() && contents.damaged.size() == 1 &&
      contents.damaged.front().line_number == contents.records.size() + 1) {
    contents.damaged.clear();
    sale.last_line_torn = true;
    sale.whole_length = files::LastLineStart(text);
  }
  if (!contents.damaged.empty()) {
    // Any other damage makes the whole file unreadable, described by the first damaged line.
    return Unreadable(DamagedLineWords(contents.damaged.front()));
  }
  sale.records = std::move(contents.records);
  if (unended) sale.records.push_back(std::move(*unended));
  if (sale.records.empty()) {
    sale.kind = SaleFileKind::kEmpty;
    return sale;
  }
  sale.kind = SaleFileKind::kOpenSale;
  // The loop does not stop at a receipt-number line, so when there are several, the last one sets
  // receipt_number.
  for (const SaleRecord& record : sale.records) {
    if (IsReceiptNumberLine(record)) {
      sale.kind = SaleFileKind::kInterruptedClose;
      sale.receipt_number = static_cast<int>(basic::Val(record.description));
    }
  }
  return sale;
}

std::filesystem::path SetAsideName(const std::filesystem::path& sale_file, std::string_view stamp) {
  // The name keeps the file's own name with the stamp added. If that name is taken, -2, -3 and so
  // on are tried until one has no entry at all.
  const std::string base = sale_file.filename().string() + "." + std::string(stamp);
  std::filesystem::path candidate = sale_file.parent_path() / base;
  for (int n = 2; files::OwnEntryAt(candidate) != files::OwnEntry::kNone; ++n) {
    candidate = sale_file.parent_path() / (base + "-" + std::to_string(n));
  }
  return candidate;
}

LastLineMend MendLastLine(Till& till, const InterruptedSale& sale) {
  const std::filesystem::path sale_file = SaleNewPath(till.data);
  const std::string line_end[] = {""};
  // A missing line end is mended by appending one empty line, and no copy is made.
  if (sale.last_line_end_missing) return {files::AppendLines(sale_file, line_end), std::nullopt};
  if (!sale.last_line_torn) return {};
  const basic::Date now = till.clock.Now();
  const std::optional<std::string> content = files::ReadAll(sale_file);
  if (!content) return {false, std::nullopt};
  // A torn line is first copied whole, and it is cut off only after the copy is written, so the
  // torn bytes survive a failed cut. A failed cut still returns the copy's path.
  const std::filesystem::path copy = SetAsideName(sale_file, SetAsideStamp(now));
  if (!files::WriteFileAtomically(copy, *content)) return {false, std::nullopt};
  if (!files::CutFileBack(sale_file, sale.whole_length)) return {false, copy};
  // The day code and the log line are written only after a successful cut.
  till.state.day_code = JournalDayCode(now);
  AppendStartLogLine(till, std::string(kTornLineLogText) + till.state.day_code + " ");
  return {true, copy};
}

std::filesystem::path SaleFileAsideName(Till& till) {
  return SetAsideName(SaleNewPath(till.data), SetAsideStamp(till.clock.Now()));
}

std::optional<std::filesystem::path> SetSaleFileAside(Till& till, std::string_view log_text, std::error_code* error) {
  return SetSaleFileAsideAs(till, SaleFileAsideName(till), log_text, error);
}

std::string SaleFileNotSetAsideText(const Till& till, const std::error_code& error) {
  std::string text = "SALE.NEW could not be set aside";
  // The cause is added in brackets only when WhatStandsInTheWay names one.
  if (const auto cause = files::WhatStandsInTheWay("SALE.NEW", SaleNewPath(till.data), error)) {
    text += " (" + *cause + ")";
  }
  return text;
}

std::optional<std::filesystem::path> SetSaleFileAsideAs(Till& till, const std::filesystem::path& target,
                                                         std::string_view log_text, std::error_code* error_out) {
  const basic::Date now = till.clock.Now();
  const std::filesystem::path sale_file = SaleNewPath(till.data);
  // Never over a name that came meanwhile: what is there stays.
  const std::error_code error = files::RenameOwnFile(sale_file, target, files::Replace::kNever);
  // The folder is synced only after a successful rename; the sync's result is ignored.
  if (!error) (void)files::SyncFolder(sale_file.parent_path());
  // The day code and the log line are written whether or not the rename worked, so a failed rename
  // is logged with the same text.
  till.state.day_code = JournalDayCode(now);
  AppendStartLogLine(till, std::string(log_text) + till.state.day_code + " ");
  // The error is handed out only to a caller that passes a place for it; the return value alone
  // tells success (the target) from failure.
  if (error_out != nullptr) *error_out = error;
  if (error) return std::nullopt;
  return target;
}
