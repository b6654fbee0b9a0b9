#include "sale/sale_so_far.h"

#include "platform/basic/rounding.h"
#include "sale/sale_line_parts.h"

using namespace sale_line_parts;

namespace {

constexpr std::string_view kNotTakenBack = "the CORRECTION does not take back the last item";

bool SameLine(const SaleRecord& a, const SaleRecord& b) {
  return a.code == b.code && a.description == b.description && a.quantity == b.quantity && a.amount == b.amount;
}

}  // namespace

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
  held = UnitsAfter(held, line.quantity);
  sale_.balance_due = sale_.balance_due + line.amount;
  if (!reversal_due_.empty()) return std::nullopt;
  sale_.sale_vat = reversed_.sale_vat;
  sale_.sale_item_count = reversed_.item_count;
  sale_.correction = CorrectionTarget::kNothing;
  running_ = Running{reversed_.vat, true, rules_.strict ? rules_.clerk : line.clerk_no, 0};
  return std::nullopt;
}
