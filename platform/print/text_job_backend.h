// A printing system for text-only printers: every finished document goes to
// its printer as a raw job of plain text, one character a column.
//
// Measures as a text printer prints: each character takes one column of
// kTwipsPerTextColumn twips whatever the font, and each line is one line
// whatever its size, so the layout's twip positions become columns exactly
// as RenderAsText shows them. The job holds the lines of RenderAsText, each
// ended by CR LF, in Windows-1252.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/print/printer_backend.h"
#include "platform/print/raw_print_job.h"

namespace print {

inline constexpr std::string_view kTextJobName = "RECEIPT";

class TextJobBackend : public PrinterBackend {
 public:
  // `installed` names the printers; `spooler` takes the jobs. Both must
  // outlive this object.
  TextJobBackend(PrinterBackend& installed, RawSpooler& spooler) : installed_(installed), spooler_(spooler) {}

  std::vector<std::string> InstalledPrinters() override { return installed_.InstalledPrinters(); }
  std::string DefaultPrinter() override { return installed_.DefaultPrinter(); }
  // A paper roll as wide as the printer's page.
  PageSize PageSizeOf(std::string_view device_name) override;
  double TextWidth(const Font& font, std::string_view text) override;
  double TextHeight(const Font& font) override;
  JobStatus Print(const Document& document) override;

 private:
  PrinterBackend& installed_;
  RawSpooler& spooler_;
};

// The bytes a text printer gets for `document`.
std::string PlainTextJob(const Document& document);

}  // namespace print
