// A printed document as text, so a document can be kept (in a database
// record) and printed later exactly as it was drawn: its printer, page size
// and margins, and every run with its place and font. Line breaks and tabs
// in texts are escaped, so every run is one line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/print/document.h"

namespace print {

std::string DocumentText(const Document& document);
// Nothing when the text is not one DocumentText made.
std::optional<Document> DocumentFromText(std::string_view text);

}  // namespace print
