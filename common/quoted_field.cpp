#include "common/quoted_field.h"

std::string CleanQuotedFieldText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) continue;
    // U+0080..U+009F are encoded as C2 80..C2 9F. Checking against what is
    // already kept also catches a pair that dropping a byte brought together,
    // so cleaning twice gives what cleaning once gave.
    if (byte >= 0x80 && byte <= 0x9F && !out.empty() && out.back() == '\xC2') {
      out.pop_back();
      continue;
    }
    out.push_back(c == '"' ? '\'' : c);
  }
  return out;
}

std::string QuotedField(std::string_view text) {
  return "\"" + CleanQuotedFieldText(text) + "\"";
}
