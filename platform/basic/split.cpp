/*
 * Cuts a text at each delimiter into views of it.
 */
#include "platform/basic/split.h"

namespace basic {

std::vector<std::string_view> Split(std::string_view text, char delimiter) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(delimiter, start)) != std::string_view::npos; start = end + 1) {
    pieces.push_back(text.substr(start, end - start));
  }
  // The rest after the last delimiter is the last piece, empty when the text ends with one.
  pieces.push_back(text.substr(start));
  return pieces;
}

}  // namespace basic
