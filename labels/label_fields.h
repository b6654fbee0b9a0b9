// Data inside a label command. A control character would end or break the
// command line, so every language drops them; beyond that each language
// escapes only what it would read as a command of its own, so ordinary
// names give the very bytes the printer has always had.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The text without control characters.
std::string LabelText(std::string_view text);
// The first `count` characters of the label text (whole when shorter).
std::string LabelTextCut(std::string_view text, std::size_t count);
// Characters in a label text, as a name's length counts them.
std::size_t LabelTextLength(std::string_view text);

// Godex EZPL: field data expands ^D, ^T, ^C, ^V and other ^ substitutions
// (a date, a time, a counter), so a ^ is dropped as control characters are.
std::string GodexText(std::string_view text);
// The first `count` characters of the Godex text (whole when shorter).
std::string GodexTextCut(std::string_view text, std::size_t count);

// EPL2 (PPLB, EPL-LP2844): the data between double quotes, with \ and "
// escaped by a backslash.
std::string EplQuoted(std::string_view text);
// An EPL2 command: its text and the data quoted.
std::string EplBarcodeLine(std::string_view prefix, std::string_view data);

// ZPL: a field whose `head` ends in "^FD", its data and "^FS". Data holding
// ^ or ~ goes through ^FH hex escapes (_5E, _7E, and _5F for the escape
// character itself); other data is written as it is.
std::string ZplField(std::string_view head, std::string_view data);
