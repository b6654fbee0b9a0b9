#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/basic/text_compare.h"
#include "platform/basic/utf8.h"

// Control texts are UTF-8, but VB counts positions (SelStart, SelLength,
// MaxLength) in characters. These helpers keep the two apart.
namespace forms {

int CharCount(std::string_view text);
// The byte offset of character `index`, clamped to the ends of the text.
std::size_t ByteOffset(std::string_view text, int index);
// Characters [start, start + count) of the text, clamped.
std::string CharSlice(std::string_view text, int start, int count);

// The code-point and case rules are the basic layer's; forms code names
// them as its own.
using basic::NextCodePoint;
using basic::EncodeUtf8;
using basic::CompareIgnoringCase;
using basic::EqualsIgnoringCase;
using basic::StartsWithIgnoringCase;

}  // namespace forms
