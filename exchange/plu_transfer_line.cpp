/*
 * Builds the PLU.TXT line for one product: the change code, then each field of PluTransferFields
 * in order, read from the record set's current row. String values go through TransferText and
 * every other kind through NumberText, and TransferLine joins them.
 */
#include "exchange/plu_transfer_line.h"

#include "exchange/transfer_staging.h"
#include "platform/basic/number_text.h"

const std::vector<std::string_view>& PluTransferFields() {
  // Built once. The order is the line's order, so inserting or moving a name shifts every later
  // value for the tills that read the file.
  static const std::vector<std::string_view> fields = {
      "PRODUCTID",       "ProductName",    "group",          "cost",          "price1",
      "price2",          "supplier_id",    "reorder_level",  "Button_color",  "stock_item",
      "main_stk_item",   "amt_to_deduct",  "preset_item",    "kp",            "group_number",
      "VAT",             "link_plu_active", "combo_plu1",    "combo_plu2",    "combo_plu3",
      "combo_plu4",      "combo_plu5",     "combo_plu6",     "combo1_minus",  "combo2_minus",
      "combo3_minus",    "combo4_minus",   "combo5_minus",   "combo6_minus",  "rep_descp1",
      "rep_descp2",      "rep_descp3",     "rep_descp4",     "rep_descp5",    "unit1",
      "unit2",           "unit3",          "unit4",          "unit5",         "report_breakdown",
      "ratio1",          "ratio2",         "photo",          "price_embedded", "weight_embedded",
      "units_embedded",  "groupb_num",     "scale_item",     "prod_item",     "prep_group",
      "prep1",           "prep2",          "prep3",          "prep4",         "prep5",
      "reorder_min",     "reorder_max",    "serial_num",     "negative_plu",  "subsidised_plu",
      "subsidised_percent", "subsidy_price", "subsidy_percent", "groupb_name"};
  return fields;
}

std::string PluTransferLine(int change_code, const db::Recordset& product) {
  std::vector<std::string> values;
  // One slot more than the fields, for the change code that comes first.
  values.reserve(PluTransferFields().size() + 1);
  values.push_back(std::to_string(change_code));
  for (std::string_view field : PluTransferFields()) {
    const basic::Variant value = product.Field(field);
    // Only String values count as text. Null, numbers and Yes/No all go through NumberText.
    values.push_back(value.kind() == basic::Variant::Kind::String ? TransferText(value.AsString())
                                                                 : basic::NumberText(value));
  }
  return TransferLine(values);
}
