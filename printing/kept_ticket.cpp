/*
 * Turns raw ticket bytes into uppercase hexadecimal text and back again, so that any byte value
 * survives as a printable digit pair.
 */
#include "printing/kept_ticket.h"

namespace {

constexpr std::string_view kDigits = "0123456789ABCDEF";

int DigitValue(char digit) {
  const std::size_t found = kDigits.find(digit);
  // A character's position in kDigits is its value, so lowercase 'a' to 'f' give -1 and are
  // refused.
  return found == std::string_view::npos ? -1 : static_cast<int>(found);
}

}  // namespace

std::string KeptTicketText(const std::vector<std::string>& chunks) {
  std::string text;
  for (const std::string& chunk : chunks) {
    for (const char c : chunk) {
      const auto byte = static_cast<unsigned char>(c);
      // The byte 0xA7 gives 'A' from its high four bits (0xA7 >> 4 = 10) and '7' from its low four
      // bits.
      text += kDigits[byte >> 4];
      text += kDigits[byte & 0x0F];
    }
  }
  return text;
}

std::optional<std::string> KeptTicketBytes(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = DigitValue(text[i]);
    const int low = DigitValue(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high * 16 + low);
  }
  return bytes;
}
