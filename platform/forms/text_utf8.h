#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Control texts are UTF-8, but VB counts positions (SelStart, SelLength,
// MaxLength) in characters. These helpers keep the two apart.
namespace forms {

int CharCount(std::string_view text);
// The byte offset of character `index`, clamped to the ends of the text.
std::size_t ByteOffset(std::string_view text, int index);
// Characters [start, start + count) of the text, clamped.
std::string CharSlice(std::string_view text, int start, int count);

// The next code point at `pos` (advanced past it). A byte that does not
// start valid UTF-8 reads as that byte's Windows-1252 / Latin-1 value.
char32_t NextCodePoint(std::string_view text, std::size_t& pos);
std::string EncodeUtf8(char32_t code_point);

// Comparison without regard to letter case, as list boxes sort and search:
// ASCII and Latin-1 letters fold to lower case.
int CompareIgnoringCase(std::string_view a, std::string_view b);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

}  // namespace forms
