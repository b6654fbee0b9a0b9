/*
 * Builds a Document from Print calls and hands it to the backend at EndDoc. Output goes through
 * PrintRun, which opens the document on the current device and page size if none is open. It then
 * breaks the page when the next line would not fit and records a run at x_, y_. EndLine then
 * returns x_ to 0 and moves y_ down one line of the current font.
 */
#include "platform/print/printer.h"

#include <algorithm>
#include <utility>

namespace print {

Printer::Printer(PrinterBackend& backend)
    : backend_(backend), device_name_(backend.DefaultPrinter()) {}

std::vector<std::string> Printer::Printers() const { return backend_.InstalledPrinters(); }

std::string Printer::DefaultPrinter() const { return backend_.DefaultPrinter(); }

void Printer::SetDeviceName(std::string device_name) { device_name_ = std::move(device_name); }

void Printer::SetFontSize(double points) {
  if (points > 0) font_.size = points;
}

void Printer::Print(std::string_view text) {
  // A line break inside the text ends the line there, as several Prints would.
  std::size_t start = 0;
  // Each line of a CRLF text loses its \r. Print("") still records an empty run and ends the line,
  // which keeps the blank line.
  for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1) {
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    PrintRun(line);
    EndLine();
  }
  PrintRun(text.substr(start));
  EndLine();
}

void Printer::PrintStay(std::string_view text) {
  PrintRun(text);
  x_ += backend_.TextWidth(font_, text);
}

double Printer::TextWidth(std::string_view text) const {
  // The widest line, as for a text printed across several lines.
  double widest = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    widest = std::max(widest, backend_.TextWidth(font_, line));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return widest;
}

double Printer::TextHeight(std::string_view text) const {
  // Line count times one line of the font, so "a\nb" is two lines and an empty text is one.
  const auto lines = 1 + std::count(text.begin(), text.end(), '\n');
  return static_cast<double>(lines) * backend_.TextHeight(font_);
}

double Printer::ScaleWidth() const {
  return document_ ? document_->page_size.width : backend_.PageSizeOf(device_name_).width;
}

double Printer::ScaleHeight() const {
  return document_ ? document_->page_size.height : backend_.PageSizeOf(device_name_).height;
}

void Printer::NewPage() {
  // With no document open, this opens one with its first page and then adds a second.
  OpenDocumentIfNeeded();
  document_->pages.emplace_back();
  x_ = 0;
  y_ = 0;
}

JobStatus Printer::EndDoc() {
  // The document is taken out before printing, so it is closed even when the job fails and cannot
  // be sent twice.
  std::optional<Document> finished = std::exchange(document_, std::nullopt);
  x_ = 0;
  y_ = 0;
  if (!finished) return JobStatus::Ok();
  return backend_.PrintOwned(std::move(*finished));
}

JobStatus Printer::PrintDocument(const Document& document) { return backend_.Print(document); }

void Printer::KillDoc() {
  document_.reset();
  x_ = 0;
  y_ = 0;
}

void Printer::OpenDocumentIfNeeded() {
  if (document_) return;
  document_.emplace();
  document_->device_name = device_name_;
  document_->page_size = backend_.PageSizeOf(device_name_);
  document_->pages.emplace_back();
}

void Printer::BreakPageIfFull() {
  const double height = document_->page_size.height;
  // A roll (height 0) never breaks, nor does a line at the top of a page, so a font taller than
  // the page cannot produce empty pages. Example: height 15000, y 14800 and a line of 276 give
  // 15076, so a new page starts.
  if (height <= 0 || y_ <= 0) return;
  if (y_ + backend_.TextHeight(font_) > height) {
    document_->pages.emplace_back();
    y_ = 0;
  }
}

void Printer::PrintRun(std::string_view text) {
  OpenDocumentIfNeeded();
  BreakPageIfFull();
  document_->pages.back().runs.push_back(TextRun{x_, y_, std::string(text), font_});
}

void Printer::EndLine() {
  x_ = 0;
  y_ += backend_.TextHeight(font_);
}

}  // namespace print
