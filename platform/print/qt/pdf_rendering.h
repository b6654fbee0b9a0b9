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

// The CUPS "PageSize" for a document on a paper roll: the roll's width and
// the length of its longest page, in points ("Custom.226.77x340.16"), so the
// queue prints the page as drawn instead of fitting it onto the roll's
// nominal sheet (centred on a metre of paper, a short slip turned on its
// side). Empty for a document on sheets, whose page is the queue's own.
std::string RollPageSizeOption(const Document& document);

}  // namespace print
