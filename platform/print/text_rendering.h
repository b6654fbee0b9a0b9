// A finished document as plain text, for tests and the scenario runner.
#pragma once

#include <string>

#include "platform/print/document.h"

namespace print {

// Twips per text column: a character of a 10-point font under the test metrics.
inline constexpr double kTwipsPerTextColumn = 100.0;

// Every distinct Y of a page is one line, top to bottom (an empty printed line
// stays as an empty line). A run starts at column round(X / 100) and takes one
// column per character; a later run overwrites an earlier one where they
// overlap, and characters left of column 0 are cut off. Lines lose their
// trailing blanks and end with "\n"; pages after the first start with a line
// holding only "\f".
std::string RenderAsText(const Document& document);

}  // namespace print
