// The real drawing backend: measures and draws with Qt and real fonts, and
// prints each finished document as a PDF job on the CUPS queue of its device.
// Needs a QGuiApplication.
#pragma once

#include "platform/print/cups/cups_printers.h"
#include "platform/print/printer_backend.h"
#include "platform/print/qt/qt_font_metrics.h"

namespace print {

class QtPrinterBackend : public PrinterBackend {
 public:
  explicit QtPrinterBackend(const CupsPrinterDirectory& directory) : directory_(directory) {}

  std::vector<std::string> InstalledPrinters() override { return directory_.DeviceNames(); }
  std::string DefaultPrinter() override { return directory_.DefaultDevice(); }
  PageSize PageSizeOf(std::string_view device_name) override { return directory_.PageSizeOf(device_name); }
  double TextWidth(const Font& font, std::string_view text) override { return metrics_.TextWidth(font, text); }
  double TextHeight(const Font& font) override { return metrics_.TextHeight(font); }
  JobStatus Print(const Document& document) override;

 private:
  const CupsPrinterDirectory& directory_;
  QtFontMetrics metrics_;
};

}  // namespace print
