/*
 * Keeps a small text record of a sale's price level (price shift, happy hour, price 2), tied to
 * one sale by a copy of that sale file's first line, so a record whose SALE= line does not match
 * is ignored. Keep writes the record when the level changes; when lines are about to be appended,
 * it also writes LINES= with the expected line count and the EARLIER level. Settle puts the record
 * back to the earlier level when the file holds fewer lines than that count. Restore reads the
 * level for the lines actually found, and Forget drops the record once the sale file is empty.
 * kept_ caches the last level written, and unsettled_ forces a rewrite after a failed Settle.
 */
#include "sale/sale_level.h"

#include <system_error>

#include "platform/files/own_files.h"
#include "platform/files/posix_file.h"
#include "platform/files/text_file.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kShiftKey = "PRICE SHIFT=";
constexpr std::string_view kHappyHourKey = "HAPPY HOUR=";
constexpr std::string_view kPrice2Key = "PRICE 2=";
constexpr std::string_view kSaleKey = "SALE=";
constexpr std::string_view kLinesKey = "LINES=";
constexpr std::string_view kEarlier = "EARLIER ";

// Only the exact values "1" and "0" count; anything else, even a trailing space, makes LevelOf and
// so the whole record unreadable.
std::optional<bool> FlagAfter(std::string_view line, std::string_view key) {
  if (!line.starts_with(key)) return std::nullopt;
  const std::string_view value = line.substr(key.size());
  if (value == "1") return true;
  if (value == "0") return false;
  return std::nullopt;
}

// The sale file's first line as the till writes it, and how many lines it
// holds; no first line when it has none.
struct SaleFileLines {
  std::optional<SaleRecord> first;
  std::size_t count = 0;
};
// A read failure and an empty file both give no first line and a count of 0.
SaleFileLines LinesOf(const fs::path& sale_file) {
  const std::optional<std::string> content = files::ReadAll(sale_file);
  if (!content || content->empty()) return {};
  std::vector<SaleRecord> records = ParseSaleFile(*content).records;
  if (records.empty()) return {};
  return {std::move(records.front()), records.size()};
}

// No line in the sale file yet: none there, or the empty file a start leaves
// for the next sale's lines.
bool HoldsNoLine(const files::OwnFolder& from, const fs::path& sale_file) {
  // When the size cannot be read, only a missing file counts as empty; any other error counts as
  // holding lines, so Keep does not take it for a new sale.
  std::error_code error;
  const std::optional<std::uintmax_t> size = files::OwnFileSize(from, sale_file, &error);
  return size ? *size == 0 : error == std::errc::no_such_file_or_directory;
}

// Removes the record and makes the removal last; true when none is left.
bool RemoveRecord(const fs::path& record) {
  // An already absent record counts as removed; a failed removal or a failed folder sync gives
  // false.
  const std::error_code error = files::RemoveOwnFile(record);
  if (error == std::errc::no_such_file_or_directory) return true;
  if (error) return false;
  return !files::SyncFolder(record.parent_path());
}

// The flags go out in a fixed order, each as prefix, key, 0 or 1 and CRLF; LevelOf reads them back
// by position, so the two orders must match.
void AppendLevel(std::string& text, const SaleLevel& level, std::string_view prefix) {
  const auto flag = [&text, prefix](std::string_view key, bool on) {
    text.append(prefix).append(key).append(on ? "1" : "0").append("\r\n");
  };
  flag(kShiftKey, level.price_shift_on);
  flag(kHappyHourKey, level.happy_hour);
  flag(kPrice2Key, level.price2_in_effect);
}

// Reads lines at, at+1 and at+2 unchecked; ParseSaleLevelRecord makes this safe by requiring
// exactly 4 or 8 lines first.
std::optional<SaleLevel> LevelOf(const std::vector<std::string_view>& lines, std::size_t at, std::string_view prefix) {
  const auto flag = [&lines, at, prefix](std::size_t n, std::string_view key) -> std::optional<bool> {
    if (!lines[at + n].starts_with(prefix)) return std::nullopt;
    return FlagAfter(lines[at + n].substr(prefix.size()), key);
  };
  const std::optional<bool> shift = flag(0, kShiftKey);
  const std::optional<bool> happy_hour = flag(1, kHappyHourKey);
  const std::optional<bool> price2 = flag(2, kPrice2Key);
  if (!shift || !happy_hour || !price2) return std::nullopt;
  return SaleLevel{*shift, *happy_hour, *price2};
}

// "LINES=6": a count of lines, digits only.
std::optional<std::size_t> LinesAfter(std::string_view line) {
  // At most nine digits, so the count stays below 10^9 and the loop cannot overflow; an empty
  // value or any non-digit is rejected.
  if (!line.starts_with(kLinesKey) || line.size() == kLinesKey.size() || line.size() > kLinesKey.size() + 9) {
    return std::nullopt;
  }
  std::size_t count = 0;
  for (const char c : line.substr(kLinesKey.size())) {
    if (c < '0' || c > '9') return std::nullopt;
    count = count * 10 + static_cast<std::size_t>(c - '0');
  }
  return count;
}

}  // namespace

fs::path SaleLevelPath(const files::DataDirectory& data) { return data.root() / "SALE.LVL"; }

// Example: shift on, happy hour off, price 2 on and no ahead give four lines: PRICE SHIFT=1, HAPPY
// HOUR=0, PRICE 2=1, SALE=<first line>. With ahead, LINES=n and three EARLIER lines follow, eight
// in all.
std::string FormatSaleLevelRecord(const SaleLevel& level, const SaleRecord& first_line,
                                  const std::optional<LevelAhead>& ahead) {
  std::string text;
  AppendLevel(text, level, "");
  text.append(kSaleKey).append(FormatSaleRecord(first_line)).append("\r\n");
  if (!ahead) return text;
  text.append(kLinesKey).append(std::to_string(ahead->lines)).append("\r\n");
  AppendLevel(text, ahead->earlier, kEarlier);
  return text;
}

std::optional<SaleLevelRecord> ParseSaleLevelRecord(std::string_view content) {
  const std::vector<std::string_view> lines = files::SplitLineViews(content);
  if ((lines.size() != 4 && lines.size() != 8) || !lines[3].starts_with(kSaleKey)) return std::nullopt;
  const std::optional<SaleLevel> level = LevelOf(lines, 0, "");
  if (!level) return std::nullopt;
  // The first line is kept as raw text and later compared as text with FormatSaleRecord of the
  // sale file's first line.
  SaleLevelRecord record{*level, std::string(lines[3].substr(kSaleKey.size())), std::nullopt};
  if (lines.size() == 4) return record;
  const std::optional<std::size_t> count = LinesAfter(lines[4]);
  const std::optional<SaleLevel> earlier = LevelOf(lines, 5, kEarlier);
  if (!count || !earlier) return std::nullopt;
  record.ahead = LevelAhead{*count, *earlier};
  return record;
}

SaleLevelKeeper::Kept SaleLevelKeeper::Keep(const fs::path& sale_file, const fs::path& record,
                                            const SaleLevel& level, const std::vector<SaleRecord>& lines) {
  return Keep(files::OwnFolder(), sale_file, record, level, lines);
}

SaleLevelKeeper::Kept SaleLevelKeeper::Keep(const files::OwnFolder& from, const fs::path& sale_file,
                                            const fs::path& record, const SaleLevel& level,
                                            const std::vector<SaleRecord>& lines) {
  const bool new_sale = HoldsNoLine(from, sale_file);
  // A record a sale that ended left behind is no new sale's.
  if (new_sale) kept_ = SaleLevel{};
  // Ongoing sale, same level as last written and no failed Settle pending: nothing is read or
  // written.
  if (!new_sale && level == kept_ && !unsettled_) return Kept::kKept;
  const files::OwnEntry record_entry = files::OwnEntryAt(from, record);
  const bool left_behind = new_sale && record_entry != files::OwnEntry::kNone;
  // A new sale at an unchanged level needs a write only when a left-behind record must go.
  if (level == kept_ && !left_behind && !unsettled_) return Kept::kKept;
  if (record_entry == files::OwnEntry::kFolder || record_entry == files::OwnEntry::kOther) {
    // Told once a change; the sale goes on without the record.
    kept_ = level;
    unsettled_ = false;
    return Kept::kNotOwnFile;
  }
  SaleFileLines held;
  // For a new sale the first line comes from the lines about to be written, since the file has
  // none yet; the count stays 0.
  if (new_sale && !lines.empty()) held.first = lines.front();
  if (!new_sale) held = LinesOf(sale_file);
  // Nothing to hold the level for yet: the first line written keeps it.
  if (!held.first) return left_behind && !RemoveRecord(record) ? Kept::kFailed : Kept::kKept;
  // A new sale at the default level needs no record; with none on disk, Restore gives nothing.
  if (new_sale && level == SaleLevel{}) return RemoveRecord(record) ? Kept::kKept : Kept::kFailed;
  // The level changes with these lines: until they are all in the file, the
  // sale is at the level it was.
  std::optional<LevelAhead> ahead;
  // Example: the file holds 3 lines, kept_ is the default level and 2 lines come at price 2,
  // giving LINES=5 with EARLIER set to the default flags.
  if (!lines.empty() && level != kept_) ahead = LevelAhead{held.count + lines.size(), kept_};
  // A failed write leaves kept_ unchanged, so the next call tries again.
  if (!files::WriteFileAtomically(record, FormatSaleLevelRecord(level, *held.first, ahead))) return Kept::kFailed;
  kept_ = level;
  unsettled_ = false;
  return Kept::kKept;
}

// Gives nothing for an empty line list, or for a record that is unreadable, malformed or not this
// sale's; otherwise the record's level for the number of lines found.
std::optional<SaleLevel> SaleLevelKeeper::Restore(const fs::path& record, const std::vector<SaleRecord>& lines) const {
  if (lines.empty()) return std::nullopt;
  const std::optional<std::string> content = files::ReadAll(record);
  if (!content) return std::nullopt;
  const std::optional<SaleLevelRecord> parsed = ParseSaleLevelRecord(*content);
  if (!parsed || parsed->first_line != FormatSaleRecord(lines.front())) return std::nullopt;
  return parsed->LevelAt(lines.size());
}

void SaleLevelKeeper::Settle(const fs::path& record, const std::vector<SaleRecord>& lines) {
  if (lines.empty()) return;
  const std::optional<std::string> content = files::ReadAll(record);
  if (!content) return;
  const std::optional<SaleLevelRecord> parsed = ParseSaleLevelRecord(*content);
  if (!parsed || parsed->first_line != FormatSaleRecord(lines.front())) return;
  // Only a record whose expected lines did not all arrive is rewritten, to its earlier level with
  // no LINES part; a failed rewrite sets unsettled_ so the next Keep skips its fast path.
  if (!parsed->ahead || lines.size() >= parsed->ahead->lines) return;
  if (!files::WriteFileAtomically(record, FormatSaleLevelRecord(parsed->ahead->earlier, lines.front()))) unsettled_ = true;
}

bool SaleLevelKeeper::Forget(const fs::path& sale_file, const fs::path& record) {
  return Forget(files::OwnFolder(), sale_file, record);
}

// Always clears the cached state. The record is removed only when the sale file holds no line and
// the record is a regular file; the result is false only when that removal fails with an error
// other than absence.
bool SaleLevelKeeper::Forget(const files::OwnFolder& from, const fs::path& sale_file, const fs::path& record) {
  kept_ = SaleLevel{};
  unsettled_ = false;
  if (!HoldsNoLine(from, sale_file)) return true;
  if (files::OwnEntryAt(from, record) != files::OwnEntry::kFile) return true;
  const std::error_code error = files::RemoveOwnFile(from, record);
  return !error || error == std::errc::no_such_file_or_directory;
}
