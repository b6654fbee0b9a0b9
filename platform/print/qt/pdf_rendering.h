// A document drawn as PDF with real fonts: the form in which the Qt backend
// hands a drawn document to CUPS.
#pragma once

#include <optional>
#include <string>

#include "platform/print/document.h"

namespace print {

// The PDF bytes, one PDF page per page. A page on a paper roll is as long as
// its text. Nothing when Qt cannot draw it. Needs a QGuiApplication.
std::optional<std::string> RenderPdf(const Document& document);

}  // namespace print
