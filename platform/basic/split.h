// VB's Split: the pieces of a text between the delimiters, empty pieces kept.
#pragma once

#include <string_view>
#include <vector>

namespace basic {

// "a,,b" gives "a", "", "b"; "" gives one empty piece. The pieces view
// `text`, so they live only as long as it does.
std::vector<std::string_view> Split(std::string_view text, char delimiter);

}  // namespace basic
