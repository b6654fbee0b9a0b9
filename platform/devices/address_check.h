// The check every address of another till passes before it is used: an IPv4
// address in dotted form or a host name, and nothing else (no blanks, no
// leading '-', no path or shell characters).
#pragma once

#include <string_view>

namespace devices {

// Four decimal parts of 0 to 255 ("192.168.0.12"); no leading zeros, so no
// part can be read as octal.
bool IsIpv4Address(std::string_view text);

// Labels of letters, digits and '-', 1 to 63 characters, not starting or
// ending with '-', joined by '.', at most 253 characters in all; the last label
// is not all digits (that would be a broken IPv4 address).
bool IsHostName(std::string_view text);

bool IsTillAddress(std::string_view text);

}  // namespace devices
