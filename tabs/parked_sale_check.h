// A parked sale comes from a shared folder any PC of the shop can write, so
// its lines are checked as typed input is before a till takes the sale on:
// quantities within what the X key takes, amounts and prices within the
// counter's caps (in whole cents, as a PRICE cell shows them), and a
// balance the totals can hold. A line that takes money back is a void when
// it takes back no more than the sale holds of its product under a VOID
// marker, and otherwise a refund, which needs the REFUND key's right.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/sale_record.h"
#include "platform/basic/currency.h"

struct ParkedSaleVerdict {
  // Empty when every line passes; else what is wrong, naming the line
  // ("line 3: the amount is out of range").
  std::string refusal;
  std::uint8_t void_count = 0;
  basic::Currency void_amount;  // negative, as the void lines show it
  std::uint8_t refund_count = 0;
  basic::Currency refund_amount;  // negative
};

// `cash_word` is the cash tender's word of this till: tender lines lower the
// balance and are no refunds.
ParkedSaleVerdict CheckParkedSaleLines(const std::vector<SaleRecord>& records, const std::string& cash_word);
