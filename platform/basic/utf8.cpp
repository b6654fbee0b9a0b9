/*
 * Decodes and encodes UTF-8 one code point at a time, with NextCodePoint as the stepper the other
 * functions walk by. A lead byte of no known form, a sequence cut short by the end, or a missing
 * continuation byte gives back that one byte as its own value and steps one, so any bytes, such as
 * a Windows-1252 file's, can be walked without error. The checks for control and direction
 * characters and the removal of the latter all go through it.
 */
#include "platform/basic/utf8.h"

namespace basic {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

// Needs pos below text.size(). The lead byte sets the length and its payload bits; 0xC3 0xA9 gives
// (0x03 << 6) | 0x29, that is 0xE9.
char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    int length = 0;
    char32_t value = 0;
    if (byte < 0x80) {
        ++pos;
        return byte;
    } else if ((byte & 0xE0) == 0xC0) {
        length = 2;
        value = byte & 0x1F;
    } else if ((byte & 0xF0) == 0xE0) {
        length = 3;
        value = byte & 0x0F;
    } else if ((byte & 0xF8) == 0xF0) {
        length = 4;
        value = byte & 0x07;
    }
    if (length == 0 || pos + length > text.size()) {
        ++pos;
        return byte;
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(next)) {
            ++pos;
            return byte;
        }
        value = (value << 6) | (next & 0x3F);
    }
    pos += length;
    return value;
}

std::string EncodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Counts code points, a malformed byte as one each; a count beyond the text gives all of it.
std::string LeftChars(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t taken = 0; taken < count && pos < text.size(); ++taken) NextCodePoint(text, pos);
    return std::string(text.substr(0, pos));
}

bool HoldsControlCharacter(std::string_view text) {
    // Plain ASCII, nearly every value, in one sweep before any decoding.
    bool ascii = true;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return true;
        ascii = ascii && byte < 0x80;
    }
    if (ascii) return false;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        const char32_t c = NextCodePoint(text, at);
        // 0x80 to 0x9F counts as a control only when decoded from two bytes, so a lone undecoded
        // byte of that value is not taken for one.
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0 && at - start == 2)) return true;
    }
    return false;
}

namespace {

bool IsDirectionControl(char32_t c) {
  // The bidirectional marks, embeddings, overrides and isolates of Unicode.
  return c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

bool HoldsDirectionControl(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    if (IsDirectionControl(NextCodePoint(text, at))) return true;
  }
  return false;
}

std::string WithoutDirectionControls(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    // Every other code point is copied as its original bytes, so malformed bytes pass through
    // unchanged.
    if (!IsDirectionControl(NextCodePoint(text, at))) kept.append(text.substr(start, at - start));
  }
  return kept;
}

}  // namespace basic
