// LegacyPluRecord: one product of the foreign product file plus.old, which
// another program exports: 55 values a line, of which the product number,
// name, group, two flag strings and three amounts in cents are used. Two
// importers read it, the exchange pass of a till and the data utilities,
// with a few differences named below.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/file_intake.h"
#include "platform/basic/currency.h"
#include "platform/db/recordset.h"

inline constexpr std::size_t kLegacyPluValues = 55;

enum class LegacyImporter {
  kTill,       // the exchange pass
  kUtilities,  // the data utilities' import
};

struct LegacyPluRecord {
  double product_number = 0;  // value 5, or value 4 when value 5 is 0
  std::string name;           // value 6; empty: the record changes nothing
  std::uint8_t group = 0;     // value 8
  std::string flags;          // value 12
  std::string flags2;         // value 13
  basic::Currency cost_cents;   // value 15
  basic::Currency price1_cents; // value 16
  basic::Currency price2_cents; // value 17
};

// The record of one line's values; throws RecordRefused naming the value
// that does not read as its type (the utilities read values 34 and 45 to 47
// as bytes, the till as integers).
LegacyPluRecord ReadLegacyPluRecord(const std::vector<std::string>& values, LegacyImporter importer);

// Finds or adds the product and writes the fields the importer maps, then
// saves the row. A record with an empty name finds, adds and writes nothing.
void WriteLegacyProduct(db::Recordset& products, const LegacyPluRecord& record, LegacyImporter importer);
