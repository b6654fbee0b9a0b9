/*
 * Splits UTF-8 by lead byte only; all three public functions step through SequenceLength, so they
 * agree on where each character ends.
 */
#include "platform/print/utf8_text.h"

namespace print {
namespace {

// Length of the valid UTF-8 sequence starting at text[at], or 1 for a stray byte.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // ASCII bytes, continuation bytes and leads outside these ranges stay one byte long.
  std::size_t length = 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  }
  // A sequence cut short by the end of the text or by a non-continuation byte counts only its lead
  // byte; the next byte is judged afresh.
  if (at + length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return 1;
  }
  return length;
}

}  // namespace

std::vector<std::string_view> Utf8Characters(std::string_view text) {
  std::vector<std::string_view> characters;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = SequenceLength(text, at);
    characters.push_back(text.substr(at, length));
    at += length;
  }
  return characters;
}

std::size_t Utf8Length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) at += SequenceLength(text, at);
  return count;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  // Stops at the end of the text, so a count past the length returns all of it and a count of 0
  // returns "".
  for (std::size_t taken = 0; taken < count && at < text.size(); ++taken) {
    at += SequenceLength(text, at);
  }
  return text.substr(0, at);
}

}  // namespace print
