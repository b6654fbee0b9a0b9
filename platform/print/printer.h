// The printer drawing object: the program's current printer, its font and
// print position in twips, and the document being printed on it.
//
// A document opens with the first output and stays open until EndDoc or
// KillDoc, across handlers and modal forms, as long as this object lives.
// Print ends the line (the next text starts at the left margin, one line
// lower); PrintStay leaves the position right after the text, so the next
// text continues the line. Font changes apply to what is printed after them
// and outlast EndDoc; the font starts as Arial 10, not bold.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/print/document.h"
#include "platform/print/font.h"
#include "platform/print/job_status.h"
#include "platform/print/printer_backend.h"

namespace print {

class Printer {
 public:
  // The current printer starts as the system's default printer.
  explicit Printer(PrinterBackend& backend);

  // The printers collection: device names in the system's order.
  std::vector<std::string> Printers() const;
  // The system's default printer as it stands now; "" when there is none.
  std::string DefaultPrinter() const;

  const std::string& DeviceName() const { return device_name_; }
  // Makes `device_name` the current printer for the next document; an open
  // document stays on the printer it started on.
  void SetDeviceName(std::string device_name);

  const std::string& FontName() const { return font_.name; }
  void SetFontName(std::string name) { font_.name = std::move(name); }
  double FontSize() const { return font_.size; }
  void SetFontSize(double points);  // sizes of 0 or less are ignored
  bool FontBold() const { return font_.bold; }
  void SetFontBold(bool bold) { font_.bold = bold; }
  const Font& CurrentFont() const { return font_; }

  // Twips from the left margin and the top of the page; X may be negative.
  double CurrentX() const { return x_; }
  void SetCurrentX(double twips) { x_ = twips; }
  double CurrentY() const { return y_; }
  void SetCurrentY(double twips) { y_ = twips; }

  void Print(std::string_view text = {});
  void PrintStay(std::string_view text);

  double TextWidth(std::string_view text) const;
  double TextHeight(std::string_view text = {}) const;
  double ScaleWidth() const;
  double ScaleHeight() const;  // 0 on a paper roll

  bool DocumentOpen() const { return document_.has_value(); }
  // What was printed since the last EndDoc and has not left yet; null when nothing.
  const Document* OpenDocument() const { return document_ ? &*document_ : nullptr; }
  void NewPage();
  // Sends the document to its printer. Nothing printed means no job and success.
  JobStatus EndDoc();
  // Drops the open document without printing it.
  void KillDoc();
  // Prints a document drawn earlier (and kept) on the printer it names.
  JobStatus PrintDocument(const Document& document);

 private:
  void OpenDocumentIfNeeded();
  void BreakPageIfFull();
  void PrintRun(std::string_view text);
  void EndLine();

  PrinterBackend& backend_;
  std::string device_name_;
  Font font_;
  double x_ = 0;
  double y_ = 0;
  std::optional<Document> document_;
};

}  // namespace print
