#include "sale/sale_so_far.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/amount_limit.h"
#include "common/product_number.h"
#include "platform/basic/format.h"
#include "platform/basic/number_text.h"
#include "platform/basic/rounding.h"
#include "platform/basic/val.h"
#include "sale/item_figures.h"
#include "sale/mode_markers.h"
#include "sale/sale_line_parts.h"

using namespace sale_line_parts;

namespace {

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

}  // namespace

// The last item was at the other level when the VAT line written after it is
// nearer that level's VAT. Only a shift is taken from it, never given up: a
// line the guarded key may have made keeps asking its guard.
void SaleLineReader::TakeLevelOfVat(Currency filed_vat) {
  const OtherLevel other = *other_level_;
  other_level_.reset();
  if (Distance(filed_vat, other.sale_vat) >= Distance(filed_vat, sale_.sale_vat)) return;
  sale_.sale_vat = other.sale_vat;
  if (other.shifted) UseKeys({kPriceShiftKey});
  if (other.take_away) sale_.take_away_level = *other.take_away;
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

// How an item's price was made, as the marks are the keys': "[O/R]" is
// PRICE O/R's on any item (an open-price one keeps its typed price), and a
// fixed price no level gives is PRICE O/R's too, marked so. "[P2]" is the
// price shift's and stands only at price 2 (or on an in-store label, which
// keeps its own price). Unmarked at price 2, where it differs from price 1,
// is TAKE AWAY's where TAKE AWAY gives level 2, else PRICE SHIFT's. An
// unset price 2 (0.00) is rung by the keys but is no price a clerk may sell
// at unasked, so it asks PRICE O/R's.
struct SaleLineReader::PriceDecision {
  Currency unit_price;
  bool override = false;  // PRICE O/R's: its limits, right and guard
  bool shifted = false;   // PRICE SHIFT's guard
  // The level an unmarked line at a level tells the sale is held at: true
  // for TAKE AWAY's price 2, false for price 1; nothing where it tells none.
  std::optional<bool> take_away;
  bool mark_refused = false;  // a mark no key writes on such a line
  std::string_view mark;
  ItemFigures figures;
  std::optional<OtherLevel> other_level;
};

// A line at `level` of the product: whose key's it is.
void SaleLineReader::JudgeLevel(const SaleProduct& product, Currency level, bool marked_level2,
                                PriceDecision& decision) const {
  decision.override = PriceAsksOverride(product, level);
  const bool levels_differ = product.price1 != product.price2;
  const bool at_price2 = !decision.override && levels_differ && level == product.price2;
  const bool take_away = at_price2 && !marked_level2 && rules_.take_away_price2;
  decision.shifted = at_price2 && !take_away;
  if (!decision.override && levels_differ && !marked_level2) decision.take_away = take_away;
}

std::optional<SaleLineReader::PriceDecision> SaleLineReader::DecidePrice(const SaleProduct& product,
                                                                         const SaleRecord& item_line,
                                                                         Currency shown_price, Currency amount,
                                                                         float quantity) const {
  const std::string& description = item_line.description;
  const bool marked_override = MarkedOverride(description);
  const bool marked_level2 = MarkedLevel2(description);
  const std::string_view filed_mark = marked_level2 ? kPriceLevel2Mark : std::string_view();
  const auto at = [&](Currency price, bool priced_from_product) {
    return FiguresOfItem(sale_.sale_vat, sale_.sale_item_count, rules_.vat_rate, product, price, quantity,
                         priced_from_product);
  };
  PriceDecision decision;
  if (!product.preset_item) {
    decision.unit_price = shown_price;
    decision.override = marked_override;
    decision.mark = marked_override ? kOverrideMark : filed_mark;
    decision.figures = at(shown_price, false);
  } else if (!marked_override) {
    // A price shown in cents stands for the level whose figures it gives.
    std::array<Currency, 2> levels = {product.price1, product.price2};
    if (marked_level2) std::swap(levels[0], levels[1]);
    // The shift's mark stands at price 2 alone.
    const bool label_scanned = item_line.barcode_flag == 1;
    const std::size_t levels_marked = rules_.strict && marked_level2 && !label_scanned ? 1 : levels.size();
    for (const bool amount_must_agree : {true, false}) {
      if (amount_must_agree == false && rules_.strict) break;
      for (std::size_t n = 0; n < levels_marked; ++n) {
        const Currency level = levels[n];
        if (basic::RoundHalfAway(level, 2) != shown_price) continue;
        const ItemFigures figures = at(level, PricedFromProduct(product, level));
        if (amount_must_agree && figures.amount != amount) continue;
        decision.unit_price = level;
        JudgeLevel(product, level, marked_level2, decision);
        decision.mark = filed_mark;
        decision.figures = figures;
        // Levels a part of a cent apart give one amount and two VATs: the
        // running VAT line the key wrote after the item tells which.
        const Currency other = levels[1 - n];
        if (n == 0 && basic::RoundHalfAway(other, 2) == shown_price) {
          const ItemFigures other_figures = at(other, PricedFromProduct(product, other));
          if (other_figures.amount == figures.amount && other_figures.item_count == figures.item_count &&
              other_figures.sale_vat != figures.sale_vat) {
            PriceDecision at_other;
            JudgeLevel(product, other, marked_level2, at_other);
            decision.other_level = OtherLevel{other_figures.sale_vat, at_other.shifted, at_other.take_away};
          }
        }
        return decision;
      }
    }
  }
  if (product.preset_item) {
    // An in-store label's line stands as its scan wrote it, unmarked or
    // under the shift's mark: a weight label prices its weight at level 1,
    // a price label's price asks PRICE O/R.
    const bool label = item_line.barcode_flag == 1 && !marked_override && std::fabs(quantity) == 1.0f;
    if (rules_.strict && marked_level2 && !label) {
      decision.mark_refused = true;
      return decision;
    }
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
    if (price->mark_refused) return "a [P2] line not at price 2";
    if (strict && !product->preset_item && !(price->unit_price > Currency{})) return "an open price must be above 0";
    if (price->override) {
      if (const auto refusal = OverridePriceRefusal(price->unit_price); strict && refusal) return std::string(*refusal);
      UseKeys({kPriceOverrideKey});
      counted_.needs_clerk = true;
    }
    if (price->shifted) UseKeys({kPriceShiftKey});
    if (price->take_away) sale_.take_away_level = *price->take_away;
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
  held = UnitsAfter(held, item_line.quantity);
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
