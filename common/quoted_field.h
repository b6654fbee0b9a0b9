// Text values written between double quotes into the system's comma files
// (sale lines, pay-out lines, BUTTONS.INF). The files have no escaping, so a
// value must not hold a quote or a line break, or the line would read back
// as other values.
#pragma once

#include <string>
#include <string_view>

// `text` with each " turned into ' and control characters dropped (C0
// controls, DEL and the UTF-8 encoded C1 controls).
std::string CleanQuotedFieldText(std::string_view text);

// Typed text as a sale line keeps it: cleaned as above, and without the
// direction controls, which would make the line read otherwise than it is.
std::string TypedLineText(std::string_view text);

// "text", cleaned as above.
std::string QuotedField(std::string_view text);
// The same appended to `out`.
void AppendQuotedField(std::string& out, std::string_view text);
