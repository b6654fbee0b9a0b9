/*
 * Builds, once each, the field lists that tell TableLines which column each value after a line's
 * key fills and how that value is read. Product fields pair the names from PluTransferFields with
 * types from a table of runs of one type. Preparation fields are one name followed by twenty
 * numbered choices. Clerk fields take every name after the key from ClerkTransferFields, all read
 * as text except clerk_total, which is read as currency. Each list is a function-local static
 * built on its first use.
 */
#include "exchange/transfer_layouts.h"

#include <string>
#include <utility>

#include "exchange/clerk_transfer_line.h"
#include "exchange/plu_transfer_line.h"

namespace {

// Types of values 3 to 65 of a product line, as runs of one type.
const std::vector<std::pair<ReadAs, int>> kPluReadAsRuns = {
    {ReadAs::kText, 2},     {ReadAs::kCurrency, 3}, {ReadAs::kLong, 1},    {ReadAs::kText, 3},
    {ReadAs::kProductNumberOrNone, 1}, {ReadAs::kSingle, 1}, {ReadAs::kText, 1}, {ReadAs::kInteger, 2},
    {ReadAs::kText, 2},     {ReadAs::kProductNumberOrNone, 6}, {ReadAs::kSingle, 6}, {ReadAs::kText, 5},
    {ReadAs::kInteger, 5},  {ReadAs::kText, 1},     {ReadAs::kInteger, 2}, {ReadAs::kText, 4},
    {ReadAs::kCurrency, 1}, {ReadAs::kText, 3},     {ReadAs::kByte, 5},    {ReadAs::kDouble, 2},
    {ReadAs::kText, 1},     {ReadAs::kYesNo, 3},    {ReadAs::kCurrency, 2}, {ReadAs::kText, 1},
};

// For example, prefix "choice" with count 20 adds choice1 to choice20, all read as text.
void AddNumbered(std::vector<TransferField>& fields, const std::string& prefix, int count) {
  for (int n = 1; n <= count; ++n) fields.push_back({prefix + std::to_string(n), ReadAs::kText});
}

std::vector<TransferField> BuildPluLineFields() {
  std::vector<TransferField> fields;
  const std::vector<std::string_view>& names = PluTransferFields();
  // The runs add up to 63 fields, values 3 to 65 of a line. names.at throws if PluTransferFields
  // holds fewer than 64 names.
  std::size_t next = 1;  // past PRODUCTID, the line's key
  for (const auto& [type, count] : kPluReadAsRuns) {
    // Names are consumed in order, so every run must match the column order of PluTransferFields.
    for (int n = 0; n < count; ++n) fields.push_back({std::string(names.at(next++)), type});
  }
  return fields;
}

}  // namespace

const std::vector<TransferField>& PluLineFields() {
  static const std::vector<TransferField> fields = BuildPluLineFields();
  return fields;
}

const std::vector<TransferField>& PrepLineFields() {
  // One name plus 20 choices gives 21 fields; with the key that makes the 22 values of
  // kPrepTransferValues.
  static const std::vector<TransferField> fields = [] {
    std::vector<TransferField> list = {{"prep_name", ReadAs::kText}};
    AddNumbered(list, "choice", 20);
    return list;
  }();
  return fields;
}

const std::vector<TransferField>& ClerkLineFields() {
  static const std::vector<TransferField> fields = [] {
    std::vector<TransferField> list;
    const std::vector<std::string_view>& names = ClerkTransferFields();
    // Index 0 is skipped because the key is not one of the line's fields.
    for (std::size_t i = 1; i < names.size(); ++i) {  // past clerknum, the line's key
      list.push_back({std::string(names[i]), names[i] == "clerk_total" ? ReadAs::kCurrency : ReadAs::kText});
    }
    return list;
  }();
  return fields;
}

const std::vector<std::string_view>& NewProductZeroFields() {
  // Only names are listed here; the caller gives these fields the value 0.
  static const std::vector<std::string_view> fields = {
      "price_or",       "z2sales_or", "z2qtyP1",    "z2qtyP2",       "z2qty_or",      "price_or_qty", "qty_sold_p3",
      "sales_today_p3", "z2sales_p3", "price3",     "subsidy_price", "subsidy_percent", "free_per_day"};
  return fields;
}
