// The arithmetic of a discount on the current row of the sale grid, and the
// refusals of the value it is given: one place for the rules the discount
// keys and AddDiscountLine share.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/basic/currency.h"

// What the discounted row is: the SUBTOTAL row, or a line whose product
// carries VAT or not.
enum class DiscountedRow { kSubtotal, kVatLine, kNonVatLine };

// A percentage of the row, or rands off it.
enum class DiscountKind { kPercentage, kRands };

struct DiscountBasis {
  basic::Currency row_amount;  // what the row's PRICE cell shows, not 0
  DiscountedRow row = DiscountedRow::kNonVatLine;
  basic::Currency sale_vat;    // VAT in the sale so far
  basic::Currency vat_rate;    // in percent
};

struct DiscountFigures {
  basic::Currency amount;      // off the amount due, in cents (halves away from 0)
  basic::Currency percentage;  // of the row's amount
  basic::Currency vat_cut;     // off the sale's VAT
  std::string code;            // "-3" on VAT goods or a subtotal, "-4" otherwise
};

// `percentage` of the row's amount.
DiscountFigures PercentageDiscount(basic::Currency percentage, const DiscountBasis& basis);
// `rands` (already in cents) off the row; its percentage to two places.
DiscountFigures RandDiscount(basic::Currency rands, const DiscountBasis& basis);

// The message refusing a percentage, or nothing when it may be given:
// above 100, or 0 and below.
std::optional<std::string_view> PercentageRefusal(double percentage);

// The rands typed, rounded to cents; nothing when Currency cannot hold them.
std::optional<basic::Currency> TypedRands(std::string_view typed);
// The message refusing rands typed for a line of `line_amount` (nothing: a
// line with no amount), or nothing when they may be given: 0 and below
// after rounding, or more than the line.
std::optional<std::string_view> RandRefusal(std::string_view typed, std::optional<basic::Currency> line_amount);
// The same for rands already in cents (nothing: too large to hold).
std::optional<std::string_view> RandRefusal(std::optional<basic::Currency> rands,
                                            std::optional<basic::Currency> line_amount);
