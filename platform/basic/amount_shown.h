#pragma once

#include <string_view>

#include "platform/basic/currency.h"

namespace basic {

// The amount a text shows that Format wrote with a money pattern, as a grid
// cell holds it: "12.50", ".50", " 12.50", "-12.50", and the "- 12.50" that
// the pattern " ###.00" gives a negative amount (its sign stands before the
// pattern's blank, which Val would read as 0). Blanks before and after the
// sign are skipped; the number is read as Val reads it, up to the first
// character that cannot continue it. Empty, or no number after the sign, is
// 0. Throws OverflowError for an amount Currency cannot hold.
Currency AmountShown(std::string_view text);

}  // namespace basic
