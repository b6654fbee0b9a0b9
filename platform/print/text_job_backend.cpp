/*
 * Sends each document to its printer as raw plain text through the spooler, while reporting
 * text-printer metrics so that the layout lands on whole columns; printer names and page widths
 * come from the installed backend.
 */
#include "platform/print/text_job_backend.h"

#include "platform/files/text_encoding.h"
#include "platform/print/text_rendering.h"
#include "platform/print/utf8_text.h"

namespace print {
namespace {

// One printed line of a text printer, in twips, for any font.
constexpr double kTextLineHeight = 240.0;

}  // namespace

PageSize TextJobBackend::PageSizeOf(std::string_view device_name) {
  return PageSize{installed_.PageSizeOf(device_name).width, 0};
}

double TextJobBackend::TextWidth(const Font&, std::string_view text) {
  return static_cast<double>(Utf8Length(text)) * kTwipsPerTextColumn;
}

double TextJobBackend::TextHeight(const Font&) { return kTextLineHeight; }

JobStatus TextJobBackend::Print(const Document& document) {
  const RawJobResult sent = RawPrintJob(spooler_, document.device_name, kTextJobName, PlainTextJob(document));
  // A failed job reports the spooler's error text as its status.
  return sent.printed() ? JobStatus::Ok() : JobStatus::Failed(sent.error);
}

std::string PlainTextJob(const Document& document) {
  std::string text;
  for (const char character : RenderAsText(document)) {
    // A CR before each LF ends every line with CR LF, the page separator too: "\f\n" becomes
    // "\f\r\n".
    if (character == '\n') text += '\r';
    text += character;
  }
  return files::EncodeWindows1252(text);
}

}  // namespace print
