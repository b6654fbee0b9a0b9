// The open sale at the counter as its lines tell it: the one writer of the
// keys' lines appends them to SALE.NEW and reads each through the same
// SaleLineReader that reads a parked sale or SALE.NEW at the start, so the
// keys decide from what the recall and the start would find. Whatever else
// changes the file (a recall, a park, a close, a write that failed half-way)
// is followed from the disk: the reading always is that of the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>
#include <vector>

#include "common/sale_record.h"
#include "platform/files/file_stamp.h"
#include "sale/grid_row_map.h"
#include "sale/sale_so_far.h"

class OpenSale {
 public:
  // The rules the lines are read by (the catalogue, the VAT rate, the tender
  // words), asked when a reading starts.
  using RulesSource = std::function<SaleLineRules()>;

  // Appends `lines` to `file` and reads them; false when they are not on the
  // disk (the reading then follows the disk). A failure reported after they
  // reached it is decided from the disk: they are cut off again, or, where
  // that fails too, they are the sale's. `grid_rows` are the counter's rows
  // of those of them that show as a row, in order; rows not given follow
  // on one by one from the last given. `file` is walked from `from`, the
  // data directory held open (own_files.h).
  [[nodiscard]] bool Append(const files::OwnFolder& from, const std::filesystem::path& file,
                            const std::vector<SaleRecord>& lines, const RulesSource& rules,
                            const std::vector<int>& grid_rows);
  // Why the last Append's lines are not on the disk (a full disk, a
  // refused open); none when they are, or nothing said why.
  const std::error_code& LastWriteError() const { return write_error_; }
  // Where the last Append's lines begin in the file, as the handle that
  // wrote them found its length: known whenever Append returned true.
  std::optional<std::uintmax_t> LastLinesStart() const { return lines_start_; }
  void ForgetWriteError() { write_error_.clear(); }
  // The sale `file` holds now. Throws what the rules throw (an unreadable
  // catalogue), the reading then being started again next time.
  const SaleSoFar& Sale(const files::OwnFolder& from, const std::filesystem::path& file, const RulesSource& rules);
  // The row of the reading that the counter's grid row `grid_row` shows,
  // as Sale() last read it; nothing for a row that shows no line.
  std::optional<int> LineRowAt(int grid_row) const;
  // The sale's lines were shown anew from grid row `grid_row` on (a recall).
  void ShownFrom(int grid_row);
  // The sale ended: the next reading starts from the disk.
  void Forget();

 private:
  void ReadFromDisk(const files::OwnFolder& from, const std::filesystem::path& file, const RulesSource& rules);
  void ReadLines(const std::vector<SaleRecord>& lines);
  void DropReading();
  void PlaceRows(const std::vector<SaleRecord>& lines, int next_line_row, const std::vector<int>& grid_rows);
  int NextLineRow(const std::filesystem::path& file) const;

  std::optional<SaleLineReader> reader_;
  std::error_code write_error_;
  std::optional<std::uintmax_t> lines_start_;
  // The file as the reading holds it; nothing: no file read, or none read yet.
  std::optional<files::FileStamp> read_;
  bool fresh_ = false;  // the reading is of the file as read_ stamps it
  SaleSoFar empty_;
  // Where the counter shows the lines: kept over readings again from the
  // disk, which renumber nothing.
  GridRowMap rows_;
};
