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
#include "sale/discount_figures.h"
#include "sale/item_figures.h"

namespace {

using basic::Currency;

constexpr int kMostCounted = 255;  // the sale's void and refund counters are bytes
constexpr int kLastGridRow = std::numeric_limits<std::int16_t>::max();
constexpr Currency kCent = Currency::FromRaw(100);
constexpr std::string_view kDiscountWord = "Discount ";

// What refuses the file, thrown from deep inside the reading of a line.
struct Refusal {
  std::string reason;
};

[[noreturn]] void Refuse(std::string reason) { throw Refusal{std::move(reason)}; }

bool IsWholeCents(Currency amount) { return basic::RoundHalfAway(amount, 2) == amount; }

// Totals, information and text lines show no code.
bool ShowsNoCode(const std::string& code) {
  const double value = basic::Val(code);
  return value == 0 || value == -1 || value == -2;
}

RecalledGridRow RowOf(const SaleRecord& record, int row) {
  RecalledGridRow line;
  line.row = row;
  if (!ShowsNoCode(record.code)) line.cells[0] = record.code;
  line.cells[1] = record.description;
  if (record.quantity != 0) line.cells[2] = basic::NumberText(record.quantity);
  if (record.amount != Currency()) line.cells[3] = basic::Format(record.amount, " ###.00");
  return line;
}

class LineReader {
 public:
  LineReader(const ParkedSaleRules& rules, int first_row) : rules_(rules), row_(first_row) {}

  void Read(const SaleRecord& record) {
    CheckValues(record);
    if (IsTenderWord(record.description)) Refuse("a tender line");
    const bool price_line = basic::Val(record.code) == 0 && record.description.starts_with("@");
    if (pending_ && !price_line) Refuse("the item has no price line");
    // The running lines are the till's own, never an item's.
    if (IsRunningLine(record) && record.code != "0") Refuse("a line no key writes");
    if (record.description == "VAT") return CheckVat(record);
    if (record.description == "ITEMS") return;
    const double code = basic::IsNumeric(record.code) ? basic::Val(record.code) : std::nan("");
    const bool item_line = code > 0;
    if (!pending_ && marker_ != Marker::kNone && !item_line) Refuse("a VOID or REFUND line without its item");
    if (correction_ != Correction::kNone && !item_line) Refuse("a CORRECTION without the item it takes back");
    AddRow(record);
    if (record.description == "SUBTOTAL") {
      ReadSubtotal(record);
    } else if (item_line) {
      ReadItemLine(record);
    } else if (code == 0) {
      ReadZeroCodeLine(record, price_line);
    } else if (code == -1) {
      ReadMarkerLine(record);
    } else if (code == -2) {
      if (record.amount != Currency()) Refuse("a text line carries an amount");
    } else if (code == -3 || code == -4) {
      ReadDiscount(record);
    } else {
      Refuse("the code is not a product number");
    }
    lines_.push_back(record);
  }

  void Finish() {
    if (pending_) Refuse("the item has no price line");
    if (marker_ != Marker::kNone) Refuse("a VOID or REFUND line without its item");
    if (correction_ != Correction::kNone) Refuse("a CORRECTION without the item it takes back");
    result.next_grid_row = row_;
    result.balance_due = balance_;
    result.sale_vat = vat_;
    result.sale_item_count = item_count_;
  }

  ParkedSaleReading result;

 private:
  enum class Marker { kNone, kVoid, kRefund };
  enum class Correction { kNone, kFirstLine, kSecondLine };

  // An item whose amount stands on the "@" line under it.
  struct PendingItem {
    std::string code;
    SaleProduct product;
    float quantity = 0;
    double held = 0;  // what the sale held of the product before it
  };
  // The last item, which CORR may take back once.
  struct LastItem {
    std::string code;
    SaleProduct product;
    float quantity = 0;
    Currency amount;
    bool corrected = false;
  };
  // A line a discount may be given on.
  struct DiscountBasisRow {
    Currency amount;
    DiscountedRow row;
  };

  void CheckValues(const SaleRecord& record) const {
    if (basic::HoldsControlCharacter(record.code) || basic::HoldsControlCharacter(record.description)) {
      Refuse("a value holds a control character");
    }
    if (!std::isfinite(record.quantity) || std::fabs(record.quantity) > kLargestQuantity) {
      Refuse("the quantity is out of range");
    }
    if (BeyondAmountLimit(record.amount)) Refuse("the amount is out of range");
    // The running VAT keeps four places; every other amount is a PRICE cell's.
    if (record.description != "VAT" && !IsWholeCents(record.amount)) Refuse("the amount is not in whole cents");
  }

  static bool IsRunningLine(const SaleRecord& record) {
    return record.description == "VAT" || record.description == "ITEMS" || record.description == "SUBTOTAL";
  }

  bool IsTenderWord(const std::string& description) const {
    return std::find(rules_.tender_words.begin(), rules_.tender_words.end(), description) !=
           rules_.tender_words.end();
  }

  void CheckVat(const SaleRecord& record) const {
    const Currency difference = record.amount - vat_;
    if (difference > kCent || difference < -kCent) Refuse("the VAT does not agree with the lines");
  }

  void AddRow(const SaleRecord& record) {
    // SUB TOTAL keeps one empty row above its line.
    if (record.description == "SUBTOTAL") ++row_;
    if (row_ >= kLastGridRow) Refuse("more lines than a sale can hold");
    result.rows.push_back(RowOf(record, row_));
    ++row_;
  }

  void AddToBalance(Currency amount) {
    balance_ = balance_ + amount;
    if (BeyondAmountLimit(balance_)) Refuse("the sale's total is out of range");
  }

  void UseKeys(std::vector<GuardedKey> keys) {
    const auto same = [&keys](const std::vector<GuardedKey>& used) {
      return used.size() == keys.size() &&
             std::equal(used.begin(), used.end(), keys.begin(),
                        [](const GuardedKey& a, const GuardedKey& b) { return a.code == b.code; });
    };
    if (std::none_of(result.keys_used.begin(), result.keys_used.end(), same)) result.keys_used.push_back(keys);
  }

  // SUBTOTAL shows the amount due as it stands and counts nothing.
  void ReadSubtotal(const SaleRecord& record) {
    if (record.amount != balance_) Refuse("the SUBTOTAL does not agree with the lines");
    if (record.amount > Currency()) bases_.push_back({record.amount, DiscountedRow::kSubtotal});
  }

  void ReadZeroCodeLine(const SaleRecord& record, bool price_line) {
    if (price_line) return ReadPriceLine(record);
    if (record.amount != Currency()) Refuse("a line no key writes");
  }

  void ReadMarkerLine(const SaleRecord& record) {
    if (record.amount != Currency()) Refuse("a marker line carries an amount");
    if (record.description == "VOID") marker_ = Marker::kVoid;
    if (record.description == "REFUND") marker_ = Marker::kRefund;
    if (record.description == "CORRECTION") correction_ = Correction::kFirstLine;
  }

  SaleProduct ProductOf(const std::string& code) const {
    const std::optional<double> number = ProductNumberOf(code);
    if (!number) Refuse("the code is not a product number");
    std::optional<SaleProduct> product = rules_.find_product ? rules_.find_product(*number) : std::nullopt;
    if (!product) Refuse("product " + code + " is not on file");
    // The code as the till writes it, so the close posts to this product.
    if (product->NumberText() != code) Refuse("the code is not a product number");
    return *product;
  }

  void ReadItemLine(const SaleRecord& record) {
    if (correction_ != Correction::kNone) return ReadCorrectionLine(record);
    const SaleProduct product = ProductOf(record.code);
    const float quantity = record.quantity;
    const Currency amount = record.amount;
    if (quantity == 0) Refuse("the quantity is out of range");
    // Money taken back is a refund whatever the quantity says; stock taken
    // back and charged for is no line a till writes.
    if (quantity < 0 && amount > Currency()) Refuse("the quantity and the amount disagree");
    const bool takes_back = quantity < 0 || amount < Currency();
    if (marker_ != Marker::kNone && !takes_back) Refuse("a VOID or REFUND line without its item");
    const float signed_quantity = amount < Currency() && quantity > 0 ? -quantity : quantity;
    const double held = HeldUnits(lines_, record.code);
    if (std::fabs(quantity) != 1.0f && amount == Currency()) {
      pending_ = PendingItem{record.code, product, signed_quantity, held};
      return;
    }
    Settle(record.code, product, UnitPriceOnLine(product, signed_quantity, amount), signed_quantity, amount, held);
  }

  // One unit's price of a line that carries its own amount: the amount of
  // one unit, or for a weighed line the price level that gives its amount.
  static Currency UnitPriceOnLine(const SaleProduct& product, float quantity, Currency amount) {
    const float units = std::fabs(quantity);
    const Currency whole = amount < Currency() ? -amount : amount;
    if (units == 1.0f) return whole;
    for (const Currency level : {product.price1, product.price2}) {
      if (basic::RoundHalfAway(level * units, 2) == whole) return level;
    }
    return basic::RoundHalfAway(basic::CCur(whole.ToDouble() / units), 2);
  }

  void ReadPriceLine(const SaleRecord& record) {
    if (!pending_) Refuse("a price line without its item");
    const std::string price = record.description.substr(1);
    if (!basic::IsNumeric(price)) Refuse("the price is out of range");
    const double value = basic::Val(price);
    if (value < 0 || value > kLargestAmount.ToDouble()) Refuse("the price is out of range");
    const Currency unit_price = basic::CCur(value);
    if (!IsWholeCents(unit_price)) Refuse("the price is not in whole cents");
    const PendingItem item = *pending_;
    pending_.reset();
    if (basic::RoundHalfAway(unit_price * item.quantity, 2) != record.amount) {
      Refuse("the amount does not agree with the price");
    }
    Settle(item.code, item.product, unit_price, item.quantity, record.amount, item.held);
  }

  // The item's price check, its figures, and its count as a void or refund.
  void Settle(const std::string& code, const SaleProduct& product, Currency unit_price, float quantity,
              Currency amount, double held) {
    bool priced_from_product = product.preset_item;
    if (product.preset_item && unit_price != product.price1 && unit_price != product.price2) {
      if (const auto refusal = OverridePriceRefusal(unit_price)) Refuse(std::string(*refusal));
      UseKeys({kPriceOverrideKey});
      result.needs_clerk = true;
      priced_from_product = false;
    } else if (!product.preset_item && !(unit_price > Currency())) {
      Refuse("an open price must be above 0");
    }
    if (product.VAT) vat_ = VatAfterItem(vat_, rules_.vat_rate, unit_price, quantity);
    item_count_ = ItemCountAfter(item_count_, quantity, priced_from_product && product.scale_item);
    AddToBalance(amount);
    if (quantity < 0 || amount < Currency()) {
      CountTakenBack(VoidTakesBackOnlyWhatIsHeld(held, quantity), amount);
      last_item_.reset();
    } else {
      last_item_ = LastItem{code, product, quantity, amount};
      if (amount > Currency()) {
        bases_.push_back({amount, product.VAT ? DiscountedRow::kVatLine : DiscountedRow::kNonVatLine});
      }
    }
    marker_ = Marker::kNone;
  }

  // A VOID takes back only what the sale holds of its product; anything
  // else that takes money back is a refund.
  void CountTakenBack(bool held, Currency amount) {
    if (marker_ == Marker::kVoid && held) {
      if (result.void_count == kMostCounted) Refuse("more voids than a sale can count");
      ++result.void_count;
      result.void_amount += amount;
      UseKeys({kVoidKey});
      return;
    }
    if (result.refund_count == kMostCounted) Refuse("more refunds than a sale can count");
    ++result.refund_count;
    result.refund_amount += amount;
    UseKeys({kRefundKey});
    result.needs_clerk = true;
  }

  // CORR's lines: the last item's line(s) with the quantity and the amount
  // reversed, on one line or on two (the quantity, then the amount).
  void ReadCorrectionLine(const SaleRecord& record) {
    if (!last_item_ || last_item_->corrected) Refuse("a CORRECTION without the item it takes back");
    const LastItem& last = *last_item_;
    if (record.code != last.code) Refuse("the CORRECTION does not take back the last item");
    if (correction_ == Correction::kFirstLine && record.quantity == -last.quantity) {
      if (record.amount == Currency()) {
        correction_ = Correction::kSecondLine;
        return;
      }
      if (record.amount == -last.amount) return ApplyCorrection();
    }
    if (correction_ == Correction::kSecondLine && record.quantity == 0 && record.amount == -last.amount) {
      return ApplyCorrection();
    }
    Refuse("the CORRECTION does not take back the last item");
  }

  void ApplyCorrection() {
    LastItem& last = *last_item_;
    AddToBalance(-last.amount);
    if (last.product.VAT) vat_ = vat_ - ContainedVat(last.amount, rules_.vat_rate);
    item_count_ = ItemCountAfter(item_count_, -last.quantity, last.product.scale_item);
    last.corrected = true;
    correction_ = Correction::kNone;
  }

  // A discount line is one a discount key gives on an earlier line of the
  // sale: its figures agree with that line's amount and the VAT in the sale.
  void ReadDiscount(const SaleRecord& record) {
    if (!record.description.starts_with(kDiscountWord)) Refuse("a discount line no discount key writes");
    std::string value = record.description.substr(kDiscountWord.size());
    value.erase(0, value.find_first_not_of(' '));
    const bool percentage = value.ends_with('%');
    if (percentage) value.pop_back();
    if (!basic::IsNumeric(value)) Refuse("a discount line no discount key writes");
    std::vector<GuardedKey> keys;
    std::optional<Currency> rands;
    if (percentage) {
      const double percent = basic::Val(value);
      if (const auto refusal = PercentageRefusal(percent)) Refuse(std::string(*refusal));
      keys.push_back(kPercentDiscountKey);
      if (percent == rules_.disc1_percentage) keys.push_back(kDiscount1Key);
      if (percent == rules_.disc2_percentage) keys.push_back(kDiscount2Key);
    } else {
      rands = TypedRands(value);
      keys.push_back(kRandDiscountKey);
    }
    const std::optional<DiscountFigures> figures = MatchingDiscount(record, value, rands);
    if (!figures) Refuse("the discount agrees with no line of the sale");
    if (balance_ - figures->amount < Currency()) Refuse("the discount takes the amount due below zero");
    AddToBalance(record.amount);
    vat_ = vat_ - figures->vat_cut;
    UseKeys(std::move(keys));
  }

  // The latest line whose discount by `value` gives the line's amount and code.
  std::optional<DiscountFigures> MatchingDiscount(const SaleRecord& record, const std::string& value,
                                                  std::optional<Currency> rands) const {
    for (auto basis = bases_.rbegin(); basis != bases_.rend(); ++basis) {
      const DiscountBasis given{basis->amount, basis->row, vat_, rules_.vat_rate};
      DiscountFigures figures;
      if (rands) {
        if (RandRefusal(value, basis->amount)) continue;
        figures = RandDiscount(*rands, given);
      } else {
        figures = PercentageDiscount(basic::CCur(basic::Val(value)), given);
      }
      if (-figures.amount == record.amount && figures.code == record.code) return figures;
    }
    return std::nullopt;
  }

  const ParkedSaleRules& rules_;
  int row_;
  std::vector<SaleRecord> lines_;  // the lines read so far
  Currency balance_;
  Currency vat_;
  std::int16_t item_count_ = 0;
  Marker marker_ = Marker::kNone;
  Correction correction_ = Correction::kNone;
  std::optional<PendingItem> pending_;
  std::optional<LastItem> last_item_;
  std::vector<DiscountBasisRow> bases_;
};

}  // namespace

ParkedSaleReading ReadParkedSaleLines(const std::vector<SaleRecord>& records, const ParkedSaleRules& rules,
                                      int first_row) {
  LineReader reader(rules, first_row);
  if (records.empty()) {
    reader.Finish();
    return reader.result;
  }
  std::size_t n = 0;
  try {
    for (; n < records.size(); ++n) reader.Read(records[n]);
    n = records.size() - 1;
    reader.Finish();
  } catch (const Refusal& refusal) {
    reader.result.refusal = "line " + std::to_string(n + 1) + ": " + refusal.reason;
  } catch (const basic::OverflowError&) {
    reader.result.refusal = "line " + std::to_string(n + 1) + ": an amount is out of range";
  }
  return reader.result;
}

ParkedSaleFileReading ReadParkedSaleFile(std::string_view content, const ParkedSaleRules& rules, int first_row) {
  ParkedSaleFileReading file;
  const SaleFileContents contents = ParseSaleFile(content);
  file.damaged = content.empty() || !content.ends_with('\n') || contents.records.empty() || !contents.damaged.empty() ||
                 std::any_of(contents.records.begin(), contents.records.end(), IsReceiptNumberLine);
  if (!file.damaged) file.reading = ReadParkedSaleLines(contents.records, rules, first_row);
  return file;
}

std::string_view GuardedKeyName(const GuardedKey& key) {
  switch (key.code) {
    case kRefundKey.code: return "REFUND";
    case kVoidKey.code: return "VOID";
    case kPriceOverrideKey.code: return "PRICE O/R";
    case kDiscount1Key.code: return "%DISC1";
    case kDiscount2Key.code: return "%DISC2";
    case kPercentDiscountKey.code: return "% DISCOUNT";
    case kRandDiscountKey.code: return "RAND DISCOUNT";
    default: return "";
  }
}
