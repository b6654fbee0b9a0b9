// Font measurements with the fonts the Qt backend prints with. Arial, Times
// New Roman and Courier New resolve through fontconfig to the metric-
// compatible Liberation Sans, Serif and Mono. Needs a QGuiApplication.
#pragma once

#include <QFont>
#include <QImage>

#include <string_view>

#include "platform/print/font.h"

namespace print {

QFont ToQFont(const Font& font);

class QtFontMetrics {
 public:
  QtFontMetrics();

  double TextWidth(const Font& font, std::string_view text) const;  // twips
  double TextHeight(const Font& font) const;                         // twips, one line

 private:
  QImage device_;  // a 1440-dpi surface, so one device unit is one twip
};

}  // namespace print
