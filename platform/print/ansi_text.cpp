/*
 * Converts UTF-8 to Windows-1252 one character at a time. Utf8Characters splits the text, Decode
 * turns a multi-byte sequence into a code point, and Encode maps that code point to one byte. Code
 * points below 0x80 and from 0xA0 to 0xFF keep their value as the byte. Others are looked up in
 * the table for bytes 0x80..0x9F.
 */
#include "platform/print/ansi_text.h"

#include <array>
#include <cstdint>

#include "platform/print/utf8_text.h"

namespace print {
namespace {

// The characters of bytes 0x80..0x9F; 0 marks the five bytes with none.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Takes the payload bits of each byte. Example: "é" is C3 A9, giving (0x03 << 6) | 0x29 = 0xE9.
char32_t Decode(std::string_view character) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(character[i]); };
  switch (character.size()) {
    case 2: return (char32_t(byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    case 3: return (char32_t(byte(0) & 0x0F) << 12) | (char32_t(byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    case 4:
      return (char32_t(byte(0) & 0x07) << 18) | (char32_t(byte(1) & 0x3F) << 12) |
             (char32_t(byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
    default: return byte(0);
  }
}

// A match at table position i gives byte 0x80 + i. Positions holding 0 are never matched, and an
// unmatched code point becomes "?".
char Encode(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] != 0 && kHighControls[i] == code) return static_cast<char>(0x80 + i);
  }
  return '?';
}

}  // namespace

std::string ToWindows1252(std::string_view utf8) {
  std::string bytes;
  bytes.reserve(utf8.size());
  for (std::string_view character : Utf8Characters(utf8)) {
    // A lone byte is either ASCII or a byte that was never UTF-8: keep it.
    bytes += character.size() == 1 ? character[0] : Encode(Decode(character));
  }
  return bytes;
}

}  // namespace print
