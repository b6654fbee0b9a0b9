// The largest amount a sale line, tender or pay out may carry: the totals
// that take it (group totals above all) hold no more, and would otherwise
// start again from 0 without a word.
#pragma once

#include <cstdint>

#include "platform/basic/currency.h"

inline constexpr basic::Currency kLargestAmount =
    basic::Currency::FromRaw(std::int64_t{99999999} * basic::Currency::kScale);

inline bool BeyondAmountLimit(basic::Currency amount) { return amount > kLargestAmount || amount < -kLargestAmount; }

// The largest quantity, either way, a sale line may carry: what the X key
// takes for the next item.
inline constexpr double kLargestQuantity = 9999;
