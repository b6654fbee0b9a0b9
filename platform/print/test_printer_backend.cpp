/*
 * Stands in for a printing system: printer and metric queries are answered from its own fields,
 * and each document that passes the failure checks is kept in documents_, which PrintedText
 * renders back by its 1-based number.
 */
#include "platform/print/test_printer_backend.h"

#include <algorithm>
#include <utility>

#include "platform/print/text_rendering.h"
#include "platform/print/utf8_text.h"

namespace print {

TestPrinterBackend::TestPrinterBackend(std::vector<std::string> printers)
    : printers_(std::move(printers)) {}

std::string TestPrinterBackend::DefaultPrinter() {
  return printers_.empty() ? std::string() : printers_.front();
}

PageSize TestPrinterBackend::PageSizeOf(std::string_view device_name) {
  const auto found = page_sizes_.find(device_name);
  return found != page_sizes_.end() ? found->second : PageSize{4320, 0};
}

double TestPrinterBackend::TextWidth(const Font& font, std::string_view text) {
  // Counts characters, not bytes: three characters in a 10-point font give 3 x 10 x 10 = 300
  // twips.
  return static_cast<double>(Utf8Length(text)) * font.size * 10.0;
}

double TestPrinterBackend::TextHeight(const Font& font) { return font.size * 23.0; }

JobStatus TestPrinterBackend::Print(const Document& document) { return PrintOwned(document); }

JobStatus TestPrinterBackend::PrintOwned(Document document) {
  // The checks run in this order: FailJobs first, then an uninstalled device, then a refusing one;
  // only a document that passes all three is kept.
  if (!failure_.empty()) return JobStatus::Failed(failure_);
  if (std::find(printers_.begin(), printers_.end(), document.device_name) == printers_.end()) {
    return JobStatus::Failed("The printer \"" + document.device_name + "\" is not installed.");
  }
  if (refusing_.contains(document.device_name)) return JobStatus::Failed(std::string(kPrinterOffline));
  documents_.push_back(std::move(document));
  return JobStatus::Ok();
}

std::string TestPrinterBackend::PrintedText(std::size_t number) const {
  // Numbers restart after ForgetDocuments, since they index only what is kept now.
  if (number == 0 || number > documents_.size()) return {};
  return RenderAsText(documents_[number - 1]);
}

}  // namespace print
