/*
 * Skips blanks, takes one optional sign, skips blanks again, and passes what remains to Val and
 * then CCur. Because the sign is applied afterwards, "- 12.50" gives -12.50 rather than 0.
 */
#include "platform/basic/amount_shown.h"

#include "platform/basic/val.h"

namespace basic {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view SkipBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

bool StartsANumber(std::string_view text) {
  return !text.empty() && ((text.front() >= '0' && text.front() <= '9') || text.front() == '.');
}

}  // namespace

Currency AmountShown(std::string_view text) {
  text = SkipBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text = SkipBlanks(text.substr(1));
  }
  // A leading '.' counts as a number, so ".50" reads as 0.50. Text such as "-" or "abc" returns a
  // zero Currency.
  if (!StartsANumber(text)) return Currency();
  const Currency amount = CCur(Val(text));
  return negative ? -amount : amount;
}

}  // namespace basic
