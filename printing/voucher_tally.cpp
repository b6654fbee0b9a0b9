/*
 * Adds tickets to the slot already holding the value, otherwise claims the first slot still at a
 * default value.
 */
#include "printing/voucher_tally.h"

void VoucherTally::Add(basic::Currency value, std::int16_t count) {
  // Matching comes first, so each value keeps one slot and repeated rows add up.
  for (Slot& slot : slots_) {
    if (slot.value == value) {
      slot.count = static_cast<std::int16_t>(slot.count + count);
      return;
    }
  }
  for (Slot& slot : slots_) {
    if (slot.value == basic::Currency()) {
      slot = Slot{value, count};
      return;
    }
  }
}
