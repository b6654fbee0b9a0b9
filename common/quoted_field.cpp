#include "common/quoted_field.h"

#include <algorithm>

#include "platform/basic/utf8.h"

namespace {

// Appended to `out`, which may hold text before it: the cleaning looks back
// only at what it kept of `text` itself.
void AppendCleanText(std::string& out, std::string_view text) {
  // Most text has nothing to clean: it is appended whole.
  const bool plain = std::none_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte >= 0x7F || c == '"';
  });
  if (plain) {
    out += text;
    return;
  }
  const std::size_t start = out.size();
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) continue;
    // U+0080..U+009F are encoded as C2 80..C2 9F. Checking against what is
    // already kept also catches a pair that dropping a byte brought together,
    // so cleaning twice gives what cleaning once gave.
    if (byte >= 0x80 && byte <= 0x9F && out.size() > start && out.back() == '\xC2') {
      out.pop_back();
      continue;
    }
    out.push_back(c == '"' ? '\'' : c);
  }
}

}  // namespace

std::string CleanQuotedFieldText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendCleanText(out, text);
  return out;
}

std::string TypedLineText(std::string_view text) {
  return basic::WithoutDirectionControls(CleanQuotedFieldText(text));
}

std::string QuotedField(std::string_view text) {
  std::string field;
  field.reserve(text.size() + 2);
  AppendQuotedField(field, text);
  return field;
}

void AppendQuotedField(std::string& out, std::string_view text) {
  out += '"';
  AppendCleanText(out, text);
  out += '"';
}
