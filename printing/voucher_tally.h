// The vouchers sold on one receipt, by unit value: up to ten values, each
// with the number of tickets it still needs.
#pragma once

#include <array>
#include <cstdint>

#include "platform/basic/currency.h"

class VoucherTally {
 public:
  struct Slot {
    basic::Currency value;
    std::int16_t count = 0;
  };

  // Adds `count` tickets of `value` to the slot holding that value, or to the
  // first empty slot; an eleventh distinct value adds nothing.
  void Add(basic::Currency value, std::int16_t count);

  // A sold-voucher row was seen on the receipt.
  bool seen = false;
  // The unit value of the last sold-voucher row, kept for a row whose
  // quantity gives no value of its own.
  basic::Currency last_unit;

  const std::array<Slot, 10>& slots() const { return slots_; }

 private:
  std::array<Slot, 10> slots_{};
};
