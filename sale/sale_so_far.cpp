#include "sale/sale_so_far.h"

#include <algorithm>
#include <cmath>

#include "common/amount_limit.h"
#include "common/product_number.h"
#include "platform/basic/errors.h"
#include "platform/basic/format.h"
#include "platform/basic/number_text.h"
#include "platform/basic/rounding.h"
#include "platform/basic/utf8.h"
#include "platform/basic/val.h"
#include "sale/item_figures.h"
#include "sale/mode_markers.h"
#include "tabs/tab_kind.h"

namespace {

using basic::Currency;

constexpr int kMostCounted = 255;  // the sale's void and refund counters are bytes
constexpr Currency kCent = Currency::FromRaw(100);
constexpr std::string_view kDiscountWord = "Discount ";
constexpr std::string_view kNotTakenBack = "the CORRECTION does not take back the last item";
constexpr std::string_view kNoItemToTakeBack = "a CORRECTION without the item it takes back";

SaleRecord Line(std::string code, std::string description, float quantity, Currency amount, std::int16_t clerk,
                std::int16_t printer) {
  SaleRecord line;
  line.code = std::move(code);
  line.description = std::move(description);
  line.quantity = quantity;
  line.amount = amount;
  line.clerk_no = clerk;
  line.printer = printer;
  return line;
}

// Lines are told apart by their code first, as the keys write them: a
// product may be named VAT, SUBTOTAL or CASH.
// A code the keys write is a plain whole number, read here without the
// general number reading: every line asks for its code several times.
double CodeOf(const SaleRecord& line) {
  const std::string_view code = line.code;
  const std::size_t digits_at = code.starts_with('-') ? 1 : 0;
  if (code.size() > digits_at && code.size() - digits_at <= 9 &&
      std::all_of(code.begin() + static_cast<std::ptrdiff_t>(digits_at), code.end(),
                  [](char c) { return c >= '0' && c <= '9'; })) {
    std::int32_t whole = 0;
    for (const char c : code.substr(digits_at)) whole = whole * 10 + (c - '0');
    return digits_at == 1 ? -whole : whole;
  }
  return basic::NumericValue(line.code).value_or(std::nan(""));
}

// `code` is the line's CodeOf, worked out once a line.
bool IsProductNumberLine(const SaleRecord& line, double code) {
  return code == -1 && line.description.starts_with("[ ") && line.description.ends_with(" ]");
}

bool IsRunningLine(const SaleRecord& line, double code) {
  const std::string_view description = line.description;
  return code == 0 && (description == "VAT" || description == "ITEMS");
}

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

// Whether a weight label gives `amount`: the price per unit times a weight
// in whole thousandths of a unit (grams), in whole cents.
bool WeightLabelGives(Currency unit_price, Currency amount) {
  if (!(unit_price > Currency{}) || !(amount > Currency{})) return false;
  const double thousandths = std::floor(amount.ToDouble() * 1000 / unit_price.ToDouble());
  for (double weight = std::max(1.0, thousandths - 1); weight <= thousandths + 2; ++weight) {
    if (basic::RoundHalfAway(unit_price * (weight / 1000), 2) == amount) return true;
  }
  return false;
}

bool SameLine(const SaleRecord& a, const SaleRecord& b) {
  return a.code == b.code && a.description == b.description && a.quantity == b.quantity && a.amount == b.amount;
}

Currency Distance(Currency a, Currency b) { return a > b ? a - b : b - a; }

}  // namespace

// --- Item entry, VOID and REFUND -----------------------------------------------

double HeldUnitsOf(const SaleSoFar& sale, const std::string& code) {
  return sale.held.Of(code);
}

TakeBackProblem TakeBackRefusal(const SaleSoFar& sale, TakenBack taken_back, const std::string& code, float quantity,
                                bool tab_open) {
  if (taken_back == TakenBack::kVoid) {
    if (!VoidTakesBackOnlyWhatIsHeld(HeldUnitsOf(sale, code), quantity) && !tab_open) return TakeBackProblem::kNotHeld;
    if (sale.void_count >= kMostCounted) return TakeBackProblem::kCountFull;
  }
  if (taken_back == TakenBack::kRefund && sale.refund_count >= kMostCounted) return TakeBackProblem::kCountFull;
  return TakeBackProblem::kNone;
}

std::string_view TakeBackMessage(TakeBackProblem problem, TakenBack taken_back) {
  if (problem == TakeBackProblem::kNotHeld) return "You cannot VOID an item that has not been sold !!!";
  if (problem == TakeBackProblem::kNone) return {};
  return taken_back == TakenBack::kVoid ? "No more VOIDS can be counted in this sale....finish it first"
                                        : "No more REFUNDS can be counted in this sale....finish it first";
}

bool PriceAsksOverride(const SaleProduct& product, Currency unit_price) {
  const bool price2_is_a_level = product.price2 != Currency{};
  return product.preset_item && unit_price != product.price1 && !(price2_is_a_level && unit_price == product.price2);
}

bool PricedFromProduct(const SaleProduct& product, Currency unit_price) {
  return product.preset_item && !PriceAsksOverride(product, unit_price);
}

std::string_view OverrideMark(const SaleProduct& product, Currency unit_price) {
  return PriceAsksOverride(product, unit_price) ? kOverrideMark : std::string_view();
}

bool CountsOnce(const SaleProduct& product, bool priced_from_product) {
  return product.preset_item && priced_from_product && product.scale_item;
}

ItemFigures FiguresOfItem(Currency sale_vat, std::int16_t item_count, Currency vat_rate, const SaleProduct& product,
                          Currency unit_price, float quantity, bool priced_from_product) {
  ItemFigures figures;
  figures.amount = basic::RoundHalfAway(unit_price * quantity, 2);
  if (BeyondAmountLimit(figures.amount)) throw basic::OverflowError();
  figures.item_count = ItemCountAfter(item_count, quantity, CountsOnce(product, priced_from_product));
  figures.sale_vat = product.VAT ? VatAfterItem(sale_vat, vat_rate, unit_price, quantity) : sale_vat;
  return figures;
}

// --- CORR -----------------------------------------------------------------

ReversalFigures ReversalOf(const LastItem& item, const SaleProduct& product, Currency sale_vat,
                           std::int16_t item_count, Currency vat_rate, std::int16_t clerk) {
  ReversalFigures reversal;
  const std::string code = basic::NumberText(basic::Val(item.code));
  const bool two_lines = item.unit_price_row && !item.text_lines_below;
  reversal.two_lines = two_lines;
  const std::string& description = two_lines ? item.unit_price_text : item.name;
  // What the item counted: once (a weighed item, whatever its weight) or by
  // its quantity.
  const double counted = item.counted_once ? 1.0 : static_cast<double>(item.quantity);
  reversal.item_count = basic::CInt(item_count - counted);
  reversal.sale_vat = product.VAT ? sale_vat - ContainedVat(item.amount, vat_rate) : sale_vat;
  reversal.lines.push_back(Line("-1", "CORRECTION", 0, {}, clerk, 0));
  if (two_lines) reversal.lines.push_back(Line(code, item.name, -item.quantity, {}, clerk, product.kp));
  reversal.lines.push_back(Line(code, description, two_lines ? 0.0f : -item.quantity, -item.amount, clerk, product.kp));
  if (product.VAT) reversal.lines.push_back(Line("0", "VAT", 0, reversal.sale_vat, clerk, 0));
  reversal.lines.push_back(Line("0", "ITEMS", 0, Currency::FromInt(reversal.item_count), clerk, 0));
  return reversal;
}

// --- Discounts ------------------------------------------------------------

DiscountDecision DecideDiscount(DiscountKind kind, std::optional<Currency> value, std::optional<Currency> row_amount,
                                DiscountedRow row, Currency sale_vat, Currency vat_rate, Currency balance_due) {
  DiscountDecision decision;
  if (!row_amount || *row_amount == Currency{}) {
    decision.refusal = "This line has no amount to discount...";
    return decision;
  }
  // A discount on a void, refund or correction would raise the amount due.
  if (*row_amount < Currency{}) {
    decision.refusal = "A discount cannot be given on a negative line";
    return decision;
  }
  const DiscountBasis basis{*row_amount, row, sale_vat, vat_rate};
  if (kind == DiscountKind::kPercentage) {
    decision.refusal = value ? PercentageRefusal(value->ToDouble()) : "Discount value cannot exceed 100%...";
    if (decision.refusal) return decision;
    decision.figures = PercentageDiscount(*value, basis);
    decision.shown_value = basic::CStr(decision.figures.percentage) + "%";
  } else {
    decision.refusal = RandRefusal(value, row_amount);
    if (decision.refusal) return decision;
    decision.figures = RandDiscount(*value, basis);
    decision.shown_value = basic::Format(decision.figures.amount, "###0.00");
  }
  // A discount never pays the customer.
  if (balance_due - decision.figures.amount < Currency{}) {
    decision.refusal = "The discount is more than the amount due";
    return decision;
  }
  decision.lines = {{decision.figures.code, std::string(kDiscountWord) + decision.shown_value, 0,
                     -decision.figures.amount, 0, 0, 0},
                    {"0", "VAT", 0, sale_vat - decision.figures.vat_cut, 0, 0, 0}};
  return decision;
}

// --- Reading lines ----------------------------------------------------------

double LineCodeOf(const SaleRecord& line) { return CodeOf(line); }

bool ShowsAsGridRow(const SaleRecord& line) { return ShowsAsGridRow(line, CodeOf(line)); }
bool ShowsAsGridRow(const SaleRecord& line, double code) {
  return !IsRunningLine(line, code) && !IsProductNumberLine(line, code);
}

bool IsSubtotalLine(const SaleRecord& line) { return IsSubtotalLine(line, CodeOf(line)); }
bool IsSubtotalLine(const SaleRecord& line, double code) {
  return code == 0 && std::string_view(line.description) == "SUBTOTAL";
}

const AmountRow* AmountRowAt(const SaleSoFar& sale, int row) {
  const auto found = std::lower_bound(sale.amount_rows.begin(), sale.amount_rows.end(), row,
                                      [](const AmountRow& shown, int wanted) { return shown.row < wanted; });
  return found != sale.amount_rows.end() && found->row == row ? &*found : nullptr;
}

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
  if (!reading_again_ && ShowsAsGridRow(line, code)) {
    // SUB TOTAL keeps one empty row above its line.
    if (IsSubtotalLine(line, code)) ++sale_.next_row;
    line_row_ = sale_.next_row++;
    if (line.amount != Currency{}) sale_.amount_rows.push_back({line_row_, line.amount, std::nullopt});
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
  if (item_line) return ReadItemLine(line);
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

// The last item was at the other level when the VAT line written after it is
// nearer that level's VAT. Only a shift is taken from it, never given up: a
// line the guarded key may have made keeps asking its guard.
void SaleLineReader::TakeLevelOfVat(Currency filed_vat) {
  const OtherLevel other = *other_level_;
  other_level_.reset();
  if (Distance(filed_vat, other.sale_vat) >= Distance(filed_vat, sale_.sale_vat)) return;
  sale_.sale_vat = other.sale_vat;
  if (other.shifted) UseKeys({kPriceShiftKey});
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

// An item line: one unit with its amount, or a quantity line whose amount
// stands on the "@" line under it. Money taken back only under the VOID or
// REFUND key's marker, and the other way round.
std::optional<std::string> SaleLineReader::ReadItemLine(const SaleRecord& line) {
  const float quantity = line.quantity;
  const bool taken_back = marker_ != TakenBack::kNone;
  const bool exactly_one = quantity == 1.0f || quantity == -1.0f;
  if (rules_.strict) {
    if (!Product(line.code)) {
      return ProductNumberOf(line.code) && rules_.find_product &&
                     rules_.find_product(*ProductNumberOf(line.code)) == std::nullopt
                 ? "product " + line.code + " is not on file"
                 : "the code is not a product number";
    }
    if (taken_back ? quantity > 0 : quantity < 0) {
      return taken_back ? "a VOID or REFUND line without its item" : "money taken back without its VOID or REFUND line";
    }
    if (exactly_one ? (quantity > 0 ? line.amount < Currency{} : line.amount > Currency{})
                    : line.amount != Currency{}) {
      return "the quantity and the amount disagree";
    }
  }
  if (!exactly_one && line.amount == Currency{}) {
    quantity_line_ = line;
    return std::nullopt;
  }
  const Currency whole = line.amount < Currency{} ? -line.amount : line.amount;
  const float units = std::fabs(quantity);
  const Currency unit_price = exactly_one || units == 0 ? whole : basic::RoundHalfAway(basic::CCur(whole.ToDouble() / units), 2);
  return Settle(line, unit_price, line.amount, nullptr);
}

std::optional<std::string> SaleLineReader::ReadPriceLine(const SaleRecord& line) {
  if (!quantity_line_) {
    if (rules_.strict) return "a price line without its item";
    ReadOtherLine(line);
    return std::nullopt;
  }
  const SaleRecord item = std::move(*quantity_line_);
  quantity_line_.reset();
  const std::string_view price = std::string_view(line.description).substr(1);
  const double value = basic::NumericValue(price).value_or(-1);
  if (value < 0 || value > kLargestAmount.ToDouble()) {
    if (rules_.strict) return "the price is out of range";
    return Settle(item, Currency{}, line.amount, &line);
  }
  const Currency unit_price = basic::CCur(value);
  // "@  " and the price: compared in place, no line made to compare with.
  if (rules_.strict && !(price.starts_with("  ") && price.substr(2) == basic::Format(unit_price, "###.00"))) {
    return "the price is not in whole cents";
  }
  return Settle(item, unit_price, line.amount, &line);
}

// How a fixed-price item's price was made: at a level, or overridden (the
// PRICE O/R key's mark, or a price no level gives). A line at a level keeps
// its "[P2]" mark or its lack as filed: PRICE SHIFT writes the mark, TAKE AWAY
// and the happy hour price at level 2 without it. Level 2 where it differs
// from level 1 is PRICE SHIFT's; an unset price 2 (0.00) is rung by the keys
// but is no price a clerk may sell at unasked, so it asks PRICE O/R's. An
// open-price item keeps the mark its key gave it.
struct SaleLineReader::PriceDecision {
  Currency unit_price;
  bool override = false;
  bool shifted = false;
  std::string_view mark;
  ItemFigures figures;
  std::optional<OtherLevel> other_level;
};

std::optional<SaleLineReader::PriceDecision> SaleLineReader::DecidePrice(const SaleProduct& product,
                                                                         const SaleRecord& item_line,
                                                                         Currency shown_price, Currency amount,
                                                                         float quantity) const {
  const std::string& description = item_line.description;
  const bool marked_override = description.ends_with(kOverrideMark);
  const bool marked_level2 = description.ends_with(kPriceLevel2Mark);
  const std::string_view filed_mark = marked_level2 ? kPriceLevel2Mark : std::string_view();
  const auto at = [&](Currency price, bool priced_from_product) {
    return FiguresOfItem(sale_.sale_vat, sale_.sale_item_count, rules_.vat_rate, product, price, quantity,
                         priced_from_product);
  };
  PriceDecision decision;
  if (!product.preset_item) {
    decision.unit_price = shown_price;
    decision.mark = marked_override ? kOverrideMark : filed_mark;
    decision.figures = at(shown_price, false);
  } else if (!marked_override) {
    // A price shown in cents stands for the level whose figures it gives.
    std::array<Currency, 2> levels = {product.price1, product.price2};
    if (marked_level2) std::swap(levels[0], levels[1]);
    for (const bool amount_must_agree : {true, false}) {
      if (amount_must_agree == false && rules_.strict) break;
      for (std::size_t n = 0; n < levels.size(); ++n) {
        const Currency level = levels[n];
        if (basic::RoundHalfAway(level, 2) != shown_price) continue;
        const ItemFigures figures = at(level, PricedFromProduct(product, level));
        if (amount_must_agree && figures.amount != amount) continue;
        decision.unit_price = level;
        decision.override = PriceAsksOverride(product, level);
        decision.shifted = !decision.override && level == product.price2 && level != product.price1;
        decision.mark = filed_mark;
        decision.figures = figures;
        // Levels a part of a cent apart give one amount and two VATs: the
        // running VAT line the key wrote after the item tells which.
        const Currency other = levels[1 - n];
        if (n == 0 && basic::RoundHalfAway(other, 2) == shown_price) {
          const ItemFigures other_figures = at(other, PricedFromProduct(product, other));
          if (other_figures.amount == figures.amount && other_figures.item_count == figures.item_count &&
              other_figures.sale_vat != figures.sale_vat) {
            decision.other_level = OtherLevel{other_figures.sale_vat,
                                              !PriceAsksOverride(product, other) && other == product.price2};
          }
        }
        return decision;
      }
    }
  }
  if (product.preset_item) {
    // An in-store label's line stands as its scan wrote it, unmarked: a
    // weight label prices its weight at level 1, a price label's price asks
    // PRICE O/R.
    const bool label = item_line.barcode_flag == 1 && !marked_override && std::fabs(quantity) == 1.0f;
    decision.unit_price = shown_price;
    decision.override = !(label && product.weight_embedded && WeightLabelGives(product.price1, shown_price));
    decision.mark = label ? filed_mark : kOverrideMark;
    decision.figures = at(shown_price, false);
  }
  if (rules_.strict && decision.figures.amount != amount) return std::nullopt;
  return decision;
}

// The item's lines as its key writes them: the product's name with the mark
// its price gives, after the quantity on a quantity line; the clerk the
// sale goes on for. The item line's description written (strict alone).
std::string SaleLineReader::WriteItem(const SaleRecord& item_line, const SaleProduct& product, std::string_view mark,
                                      const SaleRecord* price_line) {
  if (!rules_.strict) return {};
  // The filed line's values but its description, clerk and printer.
  SaleRecord item;
  item.code = item_line.code;
  item.bare_code = item_line.bare_code;
  if (price_line != nullptr) {
    item.description = basic::NumberText(std::fabs(item_line.quantity));
    item.description += "   X  ";
  }
  item.description += product.ProductName;
  item.description += mark;
  item.quantity = item_line.quantity;
  item.amount = item_line.amount;
  item.clerk_no = rules_.clerk;
  item.printer = product.kp;
  item.barcode_flag = item_line.barcode_flag;
  std::string description = item.description;
  Write(std::move(item));
  if (price_line != nullptr) {
    SaleRecord price = Line("0", price_line->description, 0, price_line->amount, rules_.clerk, 0);
    price.barcode_flag = item_line.barcode_flag;
    Write(std::move(price));
  }
  return description;
}

// The item's checks and figures, and its count as a void or refund.
std::optional<std::string> SaleLineReader::Settle(const SaleRecord& item_line, Currency unit_price, Currency amount,
                                                  const SaleRecord* price_line) {
  const bool strict = rules_.strict;
  const TakenBack taken_back = marker_;
  marker_ = TakenBack::kNone;
  const float quantity = item_line.quantity;
  const std::optional<SaleProduct>& product = Product(item_line.code);
  bool counted_once = false;
  std::string written_name;
  if (taken_back != TakenBack::kNone) {
    const TakeBackProblem problem = TakeBackRefusal(sale_, taken_back, item_line.code, quantity, false);
    if (strict && problem == TakeBackProblem::kNotHeld) return "a VOID of an item the sale does not hold";
    if (strict && problem == TakeBackProblem::kCountFull) {
      return taken_back == TakenBack::kVoid ? "more voids than a sale can count" : "more refunds than a sale can count";
    }
  }
  if (product) {
    const float signed_quantity = taken_back != TakenBack::kNone && quantity > 0 ? -quantity : quantity;
    const std::optional<PriceDecision> price = DecidePrice(*product, item_line, unit_price, amount, signed_quantity);
    if (!price) return "the amount does not agree with the price";
    if (price->override) {
      if (const auto refusal = OverridePriceRefusal(price->unit_price); strict && refusal) return std::string(*refusal);
      UseKeys({kPriceOverrideKey});
      counted_.needs_clerk = true;
    } else if (strict && !product->preset_item && !(price->unit_price > Currency{})) {
      return "an open price must be above 0";
    }
    if (price->shifted) UseKeys({kPriceShiftKey});
    other_level_ = price->other_level;
    counted_once = CountsOnce(*product, product->preset_item && !price->override);
    sale_.sale_vat = price->figures.sale_vat;
    sale_.sale_item_count = price->figures.item_count;
    written_name = WriteItem(item_line, *product, price->mark, price_line);
    kitchen_printer_ = product->kp;
  } else {
    if (strict) return "the code is not a product number";
    sale_.sale_item_count = ItemCountAfter(sale_.sale_item_count, quantity, false);
  }
  double& held = sale_.held[item_line.code];
  held = basic::CInt(held + item_line.quantity);
  sale_.balance_due = sale_.balance_due + amount;
  if (taken_back == TakenBack::kVoid) {
    sale_.void_count = static_cast<std::uint8_t>(sale_.void_count + 1);
    sale_.void_amount += amount;
    UseKeys({kVoidKey});
  } else if (taken_back == TakenBack::kRefund) {
    sale_.refund_count = static_cast<std::uint8_t>(sale_.refund_count + 1);
    sale_.refund_amount += amount;
    UseKeys({kRefundKey});
    counted_.needs_clerk = true;
  }
  // CORR refuses a void or refund line; an item it takes back once.
  if (taken_back != TakenBack::kNone) {
    sale_.correction = CorrectionTarget::kNothing;
  } else {
    sale_.correction = CorrectionTarget::kItem;
    filed_item_name_ = item_line.description;
    // As SALE.NEW will hold it, so CORR at the counter copies it.
    sale_.last_item = LastItem{item_line.code, strict ? std::move(written_name) : item_line.description,
                               quantity, price_line != nullptr,
                               price_line != nullptr ? price_line->description : std::string(), false, amount,
                               counted_once};
    const bool vat = product && product->VAT;
    if (amount > Currency{}) {
      sale_.discountable[static_cast<int>(vat ? DiscountedRow::kVatLine : DiscountedRow::kNonVatLine)].insert(amount);
      MarkDiscountable(vat ? DiscountedRow::kVatLine : DiscountedRow::kNonVatLine);
    }
  }
  last_item_line_code_ = item_line.code;
  running_ = Running{true, true, strict ? rules_.clerk : item_line.clerk_no, item_line.barcode_flag};
  return std::nullopt;
}

// CORR's line: it takes the last item back, with the lines ReversalOf gives.
std::optional<std::string> SaleLineReader::ReadCorrection(const SaleRecord& line) {
  std::optional<SaleProduct> product;
  if (sale_.correction == CorrectionTarget::kItem) product = Product(sale_.last_item.code);
  if (!product) {
    if (rules_.strict) return std::string(kNoItemToTakeBack);
    return std::nullopt;
  }
  const std::int16_t clerk = rules_.strict ? rules_.clerk : line.clerk_no;
  const ReversalFigures reversal =
      ReversalOf(sale_.last_item, *product, sale_.sale_vat, sale_.sale_item_count, rules_.vat_rate, clerk);
  // The item's reversed line(s), between the CORRECTION and the running
  // lines: as the file names the item, and as the key writes them.
  const auto reversed = [&product](const ReversalFigures& figures) {
    return std::vector<SaleRecord>(figures.lines.begin() + 1, figures.lines.end() - (product->VAT ? 2 : 1));
  };
  reversal_written_ = reversed(reversal);
  if (filed_item_name_ == sale_.last_item.name) {
    reversal_due_ = reversal_written_;
  } else {
    LastItem filed = sale_.last_item;
    filed.name = filed_item_name_;
    reversal_due_ = reversed(ReversalOf(filed, *product, sale_.sale_vat, sale_.sale_item_count, rules_.vat_rate, clerk));
  }
  // Nothing else is read before the reversed lines: the figures stand.
  reversed_ = Reversed{reversal.sale_vat, reversal.item_count, product->VAT};
  Write(reversal.lines.front());
  return std::nullopt;
}

// CORR's lines after its CORRECTION line: those ReversalOf gives for the last
// item, one by one.
std::optional<std::string> SaleLineReader::ReadCorrectionLine(const SaleRecord& line) {
  if (!SameLine(line, reversal_due_.front())) {
    if (rules_.strict) return std::string(kNotTakenBack);
    // The till's own file goes on as written.
    reversal_due_.clear();
    reversal_written_.clear();
    reading_again_ = true;
    return Read(line, nullptr);
  }
  reversal_due_.erase(reversal_due_.begin());
  Write(reversal_written_.front());
  reversal_written_.erase(reversal_written_.begin());
  double& held = sale_.held[line.code];
  held = basic::CInt(held + line.quantity);
  sale_.balance_due = sale_.balance_due + line.amount;
  if (!reversal_due_.empty()) return std::nullopt;
  sale_.sale_vat = reversed_.sale_vat;
  sale_.sale_item_count = reversed_.item_count;
  sale_.correction = CorrectionTarget::kNothing;
  running_ = Running{reversed_.vat, true, rules_.strict ? rules_.clerk : line.clerk_no, 0};
  return std::nullopt;
}

// A discount line is what a discount key gives on a row of the sale so far:
// one of the rows it may be given on yields its amount, code and text, and
// where rows of different kinds do, the VAT line written after it says which.
std::optional<std::string> SaleLineReader::ReadDiscount(const SaleRecord& line, const SaleRecord* next) {
  const bool strict = rules_.strict;
  std::string value = line.description.starts_with(kDiscountWord) ? line.description.substr(kDiscountWord.size()) : "";
  value.erase(0, value.find_first_not_of(' '));
  const bool percentage = value.ends_with('%');
  if (percentage) value.pop_back();
  if (!basic::IsNumeric(value)) {
    if (strict) return "a discount line no discount key writes";
    ReadOtherLine(line);
    return std::nullopt;
  }
  const DiscountKind kind = percentage ? DiscountKind::kPercentage : DiscountKind::kRands;
  std::optional<Currency> given;
  try {
    given = percentage ? basic::CCur(basic::Val(value)) : TypedRands(value);
  } catch (const basic::OverflowError&) {
  }
  const std::optional<Currency> vat_line =
      next != nullptr && next->description == "VAT" ? std::optional<Currency>(next->amount) : std::nullopt;
  const Currency off = -line.amount;

  std::optional<DiscountDecision> chosen;
  bool beyond_due = false;
  const auto consider = [&](Currency row_amount, DiscountedRow row) {
    DiscountDecision decision =
        DecideDiscount(kind, given, row_amount, row, sale_.sale_vat, rules_.vat_rate, sale_.balance_due);
    if (decision.refusal == std::optional<std::string_view>("The discount is more than the amount due") &&
        decision.figures.amount == off && decision.figures.code == line.code) {
      beyond_due = true;
    }
    if (decision.refusal || decision.lines.front().description != line.description ||
        decision.lines.front().amount != line.amount || decision.lines.front().code != line.code) {
      return;
    }
    const auto nearer = [&](const DiscountDecision& a, const DiscountDecision& b) {
      return Distance(a.lines.back().amount, *vat_line) < Distance(b.lines.back().amount, *vat_line);
    };
    if (!chosen || (vat_line && nearer(decision, *chosen))) chosen = std::move(decision);
  };
  // A percentage's share rises with the row's amount, so the rows that give
  // the discount stand together from the first whose share reaches it; the
  // figures are the same on each of them (the VAT cut depends on the
  // discount's amount, or on SUBTOTAL on the percentage alone). Each kind of
  // row is looked up, not walked.
  for (const DiscountedRow row : {DiscountedRow::kVatLine, DiscountedRow::kNonVatLine, DiscountedRow::kSubtotal}) {
    const std::set<Currency>& rows = sale_.discountable[static_cast<int>(row)];
    if (rows.empty() || !given) continue;
    if (kind == DiscountKind::kPercentage) {
      if (!(*given > Currency{}) || *given > Currency::FromInt(100)) {
        consider(*rows.rbegin(), row);
        continue;
      }
      const double lowest = (off.ToDouble() - 0.006) * 100 / given->ToDouble();
      auto it = lowest <= 0 ? rows.begin()
                : lowest > kLargestAmount.ToDouble() ? rows.end()
                                                     : rows.lower_bound(basic::CCur(lowest));
      for (; it != rows.end(); ++it) {
        const Currency share = PercentageDiscount(*given, {*it, row, sale_.sale_vat, rules_.vat_rate}).amount;
        if (share < off) continue;
        if (share == off) consider(*it, row);
        break;
      }
      continue;
    }
    // Rands: on a line the figures do not depend on which line; on SUBTOTAL
    // the VAT taken off does, through the row's amount, and falls as the
    // row's amount rises: the rows nearest the VAT line written are walked to.
    consider(*rows.rbegin(), row);
    if (row == DiscountedRow::kSubtotal && vat_line && sale_.sale_vat != Currency{}) {
      // The VAT cut has the sign of the sale's VAT: below zero when refunds
      // outweigh the VAT sold.
      const double cut = (sale_.sale_vat - *vat_line).ToDouble();
      const double estimate = cut != 0 ? given->ToDouble() * sale_.sale_vat.ToDouble() / cut : 0;
      if (estimate > 0) {
        const auto start = estimate > kLargestAmount.ToDouble() ? rows.end() : rows.lower_bound(basic::CCur(estimate));
        const auto miss = [&](Currency row_amount) {
          return Distance(sale_.sale_vat - RandDiscount(*given, {row_amount, row, sale_.sale_vat, rules_.vat_rate}).vat_cut,
                          *vat_line);
        };
        std::optional<Currency> nearest;
        for (auto it = start; it != rows.end() && (!nearest || miss(*it) <= *nearest); ++it) {
          nearest = miss(*it);
          consider(*it, row);
        }
        nearest.reset();
        for (auto it = start; it != rows.begin();) {
          --it;
          if (nearest && miss(*it) > *nearest) break;
          nearest = miss(*it);
          consider(*it, row);
        }
      }
    }
  }
  if (!chosen) {
    if (strict) return beyond_due ? "the discount takes the amount due below zero" : "the discount agrees with no line of the sale";
    ReadOtherLine(line);
    return std::nullopt;
  }
  // As the key writes it: no quantity, no clerk, no printer.
  Write(chosen->lines.front());
  sale_.balance_due = sale_.balance_due + line.amount;
  sale_.sale_vat = chosen->lines.back().amount;
  if (kind == DiscountKind::kPercentage) {
    std::vector<GuardedKey> keys = {kPercentDiscountKey};
    const double shown = basic::Val(value);
    if (shown == rules_.disc1_percentage) keys.push_back(kDiscount1Key);
    if (shown == rules_.disc2_percentage) keys.push_back(kDiscount2Key);
    UseKeys(std::move(keys));
  } else {
    UseKeys({kRandDiscountKey});
  }
  sale_.correction = CorrectionTarget::kNoProduct;
  running_ = Running{true, false, 0, 0};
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

bool IsAccountSale(const std::vector<SaleRecord>& lines) {
  return !lines.empty() && CodeOf(lines.front()) == -1 && AccountOfOpeningLine(lines.front().description) != 0;
}

SaleSoFar ReadSaleSoFar(const std::vector<SaleRecord>& lines, const SaleLineRules& rules) {
  SaleLineRules own = rules;
  own.strict = false;
  SaleLineReader reader(std::move(own));
  for (std::size_t n = 0; n < lines.size(); ++n) {
    (void)reader.Read(lines[n], n + 1 < lines.size() ? &lines[n + 1] : nullptr);
  }
  (void)reader.Finish();
  return reader.sale();
}
