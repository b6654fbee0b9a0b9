/*
 * Converts between UTF-8 and Windows-1252. DecodeUtf8 is the single validator that both
 * IsValidUtf8 and EncodeWindows1252 step through. Windows1252ToUtf8 maps each byte to a code
 * point, bytes 0x80 to 0x9F through kHighControls and the rest as themselves, and AppendUtf8
 * writes it out. Windows1252Byte reverses that lookup, and DecodeTextLine chooses per line between
 * keeping the bytes and converting them.
 */
#include "platform/files/text_encoding.h"

#include <array>
#include <cstdint>

namespace files {

namespace {

// Code points of the bytes 0x80 to 0x9F; the undefined ones map to themselves.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Decodes the UTF-8 sequence at bytes[at]; returns its length, or 0 when the
// bytes there do not form a valid sequence.
size_t DecodeUtf8(std::string_view bytes, size_t at, char32_t* code_point) {
  // Bytes are read unsigned so that comparisons with 0x80 and above hold where char is signed.
  auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  unsigned char lead = byte(at);
  size_t length;
  char32_t value;
  char32_t smallest;
  if (lead < 0x80) {
    *code_point = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    // The smallest value for each length rejects overlong forms: C0 80 decodes to 0, below 0x80,
    // and is refused.
    length = 2, value = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, smallest = 0x10000;
  } else {
    // A continuation byte (10xxxxxx) or F8 and above cannot start a sequence.
    return 0;
  }
  // A sequence cut off by the end of the text is invalid.
  if (at + length > bytes.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte(at + i) & 0x3F);
  }
  // Leads F5 to F7 pass the mask test but give values past 0x10FFFF, and are refused here along
  // with surrogates.
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  *code_point = value;
  return length;
}

// The only caller passes a byte value or a kHighControls entry, all below 0x10000, so no four-byte
// form is written.
void AppendUtf8(char32_t code_point, std::string* out) {
  if (code_point < 0x80) {
    out->push_back(static_cast<char>(code_point));
  } else if (code_point < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (code_point >> 6)));
    out->push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xE0 | (code_point >> 12)));
    out->push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  }
}

// The Windows-1252 byte of a code point, or '?' when the code page lacks it.
char Windows1252Byte(char32_t code_point) {
  // Below 0x80 and from 0xA0 to 0xFF, code point and byte are equal.
  if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF)) {
    return static_cast<char>(code_point);
  }
  // Searching the table maps U+0081 back to 0x81, so the undefined bytes round-trip; other code
  // points from 0x80 to 0x9F give '?'.
  for (size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == code_point) return static_cast<char>(0x80 + i);
  }
  return '?';
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  // Plain ASCII, nearly every line, is told by one sweep the compiler can
  // vectorise, before the sequences are decoded one by one.
  unsigned char high_bits = 0;
  for (char c : bytes) high_bits |= static_cast<unsigned char>(c);
  // No byte has its top bit set, so the text is plain ASCII and valid.
  if (high_bits < 0x80) return true;
  char32_t code_point;
  for (size_t at = 0; at < bytes.size();) {
    size_t length = DecodeUtf8(bytes, at, &code_point);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  // A quarter more is a guess for multi-byte output; the string still grows past it when needed.
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    // 0xE9 stays U+00E9 and is written as C3 A9.
    char32_t code_point = (byte >= 0x80 && byte <= 0x9F) ? kHighControls[byte - 0x80] : byte;
    AppendUtf8(code_point, &out);
  }
  return out;
}

std::string_view DecodeTextLine(std::string_view bytes, std::string& converted) {
  if (IsValidUtf8(bytes)) return bytes;
  converted = Windows1252ToUtf8(bytes);
  return converted;
}

std::string DecodeTextLine(std::string_view bytes) {
  std::string converted;
  const std::string_view text = DecodeTextLine(bytes, converted);
  // Comparing data pointers tells which one DecodeTextLine returned, so the conversion is moved
  // out and only the original is copied.
  return text.data() == converted.data() ? std::move(converted) : std::string(text);
}

std::string EncodeWindows1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t at = 0; at < utf8.size();) {
    char32_t code_point;
    size_t length = DecodeUtf8(utf8, at, &code_point);
    // A byte outside valid UTF-8 is copied as it is and the scan moves one byte on, so a lone 0xE9
    // stays 0xE9 and the next byte is tried afresh.
    if (length == 0) {
      out.push_back(utf8[at]);
      ++at;
      continue;
    }
    out.push_back(Windows1252Byte(code_point));
    at += length;
  }
  return out;
}

}  // namespace files
