#include "sale/sale_so_far.h"

#include <algorithm>

#include "common/product_number.h"
#include "platform/basic/rounding.h"
#include "platform/basic/utf8.h"
#include "platform/basic/val.h"
#include "sale/mode_markers.h"
#include "sale/sale_line_parts.h"

using namespace sale_line_parts;

namespace {

constexpr Currency kCent = Currency::FromRaw(100);

bool IsWholeCents(Currency amount) { return basic::RoundHalfAway(amount, 2) == amount; }

// The text and preparation keys write "***" & text & "***".
bool IsTextLineAsKeysWriteIt(const std::string& description) {
  return description.size() >= 6 && description.starts_with("***") && description.ends_with("***") &&
         !basic::HoldsDirectionControl(description);
}

// Lines only a tender or a close writes; a sale that can be parked holds none.
bool IsTenderWord(const std::string& description, const std::vector<std::string>& tender_words) {
  return description == "STILL DUE" || description == "TOTAL DUE" || description == "TIP" ||
         std::find(tender_words.begin(), tender_words.end(), description) != tender_words.end();
}

}  // namespace

const std::optional<SaleProduct>& SaleLineReader::Product(const std::string& code) const {
  if (last_product_ && last_product_->first == code) return last_product_->second;
  std::optional<SaleProduct> product;
  // Without a catalogue no code is a product.
  if (!rules_.find_product) {
  } else if (!rules_.strict) {
    product = rules_.find_product(basic::Val(code));
  } else if (const std::optional<double> number = ProductNumberOf(code)) {
    product = rules_.find_product(*number);
    // The code as the till writes it, so the close posts to this product.
    if (product && product->NumberText() != code) product.reset();
  }
  last_product_.emplace(code, std::move(product));
  return last_product_->second;
}

// A line is copied only for a strict reading: the counter's own reading
// writes nothing.
void SaleLineReader::Write(const SaleRecord& line) {
  if (rules_.strict && written_) written_(SaleRecord(line));
}

void SaleLineReader::Write(SaleRecord&& line) {
  if (rules_.strict && written_) written_(std::move(line));
}

void SaleLineReader::WriteRunningLines() {
  if (!running_) return;
  last_item_line_code_.clear();
  if (!rules_.strict) {
    running_.reset();
    return;
  }
  SaleRecord vat;
  vat.code = "0";
  vat.description = "VAT";
  vat.amount = sale_.sale_vat;
  vat.clerk_no = running_->clerk;
  vat.barcode_flag = running_->barcode_flag;
  std::optional<SaleRecord> items;
  if (running_->items) {
    items = vat;
    items->description = "ITEMS";
    items->amount = Currency::FromInt(sale_.sale_item_count);
  }
  if (running_->vat) Write(std::move(vat));
  if (items) Write(std::move(*items));
  running_.reset();
}

std::optional<std::string> SaleLineReader::Read(const SaleRecord& line, const SaleRecord* next) {
  const bool strict = rules_.strict;
  const double code = CodeOf(line);
  if (!reading_again_) {
    if (const std::optional<int> row = TakeGridRow(line, code, sale_.next_row)) {
      line_row_ = *row;
      if (line.amount != Currency{}) sale_.amount_rows.push_back({line_row_, line.amount, std::nullopt});
    }
  }
  reading_again_ = false;
  if (!IsRunningLine(line, code) && !IsProductNumberLine(line, code)) other_level_.reset();
  const bool price_line = code == 0 && line.description.starts_with("@");
  if (quantity_line_ && !price_line) {
    if (strict) return "the item has no price line";
    const SaleRecord item = std::move(*quantity_line_);
    quantity_line_.reset();
    (void)Settle(item, Currency{}, Currency{}, nullptr);
  }
  if (IsRunningLine(line, code)) {
    if (other_level_ && line.description == "VAT") TakeLevelOfVat(line.amount);
    // The running lines written are worked out from the lines, never taken.
    if (!strict) return std::nullopt;
    if (line.code != "0") return "a line no key writes";
    // The item's product-number line stands above its running lines.
    last_item_line_code_.clear();
    if (line.description == "VAT" && Distance(line.amount, sale_.sale_vat) > kCent) {
      return "the VAT does not agree with the lines";
    }
    return std::nullopt;
  }
  // The running VAT keeps four places; every other amount is a PRICE cell's.
  if (strict && !IsWholeCents(line.amount)) return "the amount is not in whole cents";
  // The receipt's product-number line stands under its item, before the
  // item's running lines.
  if (IsProductNumberLine(line, code)) {
    if (!strict) return std::nullopt;
    if (line.amount != Currency{}) return "a marker line carries an amount";
    if (!running_ || line.description != "[ " + last_item_line_code_ + " ]") {
      return "a product-number line without its item";
    }
    Write(ProductNumberRecord(last_item_line_code_));
    return std::nullopt;
  }
  WriteRunningLines();
  if (!reversal_due_.empty()) return ReadCorrectionLine(line);
  const bool item_line = code > 0;
  if (strict && marker_ != TakenBack::kNone && !item_line && !(price_line && quantity_line_)) {
    return "a VOID or REFUND line without its item";
  }
  if (item_line) {
    sale_.last_item_taken_back = marker_ != TakenBack::kNone;
    return ReadItemLine(line);
  }
  if (price_line) return ReadPriceLine(line);
  if (code == -3 || code == -4) return ReadDiscount(line, next);
  if (code == -1) return ReadInformationLine(line);
  if (code == 0) return ReadTotalLine(line);
  if (code == -2) {
    if (strict && line.amount != Currency{}) return "a text line carries an amount";
    if (strict && !IsTextLineAsKeysWriteIt(line.description)) return "a text line no key writes";
    // CORR looks past preparation and text lines to their item.
    if (line.description.starts_with("***")) {
      sale_.last_item.text_lines_below = true;
      Write(Line("-2", line.description, 0, {}, rules_.clerk, kitchen_printer_));
      return std::nullopt;
    }
  } else if (strict) {
    return "the code is not a product number";
  }
  ReadOtherLine(line);
  return std::nullopt;
}

// The lines of code -1 a sale that can be parked holds: the VOID and REFUND
// markers, CORR's line, the pay-out marker.
std::optional<std::string> SaleLineReader::ReadInformationLine(const SaleRecord& line) {
  const bool strict = rules_.strict;
  if (strict && line.amount != Currency{}) return "a marker line carries an amount";
  if (line.description == "VOID" || line.description == "REFUND") {
    if (strict && marker_ != TakenBack::kNone) return "a VOID or REFUND line without its item";
    marker_ = line.description == "VOID" ? TakenBack::kVoid : TakenBack::kRefund;
    SaleRecord marker = Line("-1", line.description, 0, {}, rules_.clerk, 0);
    marker.barcode_flag = line.barcode_flag;
    Write(std::move(marker));
    return std::nullopt;
  }
  if (line.description == "CORRECTION") return ReadCorrection(line);
  if (strict) {
    if (IsAccountSale({line})) return "a tab, table or room sale";
    if (line.description != kPayOutMarker) return "an information line no key writes";
    // PAY OUT starts its own sale: it is refused once a sale is open.
    if (line_row_ != 1) return "a PAY OUT line inside a sale";
    SaleRecord marker = Line("-1", line.description, 0, {}, rules_.clerk, 0);
    ReadOtherLine(marker);
    return std::nullopt;
  }
  ReadOtherLine(line);
  return std::nullopt;
}

// Code 0: SUBTOTAL, and in the till's own file the tender and total lines.
std::optional<std::string> SaleLineReader::ReadTotalLine(const SaleRecord& line) {
  const bool strict = rules_.strict;
  if (IsSubtotalLine(line)) {
    if (strict && (line.code != "0" || line.amount != sale_.balance_due)) {
      return line.code != "0" ? "a line no key writes" : "the SUBTOTAL does not agree with the lines";
    }
    if (line.amount > Currency{}) {
      sale_.discountable[static_cast<int>(DiscountedRow::kSubtotal)].insert(line.amount);
      MarkDiscountable(DiscountedRow::kSubtotal);
    }
    sale_.correction = CorrectionTarget::kNothing;
    Write(Line("0", "SUBTOTAL", 0, line.amount, rules_.clerk, 0));
    return std::nullopt;
  }
  if (strict) return IsTenderWord(line.description, rules_.tender_words) ? "a tender line" : "a line no key writes";
  ReadOtherLine(line);
  return std::nullopt;
}

std::optional<std::string> SaleLineReader::Finish() {
  if (rules_.strict) {
    if (quantity_line_) return "the item has no price line";
    if (marker_ != TakenBack::kNone) return "a VOID or REFUND line without its item";
    if (!reversal_due_.empty()) return std::string(kNoItemToTakeBack);
  } else if (quantity_line_) {
    const SaleRecord item = std::move(*quantity_line_);
    quantity_line_.reset();
    (void)Settle(item, Currency{}, Currency{}, nullptr);
  }
  WriteRunningLines();
  return std::nullopt;
}

// The amount row of the line being read is given a discount on as `row`.
void SaleLineReader::MarkDiscountable(DiscountedRow row) {
  if (!sale_.amount_rows.empty() && sale_.amount_rows.back().row == line_row_) sale_.amount_rows.back().discounted = row;
}

void SaleLineReader::UseKeys(std::vector<GuardedKey> keys) {
  const auto same = [&keys](const std::vector<GuardedKey>& used) {
    return std::equal(used.begin(), used.end(), keys.begin(), keys.end(),
                      [](const GuardedKey& a, const GuardedKey& b) { return a.code == b.code; });
  };
  if (std::none_of(counted_.keys.begin(), counted_.keys.end(), same)) counted_.keys.push_back(std::move(keys));
}

// Totals, tenders and information lines: what they do to the amount due, and
// what CORR finds on them.
void SaleLineReader::ReadOtherLine(const SaleRecord& line) {
  Write(line);
  const std::string& description = line.description;
  if (description == "STILL DUE" || description == "TOTAL DUE" || description == "Balance B/F...") {
    if (description == "Balance B/F...") sale_.balance_due = sale_.balance_due + line.amount;
    sale_.correction = CorrectionTarget::kNothing;
    return;
  }
  if (std::find(rules_.tender_words.begin(), rules_.tender_words.end(), description) != rules_.tender_words.end()) {
    sale_.balance_due = sale_.balance_due - line.amount;
    sale_.tendered = true;
  } else {
    if (description == "TIP") sale_.tendered = true;
    sale_.balance_due = sale_.balance_due + line.amount;
  }
  sale_.correction = line.amount == Currency{} ? CorrectionTarget::kNothing : CorrectionTarget::kNoProduct;
}
