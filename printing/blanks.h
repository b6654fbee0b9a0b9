// A run of spaces: how the printed rows move text along a line of the printer's
// fixed-width font.
#pragma once

#include <cstddef>
#include <string>

inline std::string Blanks(std::size_t count) { return std::string(count, ' '); }
