/*
 * Turns one line of the foreign product file into a LegacyPluRecord and writes it into the
 * Products record set. ReadLegacyPluRecord checks every value against the type the chosen importer
 * reads it as, then takes the product number, name, group, flags and amounts from fixed positions.
 * WriteLegacyProduct finds the row by PRODUCTID or adds one, maps the record onto fields and saves
 * it. The two importers differ in which values read as bytes, in how a zero cost is stored and in
 * which flag marks a scale item.
 */
#include "exchange/legacy_plu_record.h"

#include <algorithm>
#include <utility>

#include "exchange/transfer_reader.h"
#include "exchange/transfer_values.h"

namespace {

// The type of each of the 55 values as the till reads it, as runs of one type.
const std::vector<std::pair<ReadAs, int>> kTillReadAsRuns = {
    {ReadAs::kByte, 2},     {ReadAs::kInteger, 1}, {ReadAs::kDouble, 2},  {ReadAs::kText, 2},
    {ReadAs::kByte, 4},     {ReadAs::kText, 3},    {ReadAs::kCurrency, 4}, {ReadAs::kInteger, 1},
    {ReadAs::kText, 1},     {ReadAs::kInteger, 2}, {ReadAs::kText, 8},    {ReadAs::kInteger, 2},
    {ReadAs::kText, 1},     {ReadAs::kInteger, 1}, {ReadAs::kText, 10},   {ReadAs::kInteger, 4},
    {ReadAs::kText, 7},
};

// Values (from 1) that the utilities read as bytes where the till reads integers.
constexpr int kUtilitiesByteValues[] = {34, 45, 46, 47};

// Expands the runs into one type per value. The runs add up to 55 entries, so index i holds the
// type of value i+1. For the utilities, values 34, 45, 46 and 47 (indexes 33, 44, 45 and 46),
// which the till reads as integers, become kByte.
std::vector<ReadAs> ReadAsOf(LegacyImporter importer) {
  std::vector<ReadAs> types;
  for (const auto& [type, count] : kTillReadAsRuns) types.insert(types.end(), count, type);
  if (importer == LegacyImporter::kUtilities) {
    for (int value : kUtilitiesByteValues) types[value - 1] = ReadAs::kByte;
  }
  return types;
}

// A flag of a flag string: its character at `place` (from 1) is a capital Y.
bool FlagSet(const std::string& flags, std::size_t place) { return flags.size() >= place && flags[place - 1] == 'Y'; }

// Yes/No fields are written as the texts True and False.
const char* YesNoText(bool value) { return value ? "True" : "False"; }

// Writes 0 only into a Null field, so an existing product keeps its value and a new row gets 0.
void SetZeroWhereNull(db::Recordset& products, const std::string& field) {
  if (products.Field(field).IsNull()) products.SetField(field, std::uint8_t{0});
}

}  // namespace

// Each index of `values` is looked up in `types`, which has 55 entries, so `values` is expected to
// be one line's kLegacyPluValues values.
LegacyPluRecord ReadLegacyPluRecord(const std::vector<std::string>& values, LegacyImporter importer) {
  // Each importer's type list is built on the first call and reused by later calls.
  static const std::vector<ReadAs> till_types = ReadAsOf(LegacyImporter::kTill);
  static const std::vector<ReadAs> utilities_types = ReadAsOf(LegacyImporter::kUtilities);
  const std::vector<ReadAs>& types = importer == LegacyImporter::kTill ? till_types : utilities_types;
  std::vector<basic::Variant> read;
  read.reserve(values.size());
  // Every value is checked, including unused ones, so a line with any mistyped value is refused
  // whole; the message counts values from 1.
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::optional<basic::Variant> value = ReadValueAs(values[i], types[i]);
    if (!value) throw RecordRefused{"VALUE " + std::to_string(i + 1) + " DOES NOT READ AS ITS TYPE"};
    read.push_back(std::move(*value));
  }
  // Value 5 (index 4) is the number unless it reads as 0, in which case value 4 is used: values 4
  // and 5 of "1234" and "0" give "1234". The raw text, not the read value, goes to
  // TransferProductNumber.
  const std::string& number_text = read[4].ToDouble() == 0 ? values[3] : values[4];
  LegacyPluRecord record;
  record.name = values[5];
  // A record without a name changes nothing, whatever its number.
  if (record.name.empty()) return record;
  // The number is checked only after the name, so a nameless record is never refused for its
  // number.
  const std::optional<double> number = TransferProductNumber(number_text);
  if (!number) throw RecordRefused{"THE PRODUCT NUMBER IS NOT 1 TO 14 DIGITS"};
  record.product_number = *number;
  // Value 8 reads as a byte for both importers, and the cast keeps it to 8 bits.
  record.group = static_cast<std::uint8_t>(read[7].ToLong());
  record.flags = values[11];
  record.flags2 = values[12];
  // Values 15 to 17 fall in the run of four currency values.
  record.cost_cents = read[14].ToCurrency();
  record.price1_cents = read[15].ToCurrency();
  record.price2_cents = read[16].ToCurrency();
  return record;
}

// Does nothing for a nameless record, as ReadLegacyPluRecord returns early for one. FindFirst
// looks for the first row with this PRODUCTID. Without a match a row is added; otherwise that row
// is edited, so a repeated number updates the existing product.
void WriteLegacyProduct(db::Recordset& products, const LegacyPluRecord& record, LegacyImporter importer) {
  if (record.name.empty()) return;
  products.FindFirst("PRODUCTID", db::CompareOp::Equal, basic::Variant(record.product_number));
  if (products.NoMatch()) {
    products.AddNew();
  } else {
    products.Edit();
  }
  // Only a Y in the first flag character marks an ordinary product. Any other character, or an
  // empty flag string, makes a negative PLU with negated prices.
  const bool ordinary = FlagSet(record.flags, 1);
  basic::Currency cost = record.cost_cents;
  // For the utilities a zero cost becomes FromInt(100), which the division by 100 below turns into
  // 1. The till keeps 0.
  if (importer == LegacyImporter::kUtilities && cost == basic::Currency()) cost = basic::Currency::FromInt(100);
  // A second price of zero or less falls back to the first: price1 250 with price2 0 gives price2
  // 250.
  const basic::Currency price2 = record.price2_cents > basic::Currency() ? record.price2_cents : record.price1_cents;
  std::string name = record.name;
  std::replace(name.begin(), name.end(), '\'', ' ');

  products.SetField("PRODUCTID", record.product_number);
  products.SetField("main_stk_item", record.product_number);
  products.SetField("ProductName", name);
  products.SetField("group", "Group" + std::to_string(record.group));
  products.SetField("negative_plu", YesNoText(!ordinary));
  // The record holds cents, and each amount is divided by 100 before it is written.
  products.SetField("cost", cost / 100);
  // A negative PLU stores both prices negated.
  products.SetField("price1", ordinary ? record.price1_cents / 100 : -(record.price1_cents / 100));
  products.SetField("price2", ordinary ? price2 / 100 : -(price2 / 100));
  products.SetField("group_number", static_cast<std::int16_t>(record.group));
  products.SetField("VAT", "True");
  products.SetField("preset_item", YesNoText(FlagSet(record.flags, 2)));
  products.SetField("photo", "NONE");
  products.SetField("ratio1", std::int16_t{1});
  products.SetField("ratio2", std::int16_t{1});
  // prep1 to prep5 are filled only where they are Null.
  for (int n = 1; n <= 5; ++n) SetZeroWhereNull(products, "prep" + std::to_string(n));
  // The scale flag is the 14th character of flags for the till and the 8th for the utilities.
  products.SetField("scale_item", YesNoText(FlagSet(record.flags, importer == LegacyImporter::kTill ? 14 : 8)));
  const bool price_embedded = FlagSet(record.flags2, 8);
  products.SetField("price_embedded", YesNoText(price_embedded));
  // Only for the till, an embedded price (character 8 of flags2) forces scale_item and preset_item
  // on, overriding the values written above.
  if (importer == LegacyImporter::kTill && price_embedded) {
    products.SetField("scale_item", "True");
    products.SetField("preset_item", "True");
  }
  // Saves the added or edited row.
  products.Update();
}
