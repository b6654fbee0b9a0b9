// The consolidated bill's figures: the item lines of every visit on an
// account merged into one line per product, and the totals below them.
#pragma once

#include <string>
#include <vector>

#include "common/sale_record.h"
#include "platform/basic/currency.h"
#include "tabs/tab_bill.h"

struct ConsolidatedBillLine {
  double plu = 0;    // the product number
  std::string name;  // the description of its first line, until the product names it
  float quantity = 0;
  basic::Currency amount;
};

struct ConsolidatedBill {
  std::vector<ConsolidatedBillLine> lines;  // in the order their products first appear
  basic::Currency vat;
  basic::Currency new_balance;  // the last NEW BALANCE row; 0 without one
  basic::Currency cash;
  basic::Currency card;
  basic::Currency eft;
  basic::Currency voucher;
  basic::Currency discount;
};

// Reads the account's lines once. An item of quantity 1 or -1 carries its
// amount; any other quantity takes the amount of the unit-price line after
// it, which is not read as a line of its own.
ConsolidatedBill ConsolidateTabLines(const std::vector<SaleRecord>& records, const TabBillWords& words);
