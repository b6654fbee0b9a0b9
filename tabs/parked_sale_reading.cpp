#include "tabs/parked_sale_reading.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/amount_limit.h"
#include "common/product_number.h"
#include "platform/basic/errors.h"
#include "platform/basic/format.h"
#include "platform/basic/number_text.h"
#include "platform/basic/rounding.h"
#include "platform/basic/utf8.h"
#include "platform/basic/val.h"
#include "platform/files/text_encoding.h"
#include "platform/files/text_file.h"
#include "sale/grid_cells.h"

namespace {

using basic::Currency;

constexpr int kLastGridRow = std::numeric_limits<std::int16_t>::max();

// What the file itself must be, whatever key a line stands for.
std::optional<std::string> InputRefusal(const SaleRecord& record) {
  if (basic::HoldsControlCharacter(record.code) || basic::HoldsControlCharacter(record.description)) {
    return "a value holds a control character";
  }
  if (!std::isfinite(record.quantity) || std::fabs(record.quantity) > kLargestQuantity) {
    return "the quantity is out of range";
  }
  if (BeyondAmountLimit(record.amount)) return "the amount is out of range";
  return std::nullopt;
}

SaleLineRules LineRulesOf(const ParkedSaleRules& rules) {
  SaleLineRules line_rules;
  line_rules.find_product = rules.find_product;
  line_rules.vat_rate = rules.vat_rate;
  line_rules.tender_words = rules.tender_words;
  line_rules.disc1_percentage = rules.disc1_percentage;
  line_rules.disc2_percentage = rules.disc2_percentage;
  line_rules.take_away_price2 = rules.take_away_price2;
  line_rules.strict = true;
  line_rules.clerk = rules.clerk;
  return line_rules;
}

// The lines as the keys write them, taken from the reader one by one: the
// text SALE.NEW holds and the rows the sale screen shows of them. A line's
// row is shown once the line after it is known, as CORR's reversed line is
// told by the lines about it; only the last few dozen lines are kept.
class RecalledLines {
 public:
  RecalledLines(ParkedSaleReading& result, int first_row) : result_(result), row_(first_row) {
    window_.reserve(kLinesKept);
  }

  void Add(SaleRecord&& line) {
    const std::size_t start = result_.sale_new_text.size();
    AppendSaleRecordText(result_.sale_new_text, line);
    result_.sale_new_text += "\r\n";
    booked_rows_.Read(&line, std::string_view(result_.sale_new_text).substr(start),
                      static_cast<std::int64_t>(result_.sale_new_text.size()));
    // Only where they stand is kept: their bytes are in the text already.
    for (const OpenSaleRows& rows : booked_rows_.found()) {
      result_.booked_rows.push_back({rows.end - static_cast<std::int64_t>(rows.bytes.size()), rows.end});
    }
    booked_rows_.found().clear();
    // The lines no row looks at any more dropped many at a time, not one
    // a line: every drop moves the lines kept.
    if (window_.size() == kLinesKept) {
      window_.erase(window_.begin(), window_.end() - static_cast<std::ptrdiff_t>(kLinesLookedAt - 1));
    }
    window_.push_back(std::move(line));
    if (window_.size() >= 2) ShowRow(window_.size() - 2);
  }

  // After the last line: why the rows do not fit the sale screen, if they do not.
  std::optional<std::string> Finish() {
    if (!window_.empty()) ShowRow(window_.size() - 1);
    if (full_) return "more lines than a sale can hold";
    result_.next_grid_row = row_;
    return std::nullopt;
  }

 private:
  // IsReversedLine looks two lines back and one ahead.
  static constexpr std::size_t kLinesLookedAt = 4;
  static constexpr std::size_t kLinesKept = 64;

  void ShowRow(std::size_t n) {
    const SaleRecord& record = window_[n];
    if (full_) return;
    const double code = LineCodeOf(record);
    const std::optional<int> row = TakeGridRow(record, code, row_);
    if (!row) return;
    if (*row >= kLastGridRow) {
      full_ = true;
      return;
    }
    const std::array<std::string_view, 4> cells =
        GridCellViewsOf(record, code, IsReversedLine(window_, n), quantity_cell_, price_cell_);
    // Past four gigabytes of cells: no sale screen holds that.
    if (!result_.rows.Add(*row, cells)) full_ = true;
  }

  ParkedSaleReading& result_;
  // A parked sale holds no tender rows (the reading refuses them) and is
  // never an account's: only its voids and refunds are found.
  BookedRowsFinder booked_rows_{{}, 0};
  std::vector<SaleRecord> window_;  // the last lines written, the row of the one before the last still to show
  int row_ = 1;
  bool full_ = false;
  // A row's QTY and PRICE cells, made here before they join the rows' text.
  std::string quantity_cell_;
  std::string price_cell_;
};

// A parked sale read a line at a time, each with the line after it.
class ParkedLinesReading {
 public:
  // `lines` and `text_size`, the lines and bytes read, size the rows and the
  // text once: a big sale's would otherwise be copied at every growth.
  ParkedLinesReading(const ParkedSaleRules& rules, int first_row, std::size_t lines, std::size_t text_size)
      : first_row_(first_row),
        written_(result_, first_row),
        reader_(LineRulesOf(rules), [this](SaleRecord&& line) { written_.Add(std::move(line)); }) {
    result_.next_grid_row = first_row;
    // At most one row a line, its cells shorter than the line. A parked
    // file holds a running VAT and an ITEMS line after most lines, which
    // show no row: room for half the lines and a third of the text.
    result_.rows.Reserve(lines / 2 + 1, text_size / 3);
    // The text written holds the lines read, their running VAT and ITEMS
    // lines worked out again: about the file as the till writes it.
    result_.sale_new_text.reserve(text_size + text_size / 16);
  }
  // The reader hands its lines to this very object.
  ParkedLinesReading(const ParkedLinesReading&) = delete;
  ParkedLinesReading& operator=(const ParkedLinesReading&) = delete;

  void Read(const SaleRecord& record, const SaleRecord* next) {
    if (refusal_) return;
    try {
      refusal_ = InputRefusal(record);
      if (!refusal_) refusal_ = reader_.Read(record, next);
      if (!refusal_ && BeyondAmountLimit(reader_.sale().balance_due)) refusal_ = "the sale's total is out of range";
    } catch (const basic::OverflowError&) {
      refusal_ = "an amount is out of range";
    }
    if (!refusal_) ++read_;
  }

  ParkedSaleReading Finish() && {
    // A refusal after the last line names the last line.
    const std::size_t n = refusal_ || read_ == 0 ? read_ : read_ - 1;
    if (!refusal_) {
      try {
        refusal_ = reader_.Finish();
      } catch (const basic::OverflowError&) {
        refusal_ = "an amount is out of range";
      }
    }
    if (!refusal_) refusal_ = written_.Finish();
    if (refusal_) {
      ParkedSaleReading refused;
      refused.next_grid_row = first_row_;
      refused.refusal = "line " + std::to_string(n + 1) + ": " + *refusal_;
      return refused;
    }
    static_cast<SaleFigures&>(result_) = reader_.sale();
    result_.keys_used = reader_.counted().keys;
    result_.needs_clerk = reader_.counted().needs_clerk;
    return std::move(result_);
  }

 private:
  int first_row_;
  ParkedSaleReading result_;
  RecalledLines written_;
  SaleLineReader reader_;
  std::optional<std::string> refusal_;
  std::size_t read_ = 0;  // the lines read without a refusal
};

}  // namespace

ParkedSaleReading ReadParkedSaleLines(const std::vector<SaleRecord>& records, const ParkedSaleRules& rules,
                                      int first_row) {
  ParkedLinesReading reading(rules, first_row, records.size(), 0);
  for (std::size_t n = 0; n < records.size(); ++n) {
    reading.Read(records[n], n + 1 < records.size() ? &records[n + 1] : nullptr);
  }
  return std::move(reading).Finish();
}

// Each line parsed as it is read: a big sale is never held as lines and
// records besides what the reading makes of it.
ParkedSaleFileReading ReadParkedSaleFile(std::string_view content, const ParkedSaleRules& rules, int first_row) {
  ParkedSaleFileReading file;
  file.damaged = content.empty() || !content.ends_with('\n');
  if (file.damaged) return file;
  const std::string_view text = files::WithoutByteOrderMark(content);
  ParkedLinesReading reading(rules, first_row, static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')),
                             text.size());
  // Each line is read once the line after it is known: parsed in turn into
  // one of two records, the other holding the line before it.
  std::array<SaleRecord, 2> records;
  SaleRecordParser parser;
  std::size_t parsed = 0;
  std::string converted;
  for (std::size_t start = 0; start < text.size(); ++parsed) {
    SaleRecord& record = records[parsed % 2];
    const std::string_view line = files::DecodeTextLine(files::NextLine(text, start), converted);
    if (!parser.Parse(line, record).empty() || IsReceiptNumberLine(record)) {
      file.damaged = true;
      return file;
    }
    if (parsed > 0) reading.Read(records[(parsed - 1) % 2], &record);
  }
  if (parsed == 0) {
    file.damaged = true;
    return file;
  }
  reading.Read(records[(parsed - 1) % 2], nullptr);
  file.reading = std::move(reading).Finish();
  return file;
}

std::string_view GuardedKeyName(const GuardedKey& key) {
  switch (key.code) {
    case kRefundKey.code: return "REFUND";
    case kVoidKey.code: return "VOID";
    case kPriceOverrideKey.code: return "PRICE O/R";
    case kPriceShiftKey.code: return "PRICE SHIFT";
    case kDiscount1Key.code: return "%DISC1";
    case kDiscount2Key.code: return "%DISC2";
    case kPercentDiscountKey.code: return "% DISCOUNT";
    case kRandDiscountKey.code: return "RAND DISCOUNT";
    default: return "";
  }
}
