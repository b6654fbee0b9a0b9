/*
 * Rounds a cash amount due toward zero by its cents digit against a rounding step, and rereads
 * amounts to two decimals through their formatted text.
 */
#include "tender/cash_rounding.h"

#include <cstdlib>

#include "platform/basic/format.h"
#include "platform/basic/val.h"

basic::Currency TwoPlaces(basic::Currency amount) {
  return basic::CCur(basic::Val(basic::Format(amount, "####.00")));
}

CashRounding RoundCashDue(basic::Currency due, int step) {
  constexpr std::int64_t kCent = basic::Currency::kScale / 100;
  if (step <= 0) return {basic::Currency(), due};
  const std::int64_t cents = std::llabs(due.raw()) / kCent;
  const std::int64_t digit = cents % 10;
  std::int64_t r = 0;
  // With step 5, a due of 12.37 has digit 7, so r is 2 and the due becomes 12.35; 12.33 gives r of
  // 3 and 12.30.
  if (digit < step) {
    r = digit;
  } else if (digit > step) {
    r = digit - step;
  }
  const basic::Currency rounding = basic::Currency::FromRaw(r * kCent);
  return {rounding, due.raw() >= 0 ? due - rounding : due + rounding};
}
