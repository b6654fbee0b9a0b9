// What the printer drawing object needs of a real or test printing system.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/print/document.h"
#include "platform/print/font.h"
#include "platform/print/job_status.h"

namespace print {

class PrinterBackend {
 public:
  virtual ~PrinterBackend() = default;

  // Device names of the installed printers, in the order the system lists them.
  virtual std::vector<std::string> InstalledPrinters() = 0;
  // The system's default printer, or "" when there is none.
  virtual std::string DefaultPrinter() = 0;
  virtual PageSize PageSizeOf(std::string_view device_name) = 0;

  // Twips, for the font as it will be printed.
  virtual double TextWidth(const Font& font, std::string_view text) = 0;
  virtual double TextHeight(const Font& font) = 0;

  // Prints a finished document on its device; the reason when it could not.
  virtual JobStatus Print(const Document& document) = 0;
  // The same for a document nobody else holds: a backend that keeps what
  // it prints may take it as it is rather than copy it.
  virtual JobStatus PrintOwned(Document document) { return Print(document); }
};

}  // namespace print
