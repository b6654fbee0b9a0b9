#include "sale/sale_so_far.h"

#include "common/amount_limit.h"
#include "platform/basic/errors.h"
#include "platform/basic/val.h"
#include "sale/sale_line_parts.h"

using namespace sale_line_parts;

namespace {

// A discount line's value as its key shows it: "12.5%" or "10.00".
struct ShownDiscount {
  DiscountKind kind = DiscountKind::kRands;
  std::string value;               // without the "%"
  std::optional<Currency> given;   // none when it is past what a key takes
};

std::optional<ShownDiscount> ShownDiscountOf(const SaleRecord& line) {
  ShownDiscount shown;
  shown.value = line.description.starts_with(kDiscountWord) ? line.description.substr(kDiscountWord.size()) : "";
  shown.value.erase(0, shown.value.find_first_not_of(' '));
  const bool percentage = shown.value.ends_with('%');
  if (percentage) shown.value.pop_back();
  if (!basic::IsNumeric(shown.value)) return std::nullopt;
  shown.kind = percentage ? DiscountKind::kPercentage : DiscountKind::kRands;
  try {
    shown.given = percentage ? basic::CCur(basic::Val(shown.value)) : TypedRands(shown.value);
  } catch (const basic::OverflowError&) {
  }
  return shown;
}

// The search for a row the discount key may have given the line on: each row
// considered is given the discount through the key's own decision, and the
// one that writes this very line is chosen (where several do, the one whose
// VAT is nearest the VAT line written after it).
class DiscountSearch {
 public:
  DiscountSearch(const SaleRecord& line, const ShownDiscount& shown, const SaleSoFar& sale, Currency vat_rate,
                 std::optional<Currency> vat_line)
      : line_(line), shown_(shown), sale_(sale), vat_rate_(vat_rate), vat_line_(vat_line), off_(-line.amount) {}

  void SearchRows(const std::set<Currency>& rows, DiscountedRow row) {
    if (rows.empty() || !shown_.given) return;
    if (shown_.kind == DiscountKind::kPercentage) {
      SearchPercentageRows(rows, row);
    } else {
      SearchRandRows(rows, row);
    }
  }

  std::optional<DiscountDecision>& chosen() { return chosen_; }
  bool beyond_due() const { return beyond_due_; }

 private:
  void Consider(Currency row_amount, DiscountedRow row) {
    DiscountDecision decision =
        DecideDiscount(shown_.kind, shown_.given, row_amount, row, sale_.sale_vat, vat_rate_, sale_.balance_due);
    if (decision.refusal == std::optional<std::string_view>(kDiscountBeyondDue) && decision.figures.amount == off_ &&
        decision.figures.code == line_.code) {
      beyond_due_ = true;
    }
    if (decision.refusal || decision.lines.front().description != line_.description ||
        decision.lines.front().amount != line_.amount || decision.lines.front().code != line_.code) {
      return;
    }
    const auto nearer = [this](const DiscountDecision& a, const DiscountDecision& b) {
      return Distance(a.lines.back().amount, *vat_line_) < Distance(b.lines.back().amount, *vat_line_);
    };
    if (!chosen_ || (vat_line_ && nearer(decision, *chosen_))) chosen_ = std::move(decision);
  }

  // A percentage's share rises with the row's amount, so the rows that give
  // the discount stand together from the first whose share reaches it; the
  // figures are the same on each of them (the VAT cut depends on the
  // discount's amount, or on SUBTOTAL on the percentage alone). Each kind of
  // row is looked up, not walked.
  void SearchPercentageRows(const std::set<Currency>& rows, DiscountedRow row) {
    const Currency given = *shown_.given;
    if (!(given > Currency{}) || given > Currency::FromInt(100)) {
      Consider(*rows.rbegin(), row);
      return;
    }
    const double lowest = (off_.ToDouble() - 0.006) * 100 / given.ToDouble();
    auto it = lowest <= 0 ? rows.begin()
              : lowest > kLargestAmount.ToDouble() ? rows.end()
                                                   : rows.lower_bound(basic::CCur(lowest));
    for (; it != rows.end(); ++it) {
      const Currency share = PercentageDiscount(given, {*it, row, sale_.sale_vat, vat_rate_}).amount;
      if (share < off_) continue;
      if (share == off_) Consider(*it, row);
      break;
    }
  }

  // Rands: on a line the figures do not depend on which line; on SUBTOTAL
  // the VAT taken off does, through the row's amount, and falls as the
  // row's amount rises: the rows nearest the VAT line written are walked to.
  void SearchRandRows(const std::set<Currency>& rows, DiscountedRow row) {
    Consider(*rows.rbegin(), row);
    if (row != DiscountedRow::kSubtotal || !vat_line_ || sale_.sale_vat == Currency{}) return;
    // The VAT cut has the sign of the sale's VAT: below zero when refunds
    // outweigh the VAT sold.
    const double cut = (sale_.sale_vat - *vat_line_).ToDouble();
    const double estimate = cut != 0 ? shown_.given->ToDouble() * sale_.sale_vat.ToDouble() / cut : 0;
    if (estimate <= 0) return;
    const auto start = estimate > kLargestAmount.ToDouble() ? rows.end() : rows.lower_bound(basic::CCur(estimate));
    const auto miss = [&](Currency row_amount) {
      return Distance(
          sale_.sale_vat - RandDiscount(*shown_.given, {row_amount, row, sale_.sale_vat, vat_rate_}).vat_cut,
          *vat_line_);
    };
    std::optional<Currency> nearest;
    for (auto it = start; it != rows.end() && (!nearest || miss(*it) <= *nearest); ++it) {
      nearest = miss(*it);
      Consider(*it, row);
    }
    nearest.reset();
    for (auto it = start; it != rows.begin();) {
      --it;
      if (nearest && miss(*it) > *nearest) break;
      nearest = miss(*it);
      Consider(*it, row);
    }
  }

  const SaleRecord& line_;
  const ShownDiscount& shown_;
  const SaleSoFar& sale_;
  Currency vat_rate_;
  std::optional<Currency> vat_line_;
  Currency off_;
  std::optional<DiscountDecision> chosen_;
  bool beyond_due_ = false;
};

}  // namespace

// A discount line is what a discount key gives on a row of the sale so far:
// one of the rows it may be given on yields its amount, code and text, and
// where rows of different kinds do, the VAT line written after it says which.
std::optional<std::string> SaleLineReader::ReadDiscount(const SaleRecord& line, const SaleRecord* next) {
  const bool strict = rules_.strict;
  const std::optional<ShownDiscount> shown = ShownDiscountOf(line);
  if (!shown) {
    if (strict) return "a discount line no discount key writes";
    ReadOtherLine(line);
    return std::nullopt;
  }
  const std::optional<Currency> vat_line =
      next != nullptr && next->description == "VAT" ? std::optional<Currency>(next->amount) : std::nullopt;
  DiscountSearch search(line, *shown, sale_, rules_.vat_rate, vat_line);
  for (const DiscountedRow row : {DiscountedRow::kVatLine, DiscountedRow::kNonVatLine, DiscountedRow::kSubtotal}) {
    search.SearchRows(sale_.discountable[static_cast<int>(row)], row);
  }
  std::optional<DiscountDecision>& chosen = search.chosen();
  if (!chosen) {
    if (strict) {
      return search.beyond_due() ? "the discount takes the amount due below zero"
                                 : "the discount agrees with no line of the sale";
    }
    ReadOtherLine(line);
    return std::nullopt;
  }
  // As the key writes it: no quantity, no clerk, no printer.
  Write(chosen->lines.front());
  sale_.balance_due = sale_.balance_due + line.amount;
  sale_.sale_vat = chosen->lines.back().amount;
  UseDiscountKeys(shown->kind, basic::Val(shown->value));
  sale_.correction = CorrectionTarget::kNoProduct;
  running_ = Running{true, false, 0, 0};
  return std::nullopt;
}

// The keys a discount of `shown` could have come from: the percentage key,
// or the preset discount key whose percentage it is; the rand key.
void SaleLineReader::UseDiscountKeys(DiscountKind kind, double shown) {
  if (kind != DiscountKind::kPercentage) {
    UseKeys({kRandDiscountKey});
    return;
  }
  std::vector<GuardedKey> keys = {kPercentDiscountKey};
  if (shown == rules_.disc1_percentage) keys.push_back(kDiscount1Key);
  if (shown == rules_.disc2_percentage) keys.push_back(kDiscount2Key);
  UseKeys(std::move(keys));
}
