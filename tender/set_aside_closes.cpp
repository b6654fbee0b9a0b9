#include "tender/set_aside_closes.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "app/pending_work_completion.h"
#include "platform/basic/text_compare.h"
#include "platform/files/directories.h"
#include "platform/files/own_files.h"
#include "platform/files/text_file.h"

namespace {

constexpr std::string_view kFolder = "ASIDE";
constexpr std::string_view kFirstLine = "CLOSE SET ASIDE";
constexpr std::string_view kReplace = kPendingReplaceFile;
constexpr std::string_view kSaleOld = "SALE.OLD";

std::optional<std::int64_t> Number(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Reads the record's text: header lines "WORD value", and after "APPEND
// place size path" and "SALE size" that many bytes.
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
  while (const std::optional<std::string_view> line = reader.Line()) {
    if (const auto value = After(*line, "RECEIPT")) {
      const std::optional<std::int64_t> number = Number(*value);
      if (!number) return std::nullopt;
      close.receipt_number = static_cast<int>(*number);
    } else if (const auto sequence = After(*line, "SEQUENCE")) {
      const std::optional<std::int64_t> number = Number(*sequence);
      if (!number) return std::nullopt;
      close.sequence = *number;
    } else if (const auto copy = After(*line, "COPY")) {
      close.receipt_copy_name = std::string(*copy);
    } else if (*line == "OLD") {
      close.sale_old_owed = true;
    } else if (const auto fields = After(*line, "APPEND")) {
      std::optional<OwedAppend> append = ReadAppend(reader, *fields);
      if (!append) return std::nullopt;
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
  text += "RECEIPT " + std::to_string(close.receipt_number) + "\r\n";
  text += "SEQUENCE " + std::to_string(close.sequence) + "\r\n";
  if (!close.receipt_copy_name.empty()) text += "COPY " + close.receipt_copy_name + "\r\n";
  if (close.sale_old_owed) text += "OLD\r\n";
  for (const OwedAppend& append : close.appends) {
    text += "APPEND " + std::to_string(append.place) + " " + std::to_string(append.content.size()) + " " +
            append.path + "\r\n" + append.content + "\r\n";
  }
  text += "SALE " + std::to_string(close.sale.size()) + "\r\n" + close.sale;
  return text;
}

bool IsWorkOf(const PendingWork& work, const SetAsideClose& close) {
  if (work.kind == kReplace && work.content == close.sale) {
    return basic::EqualsIgnoringCase(work.path, close.receipt_copy_name) ||
           basic::EqualsIgnoringCase(work.path, kSaleOld);
  }
  if (work.kind != kPendingAppend) return false;
  return std::any_of(close.appends.begin(), close.appends.end(), [&](const OwedAppend& append) {
    return append.place == work.offset && basic::EqualsIgnoringCase(append.path, work.path);
  });
}

struct RecordFile {
  std::filesystem::path file;
  SetAsideClose close;
};

std::vector<RecordFile> ReadRecordFiles(const files::DataDirectory& data) {
  const std::filesystem::path folder = data.Resolve(std::string(kFolder));
  std::vector<RecordFile> found;
  std::error_code error;
  for (const files::FolderEntry& entry : files::ListOwnFolder(folder, &error)) {
    if (entry.kind != files::OwnEntry::kFile) continue;
    const std::optional<std::string> text = files::ReadAll(folder / entry.name);
    if (!text) continue;
    if (std::optional<SetAsideClose> close = ParseRecord(*text)) found.push_back({folder / entry.name, *close});
  }
  std::sort(found.begin(), found.end(),
            [](const RecordFile& a, const RecordFile& b) { return a.close.sequence < b.close.sequence; });
  return found;
}

// What `close` still owes once the work done is gone from `waiting`.
SetAsideClose StillOwed(SetAsideClose close, const std::vector<PendingWork>& waiting) {
  const auto kept = [&](const PendingWork& wanted) {
    return std::any_of(waiting.begin(), waiting.end(), [&](const PendingWork& work) {
      return work.kind == wanted.kind && work.offset == wanted.offset &&
             basic::EqualsIgnoringCase(work.path, wanted.path) && work.content == wanted.content;
    });
  };
  const std::string replace(kReplace);
  if (!close.receipt_copy_name.empty() && !kept({0, replace, close.receipt_copy_name, 0, close.sale})) {
    close.receipt_copy_name.clear();
  }
  if (close.sale_old_owed && !kept({0, replace, std::string(kSaleOld), 0, close.sale})) close.sale_old_owed = false;
  std::erase_if(close.appends, [&](const OwedAppend& append) {
    return !kept({0, std::string(kPendingAppend), append.path, append.place, append.content});
  });
  return close;
}

bool SameOwing(const SetAsideClose& a, const SetAsideClose& b) {
  return a.receipt_copy_name == b.receipt_copy_name && a.sale_old_owed == b.sale_old_owed &&
         a.appends.size() == b.appends.size();
}

}  // namespace

std::string SetAsideCloseName(int receipt_number) {
  return std::string(kFolder) + "\\" + std::to_string(receipt_number) + ".txt";
}

std::optional<std::string> WriteSetAsideClose(const files::DataDirectory& data, const SetAsideClose& close) {
  const std::filesystem::path file = data.Resolve(SetAsideCloseName(close.receipt_number));
  std::error_code error;
  if (!files::EnsureDirectory(file.parent_path(), &error) || !files::WriteFileAtomically(file, RecordText(close), &error)) {
    return SetAsideCloseName(close.receipt_number) + ": " + error.message();
  }
  return std::nullopt;
}

std::vector<SetAsideClose> ReadSetAsideCloses(const files::DataDirectory& data) {
  std::vector<SetAsideClose> closes;
  for (RecordFile& found : ReadRecordFiles(data)) closes.push_back(std::move(found.close));
  return closes;
}

std::int64_t NextSetAsideSequence(const files::DataDirectory& data) {
  std::int64_t last = 0;
  for (const SetAsideClose& close : ReadSetAsideCloses(data)) last = std::max(last, close.sequence);
  return last + 1;
}

std::set<int> WaitingReceiptNumbers(const files::DataDirectory& data) {
  std::set<int> numbers;
  for (const SetAsideClose& close : ReadSetAsideCloses(data)) numbers.insert(close.receipt_number);
  return numbers;
}

bool KeepsWorkOf(const std::vector<PendingWork>& waiting, const SetAsideClose& close) {
  return std::any_of(waiting.begin(), waiting.end(), [&](const PendingWork& work) { return IsWorkOf(work, close); });
}

void RecordSetAsideWorkAgain(db::Database& media, const files::DataDirectory& data, const SetAsideClose& close) {
  if (!close.receipt_copy_name.empty()) {
    RecordPendingFileWork(media, data, {0, std::string(kReplace), close.receipt_copy_name, 0, close.sale});
  }
  for (const OwedAppend& append : close.appends) {
    RecordPendingWork(media, {0, std::string(kPendingAppend), append.path, append.place, append.content});
  }
  // SALE.OLD is the last sale for a reprint: one written since stays.
  if (close.sale_old_owed && !files::IsOwnFile(data.Resolve(std::string(kSaleOld)))) {
    RecordPendingFileWork(media, data, {0, std::string(kReplace), std::string(kSaleOld), 0, close.sale});
  }
}

void ForgetSettledCloses(const files::DataDirectory& data, const std::vector<PendingWork>& waiting) {
  for (const RecordFile& found : ReadRecordFiles(data)) {
    if (!KeepsWorkOf(waiting, found.close)) {
      (void)files::RemoveOwnFile(found.file);
      continue;
    }
    // Cut down to what still waits, so a put-back of media.mdb brings back
    // no work done since (SALE.OLD written over a later sale's). Left as it
    // is when that cannot be written: the work it names finds itself done.
    const SetAsideClose owed = StillOwed(found.close, waiting);
    if (SameOwing(owed, found.close)) continue;
    if (owed.receipt_copy_name.empty() && !owed.sale_old_owed && owed.appends.empty()) continue;
    (void)WriteSetAsideClose(data, owed);
  }
}
