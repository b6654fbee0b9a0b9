#include "tabs/parked_sale_check.h"

#include <cmath>
#include <map>
#include <optional>

#include "common/amount_limit.h"
#include "platform/basic/errors.h"
#include "platform/basic/rounding.h"
#include "platform/basic/val.h"

namespace {

using basic::Currency;

constexpr int kMostCounted = 255;  // the sale's void and refund counters are bytes

bool IsWholeCents(Currency amount) { return basic::RoundHalfAway(amount, 2) == amount; }

bool IsUnitPriceLine(const SaleRecord& record, double code) {
  return code == 0 && record.description.starts_with("@");
}

// The price "@  12.50" shows, when it is a number.
std::optional<double> UnitPriceOf(const SaleRecord& record) {
  const std::string price = record.description.substr(1);
  if (!basic::IsNumeric(price)) return std::nullopt;
  return basic::Val(price);
}

class LineCheck {
 public:
  explicit LineCheck(const std::string& cash_word) : cash_word_(cash_word) {}

  // Empty when the line passes.
  std::string Check(const SaleRecord& record) {
    const double code = basic::Val(record.code);
    if (!std::isfinite(record.quantity) || std::fabs(record.quantity) > kLargestQuantity) {
      return "the quantity is out of range";
    }
    if (BeyondAmountLimit(record.amount)) return "the amount is out of range";
    // The running VAT keeps four places; every other amount is a PRICE cell's.
    if (record.description != "VAT" && !IsWholeCents(record.amount)) return "the amount is not in whole cents";
    if (code == -1 && (record.description == "VOID" || record.description == "REFUND")) {
      void_marker_ = record.description == "VOID";
      return {};
    }
    std::string problem;
    if (code > 0) {
      problem = CheckItem(record);
    } else if (IsUnitPriceLine(record, code)) {
      problem = CheckUnitPriceLine(record);
    } else {
      problem = CheckOtherLine(record, code);
    }
    if (!problem.empty()) return problem;
    return AddToBalance(record);
  }

  std::string Finish() { return DropPending(); }

  ParkedSaleVerdict verdict;

 private:
  // An item whose amount is to follow on the "@" line under it.
  struct PendingItem {
    std::string code;
    double units = 0;  // negative for one taking money back; 0 for one sold
  };

  // The "@" line never came: an item taking back nothing is still counted.
  std::string DropPending() {
    if (pending_ && pending_->units < 0) return Settle(Currency());
    pending_.reset();
    return {};
  }

  std::string CheckItem(const SaleRecord& record) {
    if (std::string problem = DropPending(); !problem.empty()) return problem;
    const bool negative = record.quantity < 0 || record.amount < Currency();
    // Money taken back is a refund whatever the quantity says; stock taken
    // back and charged for is no line a till writes.
    if (record.quantity < 0 && record.amount > Currency()) return "the quantity and the amount disagree";
    // A quantity other than 1 has its amount on the "@" line under it.
    const bool amount_follows = record.amount == Currency() && std::fabs(record.quantity) != 1.0f;
    if (!negative) {
      Held& held = held_[record.code];
      held.units += record.quantity;
      held.amount += record.amount;
      void_marker_ = false;
      if (amount_follows && record.quantity != 0) pending_ = PendingItem{record.code, 0};
      return {};
    }
    pending_ = PendingItem{record.code, -std::fabs(record.quantity)};
    return amount_follows ? std::string() : Settle(record.amount);
  }

  std::string CheckUnitPriceLine(const SaleRecord& record) {
    const std::optional<double> price = UnitPriceOf(record);
    if (!price || *price < 0 || *price > kLargestAmount.ToDouble()) return "the price is out of range";
    if (!pending_) return record.amount < Currency() ? CountRefund(record.amount) : std::string();
    if (pending_->units == 0 && record.amount >= Currency()) {
      held_[pending_->code].amount += record.amount;
      pending_.reset();
      return {};
    }
    if (record.amount > Currency()) return "the quantity and the amount disagree";
    return Settle(record.amount);
  }

  std::string CheckOtherLine(const SaleRecord& record, double code) {
    if (std::string problem = DropPending(); !problem.empty()) return problem;
    // Discounts have keys and guards of their own; totals and tenders take
    // no money back.
    if (code == -3 || code == -4 || !CountsInBalance(record) || IsTender(record)) return {};
    return record.amount < Currency() ? CountRefund(record.amount) : std::string();
  }

  // A void takes back only what the sale holds of its product, in units and
  // in money; anything else that takes money back is a refund.
  std::string Settle(Currency amount) {
    const PendingItem item = *pending_;
    pending_.reset();
    Held& held = held_[item.code];
    const bool is_void = void_marker_ && basic::CInt(held.units + item.units) >= 0 && held.amount + amount >= Currency();
    void_marker_ = false;
    if (!is_void) return CountRefund(amount);
    held.units += item.units;
    held.amount += amount;
    if (verdict.void_count == kMostCounted) return "more voids than a sale can count";
    ++verdict.void_count;
    verdict.void_amount += amount;
    return {};
  }

  std::string CountRefund(Currency amount) {
    if (verdict.refund_count == kMostCounted) return "more refunds than a sale can count";
    ++verdict.refund_count;
    verdict.refund_amount += amount;
    return {};
  }

  static bool CountsInBalance(const SaleRecord& record) {
    const std::string& d = record.description;
    return d != "VAT" && d != "ITEMS" && d != "SUBTOTAL" && d != "STILL DUE";
  }

  bool IsTender(const SaleRecord& record) const {
    const std::string& d = record.description;
    return d == cash_word_ || d == "CARD" || d == "VOUCHER";
  }

  std::string AddToBalance(const SaleRecord& record) {
    if (!CountsInBalance(record)) return {};
    balance_ = IsTender(record) ? balance_ - record.amount : balance_ + record.amount;
    if (BeyondAmountLimit(balance_)) return "the sale's total is out of range";
    return {};
  }

  struct Held {
    double units = 0;
    Currency amount;
  };

  const std::string& cash_word_;
  std::map<std::string, Held> held_;
  std::optional<PendingItem> pending_;
  bool void_marker_ = false;
  Currency balance_;
};

}  // namespace

ParkedSaleVerdict CheckParkedSaleLines(const std::vector<SaleRecord>& records, const std::string& cash_word) {
  LineCheck check(cash_word);
  try {
    for (std::size_t n = 0; n < records.size(); ++n) {
      if (std::string problem = check.Check(records[n]); !problem.empty()) {
        check.verdict.refusal = "line " + std::to_string(n + 1) + ": " + problem;
        return check.verdict;
      }
    }
    if (std::string problem = check.Finish(); !problem.empty()) {
      check.verdict.refusal = "line " + std::to_string(records.size()) + ": " + problem;
    }
  } catch (const basic::OverflowError&) {
    check.verdict.refusal = "an amount is out of range";
  }
  return check.verdict;
}
