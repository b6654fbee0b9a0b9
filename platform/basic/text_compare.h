#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// VB's text comparison without regard to case, and UCase / LCase, on UTF-8
// text: ASCII and Latin-1 letters change case, every other character
// (and every byte that is not valid UTF-8) is kept as it is.
namespace basic {

// <0, 0 or >0 as `a` sorts before, with or after `b` once both are folded
// to lower case; a text sorts after its own prefix.
int CompareIgnoringCase(std::string_view a, std::string_view b);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

// A number whose order agrees with CompareIgnoringCase wherever two of them
// differ: the first eight bytes, ASCII letters in lower case, every byte from
// the first non-ASCII one on as 0xFF, a short text padded with 0. Equal
// numbers say nothing; CompareIgnoringCase then decides. A long list sorts
// by it with few full comparisons.
std::uint64_t CaseFreeSortKey(std::string_view text);

std::string UCase(std::string_view text);
std::string LCase(std::string_view text);

}  // namespace basic
