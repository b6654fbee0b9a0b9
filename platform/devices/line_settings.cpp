/*
 * Parses a serial settings text such as "9600, e ,7,2" into LineSettings. The text is split at
 * commas, blanks are trimmed from each part, and the four parts are checked in turn; any failure
 * gives nothing.
 */
#include "platform/devices/line_settings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string>
#include <vector>

#include "platform/basic/split.h"

namespace devices {
namespace {

// The baud part must equal one of these rates exactly.
constexpr std::array kBaudRates = {110,   300,   600,   1200,  2400,   4800,
                                   9600,  14400, 19200, 38400, 57600, 115200};

std::vector<std::string_view> SplitAtCommas(std::string_view text) {
  std::vector<std::string_view> parts = basic::Split(text, ',');
  for (std::string_view& part : parts) {
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
  }
  return parts;
}

std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole part must be a number: "9600x" stops early and fails the end test, and an empty part
  // fails in from_chars.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<LineSettings> ParseLineSettings(std::string_view text) {
  const std::vector<std::string_view> parts = SplitAtCommas(text);
  // Parity must be a single character, so "None" is rejected before any letter check.
  if (parts.size() != 4 || parts[1].size() != 1) return std::nullopt;
  LineSettings settings;
  const std::optional<int> baud = WholeNumber(parts[0]);
  if (!baud || std::find(kBaudRates.begin(), kBaudRates.end(), *baud) == kBaudRates.end()) return std::nullopt;
  settings.baud = *baud;
  // The character goes through unsigned char so toupper gets a valid argument; "e" becomes 'E'.
  settings.parity = static_cast<char>(std::toupper(static_cast<unsigned char>(parts[1][0])));
  if (std::string_view("NEOMS").find(settings.parity) == std::string_view::npos) return std::nullopt;
  const std::optional<int> data_bits = WholeNumber(parts[2]);
  if (!data_bits || *data_bits < 5 || *data_bits > 8) return std::nullopt;
  settings.data_bits = *data_bits;
  if (parts[3] == "1") {
    settings.stop_bits = 1;
  } else if (parts[3] == "1.5" || parts[3] == "2") {
    settings.stop_bits = 2;
  } else {
    return std::nullopt;
  }
  return settings;
}

}  // namespace devices
