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

std::optional<bool> FlagAfter(std::string_view line, std::string_view key) {
  if (!line.starts_with(key)) return std::nullopt;
  const std::string_view value = line.substr(key.size());
  if (value == "1") return true;
  if (value == "0") return false;
  return std::nullopt;
}

// The sale file's first line as the till writes it; nothing when it has none.
std::optional<SaleRecord> FirstLineOf(const fs::path& sale_file) {
  const std::optional<std::string> content = files::ReadAll(sale_file);
  if (!content) return std::nullopt;
  std::size_t start = 0;
  if (content->empty()) return std::nullopt;
  const ParsedSaleRecord first = ParseSaleRecord(files::NextLine(*content, start));
  return first.record;
}

// No line in the sale file yet: none there, or the empty file a start leaves
// for the next sale's lines.
bool HoldsNoLine(const files::OwnFolder& from, const fs::path& sale_file) {
  std::error_code error;
  const std::optional<std::uintmax_t> size = files::OwnFileSize(from, sale_file, &error);
  return size ? *size == 0 : error == std::errc::no_such_file_or_directory;
}

// Removes the record and makes the removal last; true when none is left.
bool RemoveRecord(const fs::path& record) {
  const std::error_code error = files::RemoveOwnFile(record);
  if (error == std::errc::no_such_file_or_directory) return true;
  if (error) return false;
  return !files::SyncFolder(record.parent_path());
}

}  // namespace

fs::path SaleLevelPath(const files::DataDirectory& data) { return data.root() / "SALE.LVL"; }

std::string FormatSaleLevelRecord(const SaleLevel& level, const SaleRecord& first_line) {
  std::string text;
  const auto flag = [&text](std::string_view key, bool on) {
    text.append(key).append(on ? "1" : "0").append("\r\n");
  };
  flag(kShiftKey, level.price_shift_on);
  flag(kHappyHourKey, level.happy_hour);
  flag(kPrice2Key, level.price2_in_effect);
  text.append(kSaleKey).append(FormatSaleRecord(first_line)).append("\r\n");
  return text;
}

std::optional<SaleLevelRecord> ParseSaleLevelRecord(std::string_view content) {
  const std::vector<std::string_view> lines = files::SplitLineViews(content);
  if (lines.size() != 4 || !lines[3].starts_with(kSaleKey)) return std::nullopt;
  const std::optional<bool> shift = FlagAfter(lines[0], kShiftKey);
  const std::optional<bool> happy_hour = FlagAfter(lines[1], kHappyHourKey);
  const std::optional<bool> price2 = FlagAfter(lines[2], kPrice2Key);
  if (!shift || !happy_hour || !price2) return std::nullopt;
  return SaleLevelRecord{{*shift, *happy_hour, *price2}, std::string(lines[3].substr(kSaleKey.size()))};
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
  if (!new_sale && level == kept_) return Kept::kKept;
  const files::OwnEntry record_entry = files::OwnEntryAt(from, record);
  const bool left_behind = new_sale && record_entry != files::OwnEntry::kNone;
  if (level == kept_ && !left_behind) return Kept::kKept;
  if (record_entry == files::OwnEntry::kFolder || record_entry == files::OwnEntry::kOther) {
    // Told once a change; the sale goes on without the record.
    kept_ = level;
    return Kept::kNotOwnFile;
  }
  std::optional<SaleRecord> first_line;
  if (new_sale && !lines.empty()) first_line = lines.front();
  if (!new_sale) first_line = FirstLineOf(sale_file);
  // Nothing to hold the level for yet: the first line written keeps it.
  if (!first_line) return left_behind && !RemoveRecord(record) ? Kept::kFailed : Kept::kKept;
  if (new_sale && level == SaleLevel{}) return RemoveRecord(record) ? Kept::kKept : Kept::kFailed;
  if (!files::WriteFileAtomically(record, FormatSaleLevelRecord(level, *first_line))) return Kept::kFailed;
  kept_ = level;
  return Kept::kKept;
}

std::optional<SaleLevel> SaleLevelKeeper::Restore(const fs::path& record, const SaleRecord& first_line) const {
  const std::optional<std::string> content = files::ReadAll(record);
  if (!content) return std::nullopt;
  const std::optional<SaleLevelRecord> parsed = ParseSaleLevelRecord(*content);
  if (!parsed || parsed->first_line != FormatSaleRecord(first_line)) return std::nullopt;
  return parsed->level;
}

bool SaleLevelKeeper::Forget(const fs::path& sale_file, const fs::path& record) {
  kept_ = SaleLevel{};
  if (!HoldsNoLine(files::OwnFolder(), sale_file)) return true;
  if (files::OwnEntryAt(record) != files::OwnEntry::kFile) return true;
  const std::error_code error = files::RemoveOwnFile(record);
  return !error || error == std::errc::no_such_file_or_directory;
}
