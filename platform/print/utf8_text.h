// Splitting UTF-8 text into characters, for widths and columns that count
// characters rather than bytes.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace print {

// Each character's bytes in order; a byte that starts no valid sequence is a
// character of its own, so any byte string splits without loss.
std::vector<std::string_view> Utf8Characters(std::string_view text);

std::size_t Utf8Length(std::string_view text);

// The first `count` characters of `text`.
std::string_view Utf8Prefix(std::string_view text, std::size_t count);

}  // namespace print
