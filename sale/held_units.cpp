#include "sale/held_units.h"

#include <functional>
#include <utility>

std::size_t HeldUnits::SlotOf(std::string_view code) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = std::hash<std::string_view>()(code) & mask;
  // Never full: the table grows before half its slots are used.
  while (slots_[at].used && slots_[at].code != code) at = (at + 1) & mask;
  return at;
}

double HeldUnits::Of(std::string_view code) const {
  if (slots_.empty()) return 0;
  const Slot& slot = slots_[SlotOf(code)];
  return slot.used ? slot.units : 0;
}

double& HeldUnits::operator[](std::string_view code) {
  if ((used_ + 1) * 2 > slots_.size()) Grow();
  Slot& slot = slots_[SlotOf(code)];
  if (!slot.used) {
    slot.code = code;
    slot.used = true;
    ++used_;
  }
  return slot.units;
}

void HeldUnits::Grow() {
  std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots_.empty() ? 16 : slots_.size() * 2));
  for (Slot& slot : old) {
    if (slot.used) slots_[SlotOf(slot.code)] = std::move(slot);
  }
}

bool HeldUnits::operator==(const HeldUnits& other) const {
  if (used_ != other.used_) return false;
  for (const Slot& slot : slots_) {
    if (slot.used && other.Of(slot.code) != slot.units) return false;
  }
  return true;
}
