// Text for raw printer and display streams, which carry Windows-1252 bytes.
#pragma once

#include <string>
#include <string_view>

namespace print {

// UTF-8 text as Windows-1252 bytes, one byte per character. A character with
// no Windows-1252 byte becomes "?"; a byte that is not part of valid UTF-8 is
// taken to be Windows-1252 already and kept.
std::string ToWindows1252(std::string_view utf8);

}  // namespace print
