/*
 * Holds the decisions the item, VOID, REFUND, CORR and discount keys take about an open sale, each
 * worked out from a SaleSoFar and the product without touching the sale itself. Its functions
 * return figures, refusals or the lines a key should write, and the caller applies them.
 * ReadSaleSoFar builds that SaleSoFar by running every line through a non-strict SaleLineReader.
 * TakeGridRow numbers rows as the grid shows them, and AmountRowAt finds a row's amount again.
 */
#include "sale/sale_so_far.h"

#include <algorithm>
#include <cmath>

#include "common/amount_limit.h"
#include "platform/basic/errors.h"
#include "platform/basic/format.h"
#include "platform/basic/number_text.h"
#include "platform/basic/rounding.h"
#include "platform/basic/val.h"
#include "sale/item_figures.h"
#include "sale/mode_markers.h"
#include "sale/sale_line_parts.h"
#include "tabs/tab_kind.h"

using namespace sale_line_parts;

namespace {

constexpr int kMostCounted = 255;  // the sale's void and refund counters are bytes

}  // namespace

// --- Item entry, VOID and REFUND -----------------------------------------------

double HeldUnitsOf(const SaleSoFar& sale, const std::string& code) {
  return sale.held.Of(code);
}

// VOID checks that the units are held before it checks the count, and an open tab lifts only the
// held check. REFUND checks only its count, so with refund_count at 255 any REFUND gets
// kCountFull.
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
  // kNotHeld gives the VOID text whatever `taken_back` is, and kNone gives an empty view.
  if (problem == TakeBackProblem::kNotHeld) return "You cannot VOID an item that has not been sold !!!";
  if (problem == TakeBackProblem::kNone) return {};
  return taken_back == TakenBack::kVoid ? "No more VOIDS can be counted in this sale....finish it first"
                                        : "No more REFUNDS can be counted in this sale....finish it first";
}

// Only a preset item can ask for an override. Price1 always counts as a level, and price2 counts
// only when it is not zero: with price1 10.00 and price2 0, a unit price of 0 asks for an
// override.
bool PriceAsksOverride(const SaleProduct& product, Currency unit_price) {
  const bool price2_is_a_level = product.price2 != Currency{};
  return product.preset_item && unit_price != product.price1 && !(price2_is_a_level && unit_price == product.price2);
}

bool PricedFromProduct(const SaleProduct& product, Currency unit_price) {
  return product.preset_item && !PriceAsksOverride(product, unit_price);
}

// Counts once only a preset scale item priced from its product, so an overridden weighed item
// counts by quantity.
bool CountsOnce(const SaleProduct& product, bool priced_from_product) {
  return product.preset_item && priced_from_product && product.scale_item;
}

ItemFigures FiguresOfItem(Currency sale_vat, std::int16_t item_count, Currency vat_rate, const SaleProduct& product,
                          Currency unit_price, float quantity, bool priced_from_product) {
  ItemFigures figures;
  // Rounds half away from zero to cents (2.995 gives 3.00), and the limit check throws before any
  // count or VAT is worked out.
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
  // Text lines below the item make the reversal one line, so CORR's lines stay above them.
  const bool two_lines = item.unit_price_row && !item.text_lines_below;
  reversal.two_lines = two_lines;
  const std::string& description = two_lines ? item.unit_price_text : item.name;
  // What the item counted: once (a weighed item, whatever its weight) or by
  // its quantity.
  const double counted = item.counted_once ? 1.0 : static_cast<double>(item.quantity);
  reversal.item_count = basic::CInt(item_count - counted);
  reversal.sale_vat = product.VAT ? sale_vat - ContainedVat(item.amount, vat_rate) : sale_vat;
  reversal.lines.push_back(Line("-1", "CORRECTION", 0, {}, clerk, 0));
  // With two lines, the first takes back the quantity under the item's name and carries no amount;
  // the second carries the negative amount under the unit-price text with quantity 0.
  if (two_lines) reversal.lines.push_back(Line(code, item.name, -item.quantity, {}, clerk, product.kp));
  reversal.lines.push_back(Line(code, description, two_lines ? 0.0f : -item.quantity, -item.amount, clerk, product.kp));
  // A VAT running line is written only for a VAT product, while ITEMS is always written.
  if (product.VAT) reversal.lines.push_back(Line("0", "VAT", 0, reversal.sale_vat, clerk, 0));
  reversal.lines.push_back(Line("0", "ITEMS", 0, Currency::FromInt(reversal.item_count), clerk, 0));
  return reversal;
}

// --- Discounts ------------------------------------------------------------

DiscountDecision DecideDiscount(DiscountKind kind, std::optional<Currency> value, std::optional<Currency> row_amount,
                                DiscountedRow row, Currency sale_vat, Currency vat_rate, Currency balance_due) {
  DiscountDecision decision;
  // Refusals come in a fixed order: no amount, a negative line, the value's own refusal, and last,
  // going beyond the amount due.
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
    decision.refusal = kDiscountBeyondDue;
    return decision;
  }
  // Writes two lines: the discount under the figures' code with a negative amount, then the
  // running VAT lowered by the discount's VAT cut, with clerk and printer left at 0.
  decision.lines = {{decision.figures.code, std::string(kDiscountWord) + decision.shown_value, 0,
                     -decision.figures.amount, 0, 0, 0},
                    {"0", "VAT", 0, sale_vat - decision.figures.vat_cut, 0, 0, 0}};
  return decision;
}

// --- Reading lines ----------------------------------------------------------

double LineCodeOf(const SaleRecord& line) { return CodeOf(line); }

bool ShowsAsGridRow(const SaleRecord& line) { return ShowsAsGridRow(line, CodeOf(line)); }
// Running VAT and ITEMS lines and product-number lines take no grid row.
bool ShowsAsGridRow(const SaleRecord& line, double code) {
  return !IsRunningLine(line, code) && !IsProductNumberLine(line, code);
}

bool IsSubtotalLine(const SaleRecord& line) { return IsSubtotalLine(line, CodeOf(line)); }
bool IsSubtotalLine(const SaleRecord& line, double code) {
  return code == 0 && std::string_view(line.description) == "SUBTOTAL";
}

std::optional<int> TakeGridRow(const SaleRecord& line, double code, int& next_row) {
  if (!ShowsAsGridRow(line, code)) return std::nullopt;
  // SUBTOTAL skips one row number first: with next_row 4 it takes row 5 and leaves next_row at 6.
  if (IsSubtotalLine(line, code)) ++next_row;
  return next_row++;
}

const AmountRow* AmountRowAt(const SaleSoFar& sale, int row) {
  // The binary search relies on amount_rows being in ascending row order, as the reader appends
  // them.
  const auto found = std::lower_bound(sale.amount_rows.begin(), sale.amount_rows.end(), row,
                                      [](const AmountRow& shown, int wanted) { return shown.row < wanted; });
  return found != sale.amount_rows.end() && found->row == row ? &*found : nullptr;
}

bool IsAccountSale(const std::vector<SaleRecord>& lines) {
  // An empty sale is never an account sale, and only the first line is looked at.
  return !lines.empty() && CodeOf(lines.front()) == -1 && AccountOfOpeningLine(lines.front().description) != 0;
}

SaleSoFar ReadSaleSoFar(const std::vector<SaleRecord>& lines, const SaleLineRules& rules) {
  // Forced non-strict, so the reader writes no line and refuses none; its answers are dropped, and
  // each line gets the next as lookahead for discount reading.
  SaleLineRules own = rules;
  own.strict = false;
  SaleLineReader reader(std::move(own));
  for (std::size_t n = 0; n < lines.size(); ++n) {
    (void)reader.Read(lines[n], n + 1 < lines.size() ? &lines[n + 1] : nullptr);
  }
  (void)reader.Finish();
  // Finish has settled a quantity line left without its price line and set the running lines
  // before the state is taken.
  return reader.sale();
}
