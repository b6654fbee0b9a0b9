/*
 * Measures text in twips with Qt by measuring against a 1×1 image set to 1440 dots per inch.
 */
#include "platform/print/qt/qt_font_metrics.h"

#include <QFontMetricsF>
#include <QString>

#include "platform/print/document.h"

namespace print {

QFont ToQFont(const Font& font) {
  QFont qfont(QString::fromStdString(font.name));
  qfont.setPointSizeF(font.size);
  qfont.setBold(font.bold);
  return qfont;
}

QtFontMetrics::QtFontMetrics() : device_(1, 1, QImage::Format_ARGB32) {
  // 1440 / 0.0254 is about 56692.9; adding 0.5 before truncating rounds it to 56693 dots per
  // metre.
  const int dots_per_metre = static_cast<int>(kTwipsPerInch / 0.0254 + 0.5);
  device_.setDotsPerMeterX(dots_per_metre);
  device_.setDotsPerMeterY(dots_per_metre);
}

double QtFontMetrics::TextWidth(const Font& font, std::string_view text) const {
  const QFontMetricsF metrics(ToQFont(font), &device_);
  // The text is read as UTF-8.
  return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

double QtFontMetrics::TextHeight(const Font& font) const {
  return QFontMetricsF(ToQFont(font), &device_).lineSpacing();
}

}  // namespace print
