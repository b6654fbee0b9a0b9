// VB's Trim, LTrim and RTrim: blanks (spaces only, not tabs) removed.
#pragma once

#include <string_view>

namespace basic {

std::string_view Trim(std::string_view text);
std::string_view LTrim(std::string_view text);
std::string_view RTrim(std::string_view text);

}  // namespace basic
