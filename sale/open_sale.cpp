#include "sale/open_sale.h"

#include <exception>
#include <string>
#include <system_error>

#include "platform/files/own_files.h"
#include "platform/files/text_file.h"

namespace {

// An append reported failed may have reached the file all the same (a sync
// or a close that failed, and the cut back after it too): the sale is what
// is on the disk. The lines are cut off again where that can be done, so the
// refusal stands; where it cannot and all of them stand there, they are the
// sale's, and the key goes on as written. Whether they are there.
bool AppendedAfterAll(const std::filesystem::path& file, const std::optional<files::FileStamp>& before,
                      const std::vector<SaleRecord>& lines) {
  const std::optional<std::string> now = files::ReadAll(file);
  const std::size_t length = before ? static_cast<std::size_t>(before->size) : 0;
  if (!now || now->size() <= length) return false;
  if (before ? files::CutFileBack(file, length) : !files::RemoveOwnFile(file)) return false;
  std::string bytes;
  for (const SaleRecord& line : lines) bytes.append(FormatSaleRecord(line)).append("\r\n");
  return now->size() == length + bytes.size() && now->ends_with(bytes);
}

}  // namespace

bool OpenSale::Append(const files::OwnFolder& from, const std::filesystem::path& file,
                      const std::vector<SaleRecord>& lines, const RulesSource& rules,
                      const std::vector<int>& grid_rows) {
  // The lines before these are the file's as it is now. A catalogue that
  // cannot be read stops no line: the reading is done again when asked.
  try {
    (void)Sale(from, file, rules);
  } catch (const std::exception&) {
    DropReading();
  }
  const int next_line_row = NextLineRow(file);
  const std::optional<files::FileStamp> before = files::StampOfFile(from, file);
  write_error_.clear();
  lines_start_.reset();
  std::uintmax_t start = 0;
  if (!AppendSaleRecords(from, file, lines, &write_error_, &start)) {
    // Some of them may be on the disk: the next reading takes the file.
    DropReading();
    if (!AppendedAfterAll(file, before, lines)) return false;
    lines_start_ = before ? static_cast<std::uintmax_t>(before->size) : 0;
    PlaceRows(lines, next_line_row, grid_rows);
    return true;
  }
  lines_start_ = start;
  PlaceRows(lines, next_line_row, grid_rows);
  if (!reader_) return true;
  try {
    ReadLines(lines);
    read_ = files::StampOfFile(from, file);
  } catch (const std::exception&) {
    DropReading();
  }
  return true;
}

const SaleSoFar& OpenSale::Sale(const files::OwnFolder& from, const std::filesystem::path& file,
                                const RulesSource& rules) {
  const std::optional<files::FileStamp> now = files::StampOfFile(from, file);
  if (!fresh_ || now != read_) {
    try {
      ReadFromDisk(from, file, rules);
    } catch (...) {
      DropReading();
      throw;
    }
  }
  return reader_ ? reader_->sale() : empty_;
}

std::optional<int> OpenSale::LineRowAt(int grid_row) const {
  return rows_.LineRowAt(grid_row, reader_ ? reader_->sale().next_row : 1);
}

void OpenSale::PlaceRows(const std::vector<SaleRecord>& lines, int next_line_row, const std::vector<int>& grid_rows) {
  std::size_t shown = 0;
  int grid_row = 0;
  for (const SaleRecord& line : lines) {
    const std::optional<int> line_row = TakeGridRow(line, LineCodeOf(line), next_line_row);
    if (!line_row) continue;
    grid_row = shown < grid_rows.size() ? grid_rows[shown] : grid_row + 1;
    ++shown;
    rows_.Place(*line_row, grid_row);
  }
}

void OpenSale::ShownFrom(int grid_row) {
  rows_.Clear();
  rows_.Place(1, grid_row);
}

void OpenSale::Forget() {
  DropReading();
  rows_.Clear();
}

void OpenSale::DropReading() {
  reader_.reset();
  read_.reset();
  fresh_ = false;
}

// The reading row the next line shown would stand on: the reading's, or,
// without one (a catalogue that cannot be read), that of the file's lines
// read without a catalogue, which numbers their rows all the same.
int OpenSale::NextLineRow(const std::filesystem::path& file) const {
  if (reader_) return reader_->sale().next_row;
  const std::optional<SaleFileContents> contents = ReadSaleFile(file);
  if (!contents) return 1;
  try {
    return ReadSaleSoFar(contents->records, SaleLineRules{}).next_row;
  } catch (const std::exception&) {
    return 1;
  }
}
void OpenSale::ReadFromDisk(const files::OwnFolder& from, const std::filesystem::path& file,
                            const RulesSource& rules) {
  reader_.emplace(rules());
  read_ = files::StampOfFile(from, file);
  fresh_ = true;
  if (!read_) return;
  // Each line read with the one after it, and no list of the sale's lines:
  // a long sale's reading leaves no more than its text in memory.
  const std::optional<std::string> content = files::ReadAll(from, file);
  if (!content) return;
  std::optional<SaleRecord> waiting;
  ForEachSaleRecord(*content, [this, &waiting](SaleRecord&& next) {
    if (waiting) (void)reader_->Read(*waiting, &next);
    waiting = std::move(next);
  });
  if (waiting) (void)reader_->Read(*waiting, nullptr);
}

// Each line as it reads back from the file, so the reading is the disk's.
void OpenSale::ReadLines(const std::vector<SaleRecord>& lines) {
  std::vector<SaleRecord> written;
  written.reserve(lines.size());
  for (const SaleRecord& line : lines) {
    SaleFileContents back = ParseSaleFile(FormatSaleRecord(line) + "\r\n");
    if (back.records.size() == 1) written.push_back(std::move(back.records.front()));
  }
  for (std::size_t n = 0; n < written.size(); ++n) {
    (void)reader_->Read(written[n], n + 1 < written.size() ? &written[n + 1] : nullptr);
  }
}
