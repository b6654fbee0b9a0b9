#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Texts are UTF-8; older files may still hold Windows-1252 bytes, which are
// read as the Latin-1 character of the same value rather than refused.
namespace basic {

// The next code point at `pos` (advanced past it). A byte that does not
// start valid UTF-8 reads as that byte's Windows-1252 / Latin-1 value.
char32_t NextCodePoint(std::string_view text, std::size_t& pos);
std::string EncodeUtf8(char32_t code_point);

// VB's Left over characters, not bytes: the first `count` characters of
// `text`, never cutting one in half.
std::string LeftChars(std::string_view text, std::size_t count);

// True when the text holds a control character: C0 (NUL, TAB, ...), DEL, or
// a C1 control (U+0080-U+009F) written as UTF-8. A lone byte 0x80-0x9F (a
// Windows-1252 letter of an older file) is no control.
bool HoldsControlCharacter(std::string_view text);

// True when the text holds a mark that turns the direction of the text
// around it (U+200E, U+200F, U+202A-U+202E, U+2066-U+2069): printed or shown,
// it makes the line read as something else.
bool HoldsDirectionControl(std::string_view text);
// The text with those marks left out.
std::string WithoutDirectionControls(std::string_view text);

}  // namespace basic
