#include "common/quoted_field.h"

std::string CleanQuotedFieldText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) continue;
    // U+0080..U+009F are encoded as C2 80..C2 9F.
    if (byte == 0xC2 && i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next <= 0x9F) {
        ++i;
        continue;
      }
    }
    out.push_back(byte == '"' ? '\'' : text[i]);
  }
  return out;
}

std::string QuotedField(std::string_view text) {
  return "\"" + CleanQuotedFieldText(text) + "\"";
}
