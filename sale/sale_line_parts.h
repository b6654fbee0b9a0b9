// What the reading of a sale's lines and the keys' decisions share about a
// line: its code as a number, the kinds of line told by their code, and the
// texts the keys write. Inside sale/ only.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/sale_record.h"
#include "platform/basic/currency.h"
#include "platform/basic/val.h"

namespace sale_line_parts {

using basic::Currency;

inline constexpr std::string_view kDiscountWord = "Discount ";
inline constexpr std::string_view kDiscountBeyondDue = "The discount is more than the amount due";
inline constexpr std::string_view kNoItemToTakeBack = "a CORRECTION without the item it takes back";

inline SaleRecord Line(std::string code, std::string description, float quantity, Currency amount,
                       std::int16_t clerk, std::int16_t printer) {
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
inline double CodeOf(const SaleRecord& line) {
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
inline bool IsProductNumberLine(const SaleRecord& line, double code) {
  return code == -1 && line.description.starts_with("[ ") && line.description.ends_with(" ]");
}

inline bool IsRunningLine(const SaleRecord& line, double code) {
  const std::string_view description = line.description;
  return code == 0 && (description == "VAT" || description == "ITEMS");
}

inline Currency Distance(Currency a, Currency b) { return a > b ? a - b : b - a; }

}  // namespace sale_line_parts
