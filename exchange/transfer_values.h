// The value of one field of a record line, converted to the type its reader
// takes it as, by the exchange's rules for numbers (transfer_reader.h): plain
// decimals, whole types rounded halves to even, an empty value as 0 (or as
// empty text).
#pragma once

#include <optional>
#include <string_view>

#include "platform/basic/variant.h"

// kProductNumberOrNone: a product number by the one rule for them, or 0 (a
// linked PLU of none).
enum class ReadAs { kByte, kInteger, kLong, kSingle, kDouble, kCurrency, kYesNo, kText, kProductNumberOrNone };

// Nothing when the text does not convert to the type or is out of its range
// ("12A" as a number, 300 as a byte). A Yes/No reads "True"/"False" in any
// letter case or a number (not 0 is True).
std::optional<basic::Variant> ReadValueAs(std::string_view text, ReadAs type);
