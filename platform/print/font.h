// A font as the printer drawing object knows it: name, size in points, bold.
#pragma once

#include <string>

namespace print {

struct Font {
  std::string name = "Arial";
  double size = 10.0;  // points
  bool bold = false;

  bool operator==(const Font&) const = default;
};

}  // namespace print
