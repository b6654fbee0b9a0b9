/*
 * Draws a Document into PDF bytes in memory with QPdfWriter, one PDF page per page. The writer
 * runs at 1440 dpi, so the runs' twip places are painter coordinates. Each PDF page is the
 * printable area plus the margins, with text shifted by the left and top margins. On a roll each
 * page's length comes from its lowest line, and RollPageSizeOption gives CUPS the longest of
 * these.
 */
#include "platform/print/qt/pdf_rendering.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include <algorithm>

#include "platform/print/qt/qt_font_metrics.h"

namespace print {
namespace {

// 360 twips is a quarter inch.
constexpr double kRollEndTwips = 360;  // paper fed after the last line of a roll

double RollLength(const Page& page, const QtFontMetrics& metrics) {
  double bottom = 0;
  // A run's line ends at its y plus its font's line height. Empty runs count too, so trailing
  // blank lines lengthen the roll.
  for (const TextRun& run : page.runs) bottom = std::max(bottom, run.y + metrics.TextHeight(run.font));
  return bottom + kRollEndTwips;
}

// The whole paper: the printable area and its margins.
QPageSize SizeOf(const Document& document, const Page& page, const QtFontMetrics& metrics) {
  const PageSize& size = document.page_size;
  const double height = size.height > 0 ? size.height : RollLength(page, metrics);
  const double paper_width = size.left + size.width + size.right;
  const double paper_height = size.top + height + size.bottom;
  // QPageSize takes millimetres here, and ExactMatch keeps the size as given instead of matching
  // it to a nearby standard size.
  return QPageSize(QSizeF(paper_width / kTwipsPerMillimetre, paper_height / kTwipsPerMillimetre),
                   QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

void DrawPage(QPainter& painter, const PageSize& size, const Page& page) {
  for (const TextRun& run : page.runs) {
    if (run.text.empty()) continue;
    const QFont font = ToQFont(run.font);
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    // Runs are placed by the top of their line; Qt draws on the baseline.
    painter.drawText(QPointF(size.left + run.x, size.top + run.y + metrics.ascent()),
                     QString::fromStdString(run.text));
  }
}

}  // namespace

std::string RollPageSizeOption(const Document& document) {
  if (document.page_size.height > 0 || document.pages.empty()) return {};
  const QtFontMetrics metrics;
  QSizeF longest;
  for (const Page& page : document.pages) {
    const QSizeF size = SizeOf(document, page, metrics).size(QPageSize::Point);
    // Example: a 72 mm roll with no margins is about 4081.9 twips, or 204.09 points wide.
    if (size.height() > longest.height()) longest = size;
  }
  return QString("Custom.%1x%2").arg(longest.width(), 0, 'f', 2).arg(longest.height(), 0, 'f', 2).toStdString();
}

std::optional<std::string> RenderPdf(const Document& document) {
  if (document.pages.empty() || document.page_size.width <= 0) return std::nullopt;
  const QtFontMetrics metrics;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(static_cast<int>(kTwipsPerInch));
  writer.setTitle(QString::fromStdString(document.device_name));
  // The first page's size must be set before painter.begin; later pages set theirs before newPage.
  writer.setPageLayout(QPageLayout(SizeOf(document, document.pages.front(), metrics),
                                   QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  QPainter painter;
  if (!painter.begin(&writer)) return std::nullopt;
  for (std::size_t i = 0; i < document.pages.size(); ++i) {
    if (i > 0) {
      writer.setPageSize(SizeOf(document, document.pages[i], metrics));
      if (!writer.newPage()) return std::nullopt;
    }
    DrawPage(painter, document.page_size, document.pages[i]);
  }
  if (!painter.end()) return std::nullopt;
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace print
