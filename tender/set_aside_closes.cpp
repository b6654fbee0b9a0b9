#include "tender/set_aside_closes.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "app/pending_work_completion.h"
#include "common/sale_record.h"
#include "platform/basic/text_compare.h"
#include "platform/db/db_error.h"
#include "platform/files/append_state.h"
#include "platform/files/directories.h"
#include "platform/files/entry_in_the_way.h"
#include "platform/files/own_files.h"
#include "platform/files/posix_file.h"
#include "platform/files/text_file.h"
#include "sale/filed_transaction.h"
#include "tabs/account_bill.h"
#include "tabs/tab_files.h"
#include "tender/booked_rows_rule.h"
#include "tender/closing_bookings.h"
#include "tender/pay_out_close.h"
#include "tender/sale_files.h"

namespace {

constexpr std::string_view kFolder = "ASIDE";
constexpr std::string_view kFirstLine = "CLOSE SET ASIDE";
constexpr std::string_view kReplace = kPendingReplaceFile;
constexpr std::string_view kSaleOld = "SALE.OLD";
constexpr std::string_view kRecordExtension = ".txt";
// A key's record: "K" and its sequence.
constexpr std::string_view kKeyRecordPrefix = "K";

std::optional<std::int64_t> Number(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Reads the record's text: header lines "WORD value", and after "APPEND
// place size path" and "SALE size" that many bytes. A line "MARK -" or
// "MARK @<place>" before an APPEND is that append's mark.
class RecordReader {
 public:
  explicit RecordReader(std::string_view text) : text_(text) {}

  std::optional<std::string_view> Line() {
    const std::size_t end = text_.find("\r\n", at_);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = text_.substr(at_, end - at_);
    at_ = end + 2;
    return line;
  }
  std::optional<std::string> Bytes(std::int64_t size) {
    if (size < 0 || static_cast<std::uint64_t>(size) > text_.size() - at_) return std::nullopt;
    std::string bytes(text_.substr(at_, static_cast<std::size_t>(size)));
    at_ += static_cast<std::size_t>(size);
    return bytes;
  }
  bool AtEnd() const { return at_ == text_.size(); }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// "WORD rest": the rest when the line starts with the word.
std::optional<std::string_view> After(std::string_view line, std::string_view word) {
  if (!line.starts_with(word) || line.size() <= word.size() || line[word.size()] != ' ') return std::nullopt;
  return line.substr(word.size() + 1);
}

// An append's mark as a record may hold it: kAppendWithoutFile, or
// kAppendPlacedAt and a place.
bool IsAppendMark(std::string_view mark) {
  if (mark == kAppendWithoutFile) return true;
  if (!mark.starts_with(kAppendPlacedAt)) return false;
  const std::optional<std::int64_t> place = Number(mark.substr(kAppendPlacedAt.size()));
  return place && *place >= 0;
}

std::optional<OwedAppend> ReadAppend(RecordReader& reader, std::string_view fields) {
  const std::size_t first = fields.find(' ');
  const std::size_t second = first == std::string_view::npos ? first : fields.find(' ', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const std::optional<std::int64_t> place = Number(fields.substr(0, first));
  const std::optional<std::int64_t> size = Number(fields.substr(first + 1, second - first - 1));
  if (!place || !size) return std::nullopt;
  std::optional<std::string> content = reader.Bytes(*size);
  if (!content || !reader.Line() /* the line end after the bytes */) return std::nullopt;
  return OwedAppend{std::string(fields.substr(second + 1)), *place, std::move(*content)};
}

std::optional<SetAsideClose> ParseRecord(std::string_view text) {
  RecordReader reader(text);
  if (reader.Line() != kFirstLine) return std::nullopt;
  SetAsideClose close;
  std::optional<std::string> mark;  // for the APPEND that follows
  while (const std::optional<std::string_view> line = reader.Line()) {
    if (mark && !line->starts_with("APPEND ")) return std::nullopt;
    if (const auto value = After(*line, "RECEIPT")) {
      const std::optional<std::int64_t> number = Number(*value);
      if (!number || *number < 0 || *number > 99999) return std::nullopt;
      close.receipt_number = static_cast<int>(*number);
    } else if (const auto sequence = After(*line, "SEQUENCE")) {
      const std::optional<std::int64_t> number = Number(*sequence);
      if (!number) return std::nullopt;
      close.sequence = *number;
    } else if (const auto copy = After(*line, "COPY")) {
      close.receipt_copy_name = std::string(*copy);
    } else if (*line == "OLD") {
      close.sale_old_owed = true;
    } else if (*line == "FILED") {
      close.filed_key = true;
    } else if (const auto account = After(*line, "RETIRE")) {
      const std::optional<std::int64_t> number = Number(*account);
      if (!number || *number < 1 || *number > 100) return std::nullopt;
      close.account_retired = static_cast<int>(*number);
    } else if (const auto found = After(*line, "MARK")) {
      if (!IsAppendMark(*found)) return std::nullopt;
      mark = std::string(*found);
    } else if (const auto fields = After(*line, "APPEND")) {
      std::optional<OwedAppend> append = ReadAppend(reader, *fields);
      if (!append) return std::nullopt;
      append->mark = std::move(mark).value_or("");
      mark.reset();
      close.appends.push_back(std::move(*append));
    } else if (const auto size = After(*line, "SALE")) {
      const std::optional<std::int64_t> bytes = Number(*size);
      std::optional<std::string> sale = bytes ? reader.Bytes(*bytes) : std::nullopt;
      if (!sale || !reader.AtEnd()) return std::nullopt;
      close.sale = std::move(*sale);
      return close;
    } else {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

std::string RecordText(const SetAsideClose& close) {
  std::string text = std::string(kFirstLine) + "\r\n";
  text += close.filed_key ? std::string("FILED\r\n") : "RECEIPT " + std::to_string(close.receipt_number) + "\r\n";
  text += "SEQUENCE " + std::to_string(close.sequence) + "\r\n";
  if (!close.receipt_copy_name.empty()) text += "COPY " + close.receipt_copy_name + "\r\n";
  if (close.sale_old_owed) text += "OLD\r\n";
  if (close.account_retired != 0) text += "RETIRE " + std::to_string(close.account_retired) + "\r\n";
  for (const OwedAppend& append : close.appends) {
    if (!append.mark.empty()) text += "MARK " + append.mark + "\r\n";
    text += "APPEND " + std::to_string(append.place) + " " + std::to_string(append.content.size()) + " " +
            append.path + "\r\n" + append.content + "\r\n";
  }
  text += "SALE " + std::to_string(close.sale.size()) + "\r\n" + close.sale;
  return text;
}

// "prefix<digits>suffix", the letters in any case: a file of the day
// ("JNL\5032026.TXT") or an account's ("TAB\TAB5.NEW"). The number.
std::optional<std::int64_t> NumberedName(std::string_view path, std::string_view prefix, std::string_view suffix) {
  if (path.size() <= prefix.size() + suffix.size() || path.size() > prefix.size() + suffix.size() + 8) {
    return std::nullopt;
  }
  if (!basic::EqualsIgnoringCase(path.substr(0, prefix.size()), prefix) ||
      !basic::EqualsIgnoringCase(path.substr(path.size() - suffix.size()), suffix)) {
    return std::nullopt;
  }
  const std::string_view digits = path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
  if (digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  return Number(digits);
}

// The files a close's lines go to: the day's journal, the paid-out file,
// an account's file and the tab day journal.
bool IsFileOfCloseLines(std::string_view path) {
  if (NumberedName(path, "JNL\\", ".TXT") || NumberedName(path, "REPORTS\\PO", ".txt") ||
      NumberedName(path, "TAB\\", ".TXT")) {
    return true;
  }
  const std::optional<std::int64_t> account = NumberedName(path, "TAB\\TAB", ".NEW");
  return account && *account >= 1 && *account <= 100;
}

// The paid-out line the pay out's rule gives from its sale's lines; nothing
// for a sale that is no pay out.
std::optional<std::string> PayOutLineOf(const std::vector<SaleRecord>& records) {
  for (std::size_t i = records.size(); i-- > 0;) {
    if (!IsReceiptNumberLine(records[i])) continue;
    const std::optional<ClosingBookings> pay_out = BookingsOfClosedPayOut(records, i, basic::Date());
    if (!pay_out || !pay_out->file_line) return std::nullopt;
    return pay_out->file_line->line + "\r\n";
  }
  return std::nullopt;
}

// Whether an append puts `lines` and nothing else: a line end in front,
// which a torn last line lacks, is the file's.
bool AppendsJust(const OwedAppend& append, const std::optional<std::string>& lines) {
  std::string_view content = append.content;
  if (content.starts_with("\r\n")) {
    content.remove_prefix(2);
  } else if (content.starts_with("\n")) {
    content.remove_prefix(1);
  }
  return lines && content == *lines;
}

std::string NamesNoFileOfIts(std::string_view path) {
  return "it names " + std::string(path) + ", which is no file of its close";
}

// Why a key's record names more than its key owes: its own journal lines,
// and SALE.OLD for a NO SALE. Nothing when it does not.
std::optional<std::string> BeyondItsKey(const SetAsideClose& close, std::string_view record_name) {
  if (!basic::EqualsIgnoringCase(record_name, SetAsideRecordName(close))) {
    return "it holds key " + std::to_string(close.sequence) + ", which is not its name's";
  }
  if (close.receipt_number != 0) return "it holds receipt " + std::to_string(close.receipt_number) + " beside a key";
  const SaleFileContents sale = ParseSaleFile(close.sale);
  if (sale.records.empty() || !sale.damaged.empty()) return std::string("its sale cannot be read");
  const FiledTransaction kind = FiledTransactionOf(sale.records);
  if (kind == FiledTransaction::kNone) return std::string("its sale is no NO SALE and no cancelled sale");
  if (!close.receipt_copy_name.empty()) return NamesNoFileOfIts(close.receipt_copy_name);
  if (close.account_retired != 0) return NamesNoFileOfIts(AccountFileName(close.account_retired, "NEW"));
  if (close.sale_old_owed && kind != FiledTransaction::kNoSale) return NamesNoFileOfIts(kSaleOld);
  std::string lines;
  for (const std::string& line : FiledJournalLines(kind, sale.records)) lines += line + "\r\n";
  for (const OwedAppend& append : close.appends) {
    if (!NumberedName(append.path, "JNL\\", ".TXT") || append.place < 0 || !AppendsJust(append, lines)) {
      return NamesNoFileOfIts(append.path);
    }
  }
  return std::nullopt;
}

// Why the record names more than its own close owes; nothing when it does not.
std::optional<std::string> BeyondItsClose(const SetAsideClose& close, std::string_view record_name) {
  if (close.filed_key) return BeyondItsKey(close, record_name);
  const auto names = [](std::string_view path) { return NamesNoFileOfIts(path); };
  if (!basic::EqualsIgnoringCase(record_name, SetAsideCloseName(close.receipt_number))) {
    return "it holds receipt " + std::to_string(close.receipt_number) + ", which is not its name's";
  }
  const std::string own_copy = "RECEIPT\\" + std::to_string(close.receipt_number) + ".txt";
  if (!close.receipt_copy_name.empty() && !basic::EqualsIgnoringCase(close.receipt_copy_name, own_copy)) {
    return names(close.receipt_copy_name);
  }
  // An account's files are its own sale's account's only: never another
  // customer's visit, lengthened or ended.
  const SaleFileContents sale = ParseSaleFile(close.sale);
  const int sale_account = sale.records.empty() ? 0 : SaleAccountOf(sale.records.front());
  for (const OwedAppend& append : close.appends) {
    if (!IsFileOfCloseLines(append.path) || append.place < 0) return names(append.path);
    const std::optional<std::int64_t> account = NumberedName(append.path, "TAB\\TAB", ".NEW");
    if (account && *account != sale_account) return names(append.path);
    // The tab day journal takes an account's lines only.
    if (NumberedName(append.path, "TAB\\", ".TXT") && sale_account == 0) return names(append.path);
    // The day's journal takes the close's own lines only, as the close writes them.
    if (NumberedName(append.path, "JNL\\", ".TXT") && !AppendsJust(append, JournalText(sale.records))) {
      return names(append.path);
    }
    // The paid-out file takes its own pay out's line only: the reports add it up.
    if (NumberedName(append.path, "REPORTS\\PO", ".txt") && !AppendsJust(append, PayOutLineOf(sale.records))) {
      return names(append.path);
    }
  }
  if (close.account_retired != 0) {
    const std::string account_file = AccountFileName(close.account_retired, "NEW");
    const bool owes_its_lines = std::any_of(close.appends.begin(), close.appends.end(), [&](const OwedAppend& append) {
      return basic::EqualsIgnoringCase(append.path, account_file);
    });
    if (!owes_its_lines) return "it ends account " + std::to_string(close.account_retired) + " without its lines";
  }
  if (sale.records.empty() || !sale.damaged.empty()) return std::string("its sale cannot be read");
  return std::nullopt;
}

// The record as the file holds it, read no further than a record may be.
// Nothing, the reason in *refusal, when it cannot be used.
std::optional<SetAsideClose> ReadRecord(const std::filesystem::path& file, std::string_view record_name,
                                        std::string* refusal) {
  const files::OwnEntry entry = files::OwnEntryAt(file);
  if (entry == files::OwnEntry::kNone) return (*refusal = "it is gone", std::nullopt);
  if (entry != files::OwnEntry::kFile) return (*refusal = "it is no regular file", std::nullopt);
  std::error_code error;
  const files::FileDescriptor opened = files::OpenOwnFile(file, O_RDONLY | O_CLOEXEC, &error);
  if (!opened.valid()) return (*refusal = "it cannot be read: " + error.message(), std::nullopt);
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(opened.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return (*refusal = "it cannot be read: " + std::generic_category().message(errno), std::nullopt);
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
    if (text.size() > kMostSetAsideRecordBytes) {
      return (*refusal = "it is larger than a record of a close can be", std::nullopt);
    }
  }
  if (text.empty()) return (*refusal = "it is empty", std::nullopt);
  std::optional<SetAsideClose> close = ParseRecord(text);
  if (!close) return (*refusal = "it is torn or holds no record of a close", std::nullopt);
  if (const std::optional<std::string> beyond = BeyondItsClose(*close, record_name)) {
    return (*refusal = *beyond, std::nullopt);
  }
  return close;
}

// The receipt number a record's name gives ("ASIDE\42.txt", "42.txt").
std::optional<int> NumberOfRecordName(std::string_view name) {
  const std::string_view folder = std::string_view(kFolder);
  if (name.size() > folder.size() && basic::EqualsIgnoringCase(name.substr(0, folder.size()), folder) &&
      name[folder.size()] == '\\') {
    name.remove_prefix(folder.size() + 1);
  }
  const std::optional<std::int64_t> number = NumberedName(name, "", kRecordExtension);
  if (!number || *number > 99999) return std::nullopt;
  return static_cast<int>(*number);
}

// The sequence a key's record's name gives ("K7.txt").
std::optional<std::int64_t> SequenceOfKeyRecordName(std::string_view name) {
  return NumberedName(name, kKeyRecordPrefix, kRecordExtension);
}

bool IsRecordName(std::string_view name) {
  return NumberOfRecordName(name) || SequenceOfKeyRecordName(name);
}

bool IsMark(const PendingWork& work) { return work.kind == kPendingCloseSetAside; }

bool IsRetirementOf(const PendingWork& work, int account) {
  if (account != 0 && work.kind == kPendingAccountEnd) return work.offset == account;
  if (account == 0 || (work.kind != kReplace && work.kind != kPendingDeleteFile)) return false;
  for (const char* extension : {"OLD", "NEW", "BIL"}) {
    if (basic::EqualsIgnoringCase(work.path, AccountFileName(account, extension))) return true;
  }
  return false;
}

bool IsWorkOf(const PendingWork& work, const SetAsideClose& close) {
  // A key's SALE.NEW still to go (it could not be read back): while its line
  // may come back there, the record tells a start after a put-back of
  // media.mdb that its line is written.
  if (close.filed_key && work.kind == kPendingDeleteFile && work.content == close.sale &&
      basic::EqualsIgnoringCase(work.path, "SALE.NEW")) {
    return true;
  }
  if (work.kind == kReplace && work.content == close.sale) {
    return basic::EqualsIgnoringCase(work.path, close.receipt_copy_name) ||
           basic::EqualsIgnoringCase(work.path, kSaleOld);
  }
  if (IsRetirementOf(work, close.account_retired)) return true;
  if (work.kind != kPendingAppend) return false;
  return std::any_of(close.appends.begin(), close.appends.end(), [&](const OwedAppend& append) {
    return append.place == work.offset && basic::EqualsIgnoringCase(append.path, work.path);
  });
}

// What `close` still owes once the work done is gone from `waiting`.
SetAsideClose StillOwed(SetAsideClose close, const std::vector<PendingWork>& waiting) {
  const auto kept_as = [&](const PendingWork& wanted) -> const PendingWork* {
    const auto found = std::find_if(waiting.begin(), waiting.end(), [&](const PendingWork& work) {
      return work.kind == wanted.kind && work.offset == wanted.offset &&
             basic::EqualsIgnoringCase(work.path, wanted.path) && work.content == wanted.content;
    });
    return found == waiting.end() ? nullptr : &*found;
  };
  const auto kept = [&](const PendingWork& wanted) { return kept_as(wanted) != nullptr; };
  const std::string replace(kReplace);
  if (!close.receipt_copy_name.empty() && !kept({0, replace, close.receipt_copy_name, 0, close.sale})) {
    close.receipt_copy_name.clear();
  }
  if (close.sale_old_owed && !kept({0, replace, std::string(kSaleOld), 0, close.sale})) close.sale_old_owed = false;
  const bool retirement_kept = std::any_of(waiting.begin(), waiting.end(), [&](const PendingWork& work) {
    return IsRetirementOf(work, close.account_retired);
  });
  const std::string account_file = retirement_kept ? AccountFileName(close.account_retired, "NEW") : "";
  if (!retirement_kept) close.account_retired = 0;
  // An account's lines owed with its end are kept while the end waits.
  std::erase_if(close.appends, [&](OwedAppend& append) {
    if (!account_file.empty() && basic::EqualsIgnoringCase(append.path, account_file)) return false;
    const PendingWork* work = kept_as({0, std::string(kPendingAppend), append.path, append.place, append.content});
    // Placed since after the file that came back: the record keeps where.
    if (work && IsAppendMark(work->before)) append.mark = work->before;
    return work == nullptr;
  });
  return close;
}

bool SameOwing(const SetAsideClose& a, const SetAsideClose& b) {
  return a.receipt_copy_name == b.receipt_copy_name && a.sale_old_owed == b.sale_old_owed &&
         a.account_retired == b.account_retired && a.appends.size() == b.appends.size() &&
         std::equal(a.appends.begin(), a.appends.end(), b.appends.begin(),
                    [](const OwedAppend& x, const OwedAppend& y) { return x.mark == y.mark; });
}

bool OwesNothing(const SetAsideClose& close) {
  return close.receipt_copy_name.empty() && !close.sale_old_owed && close.appends.empty() &&
         close.account_retired == 0;
}

// The kept append that owes `append`'s lines, marked as the record marks it.
PendingWork KeptAppendOf(const OwedAppend& append) {
  return {0, std::string(kPendingAppend), append.path, append.place, append.content, append.mark};
}

// The mark a record an earlier build wrote lacks, decided from the file as
// it stands now: the lines whole or torn at their place, or the file ending
// there, are done at that place (no mark); lines the file ends with are owed
// no more (nothing); anything else means the place was measured against no
// file of the till's, or another file than the one there now (a folder stood
// at the name, the journal was put back since): the lines go after the
// file's end, or where it holds them already (found by the receipt's number
// line), as kept work recorded against no file does.
std::optional<std::string> MarkFromTheFile(const std::filesystem::path& file, const OwedAppend& append) {
  const files::OwnEntry entry = files::OwnEntryAt(file);
  if (entry == files::OwnEntry::kNone && append.place == 0) return std::string();
  if (entry != files::OwnEntry::kFile) return std::string(kAppendWithoutFile);
  const std::optional<std::uintmax_t> size = files::OwnFileSize(file);
  const std::optional<std::string> after =
      size && *size >= static_cast<std::uintmax_t>(append.place)
          ? files::ReadFrom(file, static_cast<std::uintmax_t>(append.place))
          : std::nullopt;
  if (after && (after->empty() || files::StateOfAppend(*after, append.content) != files::AppendState::kMissing)) {
    return std::string();
  }
  if (JournalEndsWith(file, append.content)) return std::nullopt;
  return std::string(kAppendWithoutFile);
}

// Whether `file` holds `content` at `place`.
bool HoldsAtPlace(const std::filesystem::path& file, std::int64_t place, const std::string& content) {
  const std::optional<std::string> found = files::ReadFrom(file, static_cast<std::uintmax_t>(place));
  return found && found->starts_with(content);
}

// Whether `file` holds `content` at `place`, or ends with it.
bool HoldsAt(const std::filesystem::path& file, std::int64_t place, const std::string& content) {
  return JournalEndsWith(file, content) || HoldsAtPlace(file, place, content);
}

// Whether the lines `append` owes are found in `file` as written. A NO
// SALE's line is like every other NO SALE's: only the place it was
// recorded at, when a file of the till's stood there, tells it was written.
bool FoundWritten(const std::filesystem::path& file, const SetAsideClose& close, const OwedAppend& append) {
  const PendingWork work = KeptAppendOf(append);
  if (!close.filed_key || FiledTransactionOf(ParseSaleFile(close.sale).records) != FiledTransaction::kNoSale) {
    return HoldsAt(file, AppendPlace(work), append.content);
  }
  return append.mark != kAppendWithoutFile && HoldsAtPlace(file, AppendPlace(work), append.content);
}

std::string ReadOwnFile(const std::filesystem::path& file) { return files::ReadAll(file).value_or(""); }

}  // namespace

std::string AccountFileName(int account, std::string_view extension) {
  return "TAB\\TAB" + std::to_string(account) + "." + std::string(extension);
}

std::string SetAsideCloseName(int receipt_number) {
  return std::string(kFolder) + "\\" + std::to_string(receipt_number) + std::string(kRecordExtension);
}

std::string SetAsideRecordName(const SetAsideClose& close) {
  if (!close.filed_key) return SetAsideCloseName(close.receipt_number);
  return std::string(kFolder) + "\\" + std::string(kKeyRecordPrefix) + std::to_string(close.sequence) +
         std::string(kRecordExtension);
}

std::optional<std::string> WriteSetAsideClose(const files::DataDirectory& data, const SetAsideClose& close) {
  const std::string name = SetAsideRecordName(close);
  const std::filesystem::path file = data.Resolve(name);
  const std::string text = RecordText(close);
  if (text.size() > kMostSetAsideRecordBytes) return name + ": the close is larger than a record of a close can be";
  std::error_code error;
  if (!files::EnsureDirectory(file.parent_path(), &error) || !files::WriteFileAtomically(file, text, &error)) {
    return files::WhatStandsInTheWay(name, file, error).value_or(name + ": it could not be written");
  }
  return std::nullopt;
}

void KeepOwedAppend(SetAsideClose& close, const std::optional<PendingWork>& append) {
  if (append) close.appends.push_back({append->path, append->offset, append->content, append->before});
}

void RecordSetAsideMark(db::Database& media, const SetAsideClose& close) {
  RecordPendingWork(media, {0, std::string(kPendingCloseSetAside), SetAsideRecordName(close), close.sequence, ""});
}

std::set<int> WaitingReceiptNumbers(const std::vector<PendingWork>& waiting) {
  std::set<int> numbers;
  for (const PendingWork& work : waiting) {
    if (!IsMark(work)) continue;
    if (const std::optional<int> number = NumberOfRecordName(work.path)) numbers.insert(*number);
  }
  return numbers;
}

std::int64_t NextSetAsideSequence(const std::vector<PendingWork>& waiting) {
  std::int64_t last = 0;
  for (const PendingWork& work : waiting) {
    if (IsMark(work)) last = std::max(last, work.offset);
  }
  return last + 1;
}

std::int64_t NextFiledKeySequence(const files::DataDirectory& data, const std::vector<PendingWork>& waiting) {
  std::int64_t next = NextSetAsideSequence(waiting);
  std::error_code error;
  for (const files::FolderEntry& entry : files::ListOwnFolder(data.Resolve(std::string(kFolder)), &error)) {
    if (const std::optional<std::int64_t> sequence = SequenceOfKeyRecordName(entry.name)) {
      next = std::max(next, *sequence + 1);
    }
  }
  return next;
}

std::vector<SetAsideClose> MarkedSetAsideCloses(const files::DataDirectory& data,
                                                const std::vector<PendingWork>& waiting) {
  std::vector<SetAsideClose> closes;
  for (const PendingWork& mark : waiting) {
    if (!IsMark(mark)) continue;
    std::string refusal;
    if (std::optional<SetAsideClose> close = ReadRecord(data.Resolve(mark.path), mark.path, &refusal)) {
      closes.push_back(std::move(*close));
    }
  }
  std::sort(closes.begin(), closes.end(),
            [](const SetAsideClose& a, const SetAsideClose& b) { return a.sequence < b.sequence; });
  return closes;
}

std::vector<FoundSetAsideRecord> ReadSetAsideRecords(const files::DataDirectory& data) {
  const std::filesystem::path folder = data.Resolve(std::string(kFolder));
  std::vector<FoundSetAsideRecord> found;
  std::error_code error;
  for (const files::FolderEntry& entry : files::ListOwnFolder(folder, &error)) {
    // Only a record's name: a record refused and kept aside, or a write
    // cut short (a dot file), is read no more.
    if (!IsRecordName(entry.name)) continue;
    FoundSetAsideRecord record{std::string(kFolder) + "\\" + entry.name, folder / entry.name, std::nullopt, ""};
    record.close = ReadRecord(record.file, record.name, &record.refusal);
    found.push_back(std::move(record));
  }
  std::stable_sort(found.begin(), found.end(), [](const FoundSetAsideRecord& a, const FoundSetAsideRecord& b) {
    if (a.close.has_value() != b.close.has_value()) return a.close.has_value();
    return a.close && a.close->sequence < b.close->sequence;
  });
  return found;
}

std::optional<std::string> KeepRefusedRecordAside(const FoundSetAsideRecord& record, const std::string& stamp) {
  const std::string base = record.file.filename().string() + "." + stamp;
  std::filesystem::path target = record.file.parent_path() / base;
  for (int n = 2; files::OwnEntryAt(target) != files::OwnEntry::kNone; ++n) {
    target = record.file.parent_path() / (base + "-" + std::to_string(n));
  }
  // Never over a name that came meanwhile: what is there stays.
  if (files::RenameOwnFile(record.file, target, files::Replace::kNever)) return std::nullopt;
  (void)files::SyncFolder(record.file.parent_path());
  return std::string(kFolder) + "\\" + target.filename().string();
}

bool KeepsWorkOf(const std::vector<PendingWork>& waiting, const SetAsideClose& close) {
  return std::any_of(waiting.begin(), waiting.end(), [&](const PendingWork& work) { return IsWorkOf(work, close); });
}

bool KeepsMarkOf(const std::vector<PendingWork>& waiting, const SetAsideClose& close) {
  const std::string name = SetAsideRecordName(close);
  return std::any_of(waiting.begin(), waiting.end(), [&](const PendingWork& work) {
    return IsMark(work) && basic::EqualsIgnoringCase(work.path, name);
  });
}

bool OwedWorkFoundDone(const files::DataDirectory& data, const SetAsideClose& close) {
  if (!close.receipt_copy_name.empty() && ReadOwnFile(data.Resolve(close.receipt_copy_name)) != close.sale) {
    return false;
  }
  const std::string account_file = close.account_retired ? AccountFileName(close.account_retired, "NEW") : "";
  for (const OwedAppend& append : close.appends) {
    if (!account_file.empty() && basic::EqualsIgnoringCase(append.path, account_file)) {
      // Its lines went with the account's end: TAB<n>.OLD ends with them.
      if (files::OwnEntryAt(data.Resolve(append.path)) != files::OwnEntry::kNone ||
          !JournalEndsWith(data.Resolve(AccountFileName(close.account_retired, "OLD")), append.content)) {
        return false;
      }
      continue;
    }
    if (!FoundWritten(data.Resolve(append.path), close, append)) return false;
  }
  return true;
}

std::optional<PendingWork> RecordAccountEndAfterLines(db::Database& media, const files::DataDirectory& data,
                                                      int account, const std::string& lines) {
  const std::string visit = AccountFileName(account, "NEW");
  const std::filesystem::path visit_file = data.Resolve(visit);
  const files::OwnEntry entry = files::OwnEntryAt(visit_file);
  if (entry != files::OwnEntry::kNone && entry != files::OwnEntry::kFile) {
    // Nothing there tells what TAB<n>.OLD will hold: the lines go after the
    // file that comes back, the end after them.
    std::optional<PendingWork> append = RecordPendingAppend(media, data, visit, files::SplitLines(lines));
    RecordAccountEndWhenFileBack(media, account, lines);
    return append;
  }
  const std::filesystem::path old_file = data.Resolve(AccountFileName(account, "OLD"));
  // Ended already (the file went, TAB<n>.OLD has the lines): only the bill
  // may be left, when its deletion failed after the rename.
  if (entry == files::OwnEntry::kNone && JournalEndsWith(old_file, lines)) {
    RecordAccountFilesRetired(media, data, account, std::nullopt, nullptr);
    return std::nullopt;
  }
  std::optional<std::string> found = std::string();
  if (entry == files::OwnEntry::kFile) found = files::ReadAll(visit_file);
  if (!found) return std::nullopt;
  // What TAB<n>.NEW holds once the lines recorded for it before are written.
  std::string before = *found;
  for (const PendingWork& earlier : ReadPendingWork(media)) {
    if (earlier.kind != kPendingAppend || !basic::EqualsIgnoringCase(earlier.path, visit)) continue;
    if (earlier.offset == static_cast<std::int64_t>(before.size())) before += earlier.content;
  }
  const std::string ended = before.ends_with(lines) ? before : before + lines;
  RecordAccountFilesRetired(media, data, account, ended, entry == files::OwnEntry::kFile ? &before : nullptr);
  return std::nullopt;
}

void RecordSetAsideWorkAgain(db::Database& media, const files::DataDirectory& data, const SetAsideClose& close) {
  if (!close.receipt_copy_name.empty()) {
    RecordPendingFileWork(media, data, {0, std::string(kReplace), close.receipt_copy_name, 0, close.sale});
  }
  const std::string account_file = close.account_retired ? AccountFileName(close.account_retired, "NEW") : "";
  for (const OwedAppend& append : close.appends) {
    if (!account_file.empty() && basic::EqualsIgnoringCase(append.path, account_file)) continue;
    // Recorded with its mark, so it goes where the live record put it; the
    // mark an earlier build's record lacks is decided from the file.
    PendingWork work = KeptAppendOf(append);
    // A key's record was never written without its marks.
    if (append.mark.empty() && !close.filed_key) {
      const std::optional<std::string> mark = MarkFromTheFile(data.Resolve(append.path), append);
      if (!mark) continue;
      work.before = *mark;
    }
    RecordPendingWork(media, work);
  }
  for (const OwedAppend& append : close.appends) {
    if (account_file.empty() || !basic::EqualsIgnoringCase(append.path, account_file)) continue;
    RecordAccountEndAfterLines(media, data, close.account_retired, append.content);
  }
  // SALE.OLD is the last sale for a reprint: one written since stays.
  if (close.sale_old_owed && !files::IsOwnFile(data.Resolve(std::string(kSaleOld)))) {
    RecordPendingFileWork(media, data, {0, std::string(kReplace), std::string(kSaleOld), 0, close.sale});
  }
  RecordSetAsideMark(media, close);
}

std::vector<std::string> DropMarksWithoutRecords(db::Database& media, const files::DataDirectory& data) {
  std::vector<const PendingWork*> alone;
  const std::vector<PendingWork> waiting = ReadPendingWork(media);
  for (const PendingWork& mark : waiting) {
    if (IsMark(mark) && files::OwnEntryAt(data.Resolve(mark.path)) == files::OwnEntry::kNone) alone.push_back(&mark);
  }
  std::vector<std::string> dropped;
  if (alone.empty()) return dropped;
  db::Transaction transaction(media, db::TransactionSpan::kOneFile);
  for (const PendingWork* mark : alone) {
    RemovePendingWork(media, mark->id);
    dropped.push_back(mark->path);
  }
  transaction.Commit();
  return dropped;
}

void ForgetSettledCloses(db::Database& media, const files::DataDirectory& data, const std::vector<PendingWork>& before,
                         const std::vector<PendingWork>& waiting) {
  // Nothing done since `before`: no close settled, no record read.
  const bool work_done = std::any_of(before.begin(), before.end(), [&](const PendingWork& earlier) {
    return !IsMark(earlier) && std::none_of(waiting.begin(), waiting.end(), [&](const PendingWork& work) {
      return work.id == earlier.id;
    });
  });
  if (work_done) ForgetSettledCloses(media, data, waiting);
}

void ForgetSettledCloses(db::Database& media, const files::DataDirectory& data,
                         const std::vector<PendingWork>& waiting) {
  std::vector<std::int64_t> settled;
  for (const PendingWork& mark : waiting) {
    if (!IsMark(mark)) continue;
    const std::filesystem::path file = data.Resolve(mark.path);
    std::string refusal;
    const std::optional<SetAsideClose> close = ReadRecord(file, mark.path, &refusal);
    if (!close) {
      // A record gone owes nothing here; one that cannot be used is the start's to tell of.
      if (files::OwnEntryAt(file) == files::OwnEntry::kNone) settled.push_back(mark.id);
      continue;
    }
    if (!KeepsWorkOf(waiting, *close)) {
      // The record goes before its mark: a mark left finds no record and goes.
      const std::error_code error = files::RemoveOwnFile(file);
      if (!error || error == std::errc::no_such_file_or_directory) settled.push_back(mark.id);
      continue;
    }
    // Cut down to what still waits, so a put-back of media.mdb brings back
    // no work done since (SALE.OLD written over a later sale's). Left as it
    // is when that cannot be written: the work it names finds itself done.
    const SetAsideClose owed = StillOwed(*close, waiting);
    if (SameOwing(owed, *close) || OwesNothing(owed)) continue;
    (void)WriteSetAsideClose(data, owed);
  }
  if (settled.empty()) return;
  db::Transaction transaction(media, db::TransactionSpan::kOneFile);
  for (const std::int64_t id : settled) RemovePendingWork(media, id);
  transaction.Commit();
}
