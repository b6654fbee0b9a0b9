#include "tabs/storage_journal.h"

#include <charconv>
#include <vector>

#include "platform/basic/variant.h"
#include "platform/files/text_file.h"

namespace {

std::string CountersText(const StorageCounters& c) {
  return std::to_string(c.storage_num) + "," + std::to_string(c.voidcount) + "," + std::to_string(c.voidtotal.raw()) +
         "," + std::to_string(c.refundcount) + "," + std::to_string(c.refundtotal.raw());
}

template <class Number>
bool ReadNumber(std::string_view text, Number& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

std::optional<StorageCounters> CountersOf(std::string_view text) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  StorageCounters c;
  std::int64_t voidtotal = 0;
  std::int64_t refundtotal = 0;
  if (parts.size() != 5 || !ReadNumber(parts[0], c.storage_num) || !ReadNumber(parts[1], c.voidcount) ||
      !ReadNumber(parts[2], voidtotal) || !ReadNumber(parts[3], c.refundcount) ||
      !ReadNumber(parts[4], refundtotal)) {
    return std::nullopt;
  }
  c.voidtotal = basic::Currency::FromRaw(voidtotal);
  c.refundtotal = basic::Currency::FromRaw(refundtotal);
  return c;
}

}  // namespace

StorageCounters ReadStorageCounters(db::Database& media) {
  db::Recordset row = media.OpenRecordset("media");
  StorageCounters c;
  c.storage_num = row.Field("storage_num").ToLong();
  c.voidcount = row.Field("voidcount").ToLong();
  c.voidtotal = row.Field("voidtotal").ToCurrency();
  c.refundcount = row.Field("refundcount").ToLong();
  c.refundtotal = row.Field("refundtotal").ToCurrency();
  return c;
}

void WriteStorageCounters(db::Database& media, const StorageCounters& c) {
  db::Recordset row = media.OpenRecordset("media");
  row.Edit();
  row.SetField("storage_num", basic::Variant(c.storage_num));
  row.SetField("voidcount", basic::Variant(c.voidcount));
  row.SetField("voidtotal", basic::Variant(c.voidtotal));
  row.SetField("refundcount", basic::Variant(c.refundcount));
  row.SetField("refundtotal", basic::Variant(c.refundtotal));
  row.Update();
}

std::string FormatStorageJournal(const StorageJournal& journal) {
  return "NAME=" + journal.name + "\r\nHOST=" + journal.host + "\r\nSTAGED=" + journal.staged.string() +
         "\r\nBEFORE=" + CountersText(journal.before) + "\r\nAFTER=" + CountersText(journal.after) +
         "\r\nSALE_FILE_NOT_WRITTEN=" + (journal.sale_file_not_written ? "1" : "0") + "\r\n";
}

std::optional<StorageJournal> ParseStorageJournal(std::string_view text) {
  const std::vector<std::string> lines = files::SplitLines(text);
  if (lines.size() != 6) return std::nullopt;
  std::vector<std::string_view> values;
  const char* keys[] = {"NAME=", "HOST=", "STAGED=", "BEFORE=", "AFTER=", "SALE_FILE_NOT_WRITTEN="};
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (!lines[n].starts_with(keys[n])) return std::nullopt;
    values.push_back(std::string_view(lines[n]).substr(std::string_view(keys[n]).size()));
  }
  StorageJournal journal;
  journal.name = values[0];
  journal.host = values[1];
  journal.staged = std::string(values[2]);
  const std::optional<StorageCounters> before = CountersOf(values[3]);
  const std::optional<StorageCounters> after = CountersOf(values[4]);
  if (!before || !after || journal.staged.empty()) return std::nullopt;
  journal.before = *before;
  journal.after = *after;
  journal.sale_file_not_written = values[5] == "1";
  return journal;
}

std::filesystem::path ParkJournalPath(const files::DataDirectory& data) { return data.root() / "STORAGE.PRK"; }
std::filesystem::path ParkedOutPath(const files::DataDirectory& data) { return data.root() / "SALE.PRK"; }
std::filesystem::path RecallJournalPath(const files::DataDirectory& data) { return data.root() / "STORAGE.RCL"; }
