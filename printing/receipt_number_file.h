// reports\curr_rcpt.txt: the number of the last receipt printed, one line in
// the write form of the sale files, either bare (124) or as quoted digits
// ("00124"); both read back as the same number.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/data_directory.h"

// The line's first field as a number; nothing when the file is missing,
// unreadable or empty.
std::optional<float> ReadReceiptNumberFile(const files::DataDirectory& data);

// Replaces the file with `line` and CR LF, making reports\ when it is missing.
// `line` is a bare number or a quoted text, as the writer chose. Nothing
// when it is written, else what the clerk is told: "The receipt number could
// not be written to reports\curr_rcpt.txt (reports\curr_rcpt.txt: a folder
// stands at its name)".
[[nodiscard]] std::optional<std::string> WriteReceiptNumberFile(const files::DataDirectory& data,
                                                                std::string_view line);

// The two forms of a receipt number's line: the number bare ("124"), or the
// text between double quotes ("\"00124\"").
std::string BareReceiptNumber(std::string_view digits);
std::string QuotedReceiptNumber(std::string_view digits);
