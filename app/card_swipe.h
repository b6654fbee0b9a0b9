// The text a magnetic card reader types: ";", the track data, "?". The "?"
// ends a swipe wherever it lands.
#pragma once

#include <string>
#include <string_view>

inline bool HoldsSwipeEnd(std::string_view text) { return text.find('?') != std::string_view::npos; }

// The track data: the text without its first and its last character (the
// ";" and the "?"). A text too short to have both gives no data.
inline std::string CardData(std::string_view text) {
  return text.size() < 2 ? std::string() : std::string(text.substr(1, text.size() - 2));
}
