/*
 * Views of a text with leading and trailing spaces dropped.
 */
#include "platform/basic/trim.h"

namespace basic {

std::string_view LTrim(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  // An all-blank or empty text gives an empty view.
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

std::string_view RTrim(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

std::string_view Trim(std::string_view text) { return RTrim(LTrim(text)); }

}  // namespace basic
