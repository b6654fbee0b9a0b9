// The price level an open sale is held at where its lines cannot tell it:
// a happy hour's first item holds the sale at level 2 after the window
// closes, and TAKE AWAY holds it there before any item shows it. The till
// keeps that level in a small record beside SALE.NEW, on the disk before
// the lines priced by it, so a restart goes on at the level the sale was
// held at; a sale without a record (an older one, a recalled one) goes on
// at the level its lines tell. A record written ahead of lines names how
// many lines the sale holds with them and the level before them: a kill
// before the lines reach the file leaves the sale at the level before.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/sale_record.h"
#include "platform/files/data_directory.h"

// The part of the price-level state a restart restores. The clerk's own
// shift (the PRICE SHIFT key) is an armed mode, which a restart clears.
struct SaleLevel {
  bool price_shift_on = false;    // the sale's items are at level 2
  bool happy_hour = false;        // the happy hour switched it on
  bool price2_in_effect = false;  // the close posts the sale at level 2
  bool operator==(const SaleLevel&) const = default;
};

// The level of a sale whose lines show it held as TAKE AWAY holds it.
inline SaleLevel TakeAwayLevel() { return {true, false, true}; }

// The record's name beside SALE.NEW.
std::filesystem::path SaleLevelPath(const files::DataDirectory& data);

// Where a level written ahead of a key's lines takes effect: once the sale
// file holds `lines` lines; before that the sale is at `earlier`.
struct LevelAhead {
  std::size_t lines = 0;
  SaleLevel earlier;
  bool operator==(const LevelAhead&) const = default;
};

// The record: the level and the first line of the sale it belongs to, so a
// record left behind by a sale that ended is never another sale's.
std::string FormatSaleLevelRecord(const SaleLevel& level, const SaleRecord& first_line,
                                  const std::optional<LevelAhead>& ahead = std::nullopt);
struct SaleLevelRecord {
  SaleLevel level;
  std::string first_line;  // as FormatSaleRecord writes it
  std::optional<LevelAhead> ahead;
  // The level of the sale whose file holds `lines` lines.
  SaleLevel LevelAt(std::size_t lines) const { return ahead && lines < ahead->lines ? ahead->earlier : level; }
};
std::optional<SaleLevelRecord> ParseSaleLevelRecord(std::string_view content);

// Keeps the record up to date with the level of the open sale.
class SaleLevelKeeper {
 public:
  enum class Kept { kKept, kFailed, kNotOwnFile };

  // Before `lines` go to `sale_file`: the record says `level` when a restart
  // would otherwise find another. A new sale file starts from no record.
  Kept Keep(const std::filesystem::path& sale_file, const std::filesystem::path& record, const SaleLevel& level,
            const std::vector<SaleRecord>& lines);
  // The same, the two paths walked from `from` (the data directory held open).
  Kept Keep(const files::OwnFolder& from, const std::filesystem::path& sale_file, const std::filesystem::path& record,
            const SaleLevel& level, const std::vector<SaleRecord>& lines);
  // The level the record keeps for the sale whose lines are `lines`.
  std::optional<SaleLevel> Restore(const std::filesystem::path& record, const std::vector<SaleRecord>& lines) const;
  // A restart goes on with `lines`: a record written ahead of lines that
  // never came is made to say the level the sale is at, so that lines added
  // later are not taken for them. Until that is on the disk, the next lines
  // wait for it.
  void Settle(const std::filesystem::path& record, const std::vector<SaleRecord>& lines);
  // What a restart would find now (the record's level, or the lines').
  void Found(const SaleLevel& level) { kept_ = level; }
  // The sale ended: once its file holds no line, its record goes too. False
  // when a record stays, which no sale may then take up as its own.
  bool Forget(const std::filesystem::path& sale_file, const std::filesystem::path& record);
  // The same, both files reached from `from` (the data directory held open).
  bool Forget(const files::OwnFolder& from, const std::filesystem::path& sale_file,
              const std::filesystem::path& record);

 private:
  SaleLevel kept_;
  bool unsettled_ = false;  // a record ahead of lines that never came is on the disk
};
