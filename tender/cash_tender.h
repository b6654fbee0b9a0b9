// The values one press of CASH (or R10..R200) works with.
#pragma once

#include <string>

#include "platform/basic/currency.h"

struct CashTender {
  // The closing words, the shop's labels under FOREIGN_LANGUAGE=YES.
  std::string tender_word;
  std::string total_word;
  std::string change_word;
  std::string vat_word;
  std::string item_count_word;
  int copies = 0;  // NUMBER_OF_RECEIPT_COPIES
  int step = 0;    // media.round_value in cents
  basic::Currency tendered;  // T
  bool exact = false;        // nothing typed: the amount due is tendered
};
