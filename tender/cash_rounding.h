// The cash rounding of an amount due: the coins the till no longer takes are
// given to the customer, toward zero.
#pragma once

#include "platform/basic/currency.h"

// An amount to two decimals as the tender reads it back from its "####.00"
// text (halves away from zero).
basic::Currency TwoPlaces(basic::Currency amount);

struct CashRounding {
  basic::Currency rounding;  // r: what came off, never negative
  basic::Currency due;       // the amount due moved toward zero by r
};

// `due` is already to two decimals; `step` is media.round_value in cents (0 =
// no rounding, 5 or 10). The cents digit c of |due| gives r = c below the
// step, c - step above it, nothing at the step.
CashRounding RoundCashDue(basic::Currency due, int step);
