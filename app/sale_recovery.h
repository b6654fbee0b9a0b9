// SALE.NEW found at start-up: every line of an open sale is appended to it
// the moment it is written, and a finished sale moves it away, so a file
// still there belongs to a sale the last run did not finish. These tell what
// kind of file it is and set aside one that cannot be a sale; the sale
// screen's load rebuilds the sale from the rest (Form1::RecoverInterruptedSale).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/sale_record.h"
#include "platform/basic/currency.h"
#include "platform/basic/date.h"
#include "sale/sale_so_far.h"

struct Till;
struct SaleLineRules;

enum class SaleFileKind {
  kNone,            // no SALE.NEW
  kEmpty,           // a SALE.NEW without lines: nothing to rebuild
  kOpenSale,        // the lines of a sale still open
  kInterruptedClose,  // holds its receipt-number line: a close cut short
  kUnreadable,      // cannot be read, or a line that is not a sale line
};

struct InterruptedSale {
  SaleFileKind kind = SaleFileKind::kNone;
  std::vector<SaleRecord> records;  // every line, in file order
  std::string content;              // the file's bytes, as read
  // The receipt number of an interrupted close.
  std::optional<int> receipt_number;
  // What is wrong with an unreadable file, for the log.
  std::string problem;
  // The file's last line is torn: its values are not all there (a power cut
  // or a full disk cut its write short, or left it garbled). `records` hold
  // the whole lines before it, the first `whole_length` bytes of the file.
  bool last_line_torn = false;
  std::size_t whole_length = 0;
  // The last line holds all its values and lacks only its line end; it is
  // the last of `records`.
  bool last_line_end_missing = false;
};

// Reads SALE.NEW of the data directory (under its exact name) once and says
// what it holds. A damaged last line is torn and not read (one without its
// line end is whole when all its values are there); a file with a damaged
// line before its last is unreadable as a whole: a sale is never rebuilt
// around a hole in its lines.
InterruptedSale ReadInterruptedSale(const std::filesystem::path& sale_file);

// What MendLastLine did to a SALE.NEW whose sale goes on.
struct LastLineMend {
  bool ok = true;  // false: the file could not be mended and is as it was
  // A copy of the file as found, when a torn last line was cut off.
  std::optional<std::filesystem::path> set_aside_as;
};

// Makes SALE.NEW end at a line end before the sale goes on, so the next
// line is never appended to a fragment: a last line lacking only its line end
// gets it; a torn last line is cut off, after a copy of the file as found is
// set aside (SetAsideName), and the log says so ("Sale.new torn last line
// set aside  ", the day code and the time). Nothing to do for other files.
LastLineMend MendLastLine(Till& till, const InterruptedSale& sale);

// yyyymmdd-hhmmss of `now`: the stamp of a file set aside.
std::string SetAsideStamp(basic::Date now);

// The name a set-aside SALE.NEW gets beside it: SALE.NEW.<stamp>, the stamp
// being yyyymmdd-hhmmss, with "-2", "-3", ... when that name is taken, so
// nothing is overwritten.
std::filesystem::path SetAsideName(const std::filesystem::path& sale_file, std::string_view stamp);

// Renames SALE.NEW to its set-aside name and writes `log_text` followed by
// the day code, a blank and the time to the activity log. The name it got,
// or nothing when the rename failed (the file then stays where it is).
std::optional<std::filesystem::path> SetSaleFileAside(Till& till, std::string_view log_text,
                                                      std::error_code* error = nullptr);
// "SALE.NEW could not be set aside (SALE.NEW: a folder stands at its name)":
// what stood in the way of a set-aside that failed with `error`.
std::string SaleFileNotSetAsideText(const Till& till, const std::error_code& error);
// The same under `target`, a name SaleFileAsideName gave: SALE.NEW's
// set-aside name now. A rename that fails leaves its error in `*error`.
std::optional<std::filesystem::path> SetSaleFileAsideAs(Till& till, const std::filesystem::path& target,
                                                         std::string_view log_text, std::error_code* error = nullptr);
std::filesystem::path SaleFileAsideName(Till& till);

// The start's message when the open sale's lines cannot be read for want of
// the catalogue or the VAT rate; the reason follows.
inline constexpr std::string_view kSaleKeptUnreadMessage =
    "The sale left open could not be read again....it is kept for the next start: ";
// The log line of a SALE.NEW that cannot be read.
inline constexpr std::string_view kCorruptSaleLogText = "Sale.new Deleted due to corruption  ";
// The log line of a SALE.NEW whose torn last line was cut off.
inline constexpr std::string_view kTornLineLogText = "Sale.new torn last line set aside  ";
// The log line of a SALE.NEW set aside because its close was cut short.
inline constexpr std::string_view kInterruptedCloseLogText = "Sale.new of an unfinished close set aside  ";

// --- The rebuilt sale, worked out before the screen is touched -------------

// The words of the tender lines that lower the amount due.
struct TenderLabels {
  std::string cash = "CASH";  // or the shop's label of BUTTONS.INF record 15
  std::string eft = "EFT";    // or that of record 21
};

// The rules a sale's lines are read by, with these tender words and no
// products.
SaleLineRules SaleLineRulesOf(const TenderLabels& labels);

// One rebuilt grid line: its row and the texts of CODE, DESCRIPTION, QTY, PRICE.
struct RebuiltGridLine {
  int row = 0;
  std::string cells[4];
};

// The sale's figures are those the keys gave its lines (sale/sale_so_far.h).
struct RebuiltSale : SaleFigures {
  std::vector<RebuiltGridLine> lines;
  std::int16_t clerk_number = 0;  // the first line's clerk
  std::int16_t next_grid_row = 1;  // grid_row after the last line
  bool tendered = false;  // a tender or a tip was taken on it
};

// The sale as the grid and the state show it again, starting from grid row 1
// and nothing due. Its figures are those the keys gave its lines, read
// through the keys' own decisions (sale/sale_so_far.h): the VAT, the item
// count and the sale's voids and refunds are worked out from the lines,
// never taken from the file's running VAT and ITEMS lines, which are not
// shown; nor are the receipt's product-number lines. A SUBTOTAL line stands
// after one empty row; tender lines lower the amount due, SUBTOTAL, STILL
// DUE and TOTAL DUE leave it, every other line adds its amount. Nothing,
// with the reason in *problem, when a value cannot be held (an item count or
// a sum out of range, more lines than a grid can number) or there are no
// records.
std::optional<RebuiltSale> RebuildSaleFromRecords(const std::vector<SaleRecord>& records,
                                                  const SaleLineRules& rules, std::string* problem = nullptr);
// The same without the products: the amount due and the counts are right,
// the VAT and the item count only as far as no product is needed.
std::optional<RebuiltSale> RebuildSaleFromRecords(const std::vector<SaleRecord>& records,
                                                  const TenderLabels& labels, std::string* problem = nullptr);
