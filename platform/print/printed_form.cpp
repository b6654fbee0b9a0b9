#include "platform/print/printed_form.h"

#include "platform/basic/number_text.h"

namespace print {

// Picks the text by the Variant's kind: integer, floating and currency kinds go to
// basic::PrintedNumber, and every other kind uses ToString with the short date pattern.
std::string PrintedForm(const basic::Variant& value, std::string_view short_date_pattern) {
  using Kind = basic::Variant::Kind;
  switch (value.kind()) {
    case Kind::Null: return "Null";
    case Kind::Byte:
    case Kind::Integer:
    case Kind::Long: return basic::PrintedNumber(static_cast<std::int64_t>(value.ToLong()));
    // Single goes through float, so it prints at single precision.
    case Kind::Single: return basic::PrintedNumber(static_cast<float>(value.ToDouble()));
    case Kind::Double: return basic::PrintedNumber(value.ToDouble());
    case Kind::Currency: return basic::PrintedNumber(value.ToCurrency());
    default: return value.ToString(short_date_pattern);
  }
}

}  // namespace print
