/*
 * Cleans text for label commands. LabelText walks the UTF-8 code points and keeps the bytes of
 * every one that is not a control. Each language's function builds on it: Godex drops ^, EPL2
 * backslash-escapes inside quotes, and ZPL switches to hex escapes when the data holds ^ or ~. The
 * cut and length helpers count kept code points, not bytes.
 */
#include "labels/label_fields.h"

#include "platform/basic/utf8.h"

namespace {

// C0 and DEL, and the C1 controls where the text really holds one (a lone
// byte of an older file is its Windows-1252 character, not a control).
bool IsControl(char32_t c, std::size_t encoded_length) {
  // The length test tells a real U+0080 to U+009F, such as the pair C2 85, which is dropped, from
  // a single byte 0x85, which is kept.
  return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0 && encoded_length == 2);
}

std::string HexEscaped(char c) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const auto byte = static_cast<unsigned char>(c);
  return {'_', kDigits[byte >> 4], kDigits[byte & 0x0F]};
}

}  // namespace

std::string LabelText(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    // NextCodePoint moves `at` past the code point, so at - start is its byte length. That length
    // is what the C1 test needs.
    const char32_t c = basic::NextCodePoint(text, at);
    if (!IsControl(c, at - start)) kept.append(text.substr(start, at - start));
  }
  return kept;
}

std::string LabelTextCut(std::string_view text, std::size_t count) {
  return basic::LeftChars(LabelText(text), count);
}

std::size_t LabelTextLength(std::string_view text) {
  const std::string kept = LabelText(text);
  std::size_t count = 0;
  // This counts code points, so a two-byte é counts as one character.
  for (std::size_t at = 0; at < kept.size(); ++count) basic::NextCodePoint(kept, at);
  return count;
}

std::string GodexText(std::string_view text) {
  std::string kept = LabelText(text);
  std::erase(kept, '^');
  return kept;
}

std::string GodexTextCut(std::string_view text, std::size_t count) {
  return basic::LeftChars(GodexText(text), count);
}

std::string EplQuoted(std::string_view text) {
  std::string quoted = "\"";
  for (char c : LabelText(text)) {
    if (c == '\\' || c == '"') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

std::string EplBarcodeLine(std::string_view prefix, std::string_view data) {
  return std::string(prefix) + EplQuoted(data);
}

std::string ZplField(std::string_view head, std::string_view data) {
  const std::string kept = LabelText(data);
  if (kept.find_first_of("^~") == std::string::npos) return std::string(head) + kept + "^FS";
  // ^FH goes before the ^FD that ends the head.
  std::string field(head.substr(0, head.size() - 3));
  field += "^FH^FD";
  // _ is escaped as well, since ^FH reads it as the start of an escape. For example, A^B_1 becomes
  // A_5EB_5F1.
  for (char c : kept) field += (c == '^' || c == '~' || c == '_') ? HexEscaped(c) : std::string(1, c);
  return field + "^FS";
}
