// The settings text of a serial port, "9600,N,8,1": baud rate, parity
// (N none, E even, O odd, M mark, S space), data bits (5 to 8) and stop bits
// (1, 1.5 or 2; 1.5 is sent as 2).
#pragma once

#include <optional>
#include <string_view>

namespace devices {

struct LineSettings {
  int baud = 9600;
  char parity = 'N';
  int data_bits = 8;
  int stop_bits = 1;
};

// Nothing for a text that is not a settings text or names an unknown baud rate.
std::optional<LineSettings> ParseLineSettings(std::string_view text);

}  // namespace devices
