// What each transfer file's lines carry after their key, field by field, and
// the type each value is read as on the receiving till.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/transfer_values.h"

struct TransferField {
  std::string name;
  ReadAs read_as;
};

// Values 3 to 65 of a product line: ProductName to groupb_name.
const std::vector<TransferField>& PluLineFields();
// Values 2 to 22 of a preparation line: prep_name, choice1 to choice20.
const std::vector<TransferField>& PrepLineFields();
// Values 2 to 44 of a clerk line: clerk_name to x2_report.
const std::vector<TransferField>& ClerkLineFields();

// The fields of a product row first added by a product line that are set to
// 0 after the line's values, in this order.
const std::vector<std::string_view>& NewProductZeroFields();
