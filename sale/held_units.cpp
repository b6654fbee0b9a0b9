/*
 * Maps product codes to unit counts with open addressing. `entries_` keeps the pairs in the order
 * they were first named, and `slots_` holds 1-based places into it, probed linearly. operator[]
 * grows the table before an insert would fill more than half of it, so SlotOf always finds a free
 * slot. Equality looks each code up in the other table, so order does not matter.
 */
#include "sale/held_units.h"

#include <functional>

#include "platform/basic/rounding.h"

// For example, 3 held and -0.5 give 2.5, which rounds to 2.
double UnitsAfter(double held, float quantity) { return basic::CInt(held + quantity); }

std::size_t HeldUnits::SlotOf(std::string_view code) const {
  // The size is always a power of two, so the mask stands in for a modulo.
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = std::hash<std::string_view>()(code) & mask;
  // Never full: the table grows before half its slots are used.
  while (slots_[at] != kFree && entries_[slots_[at] - 1].first != code) at = (at + 1) & mask;
  return at;
}

double HeldUnits::Of(std::string_view code) const {
  const double* units = Find(code);
  return units != nullptr ? *units : 0;
}

const double* HeldUnits::Find(std::string_view code) const {
  // Before the first insert there are no slots, and `size() - 1` would wrap.
  if (slots_.empty()) return nullptr;
  const std::uint32_t slot = slots_[SlotOf(code)];
  return slot == kFree ? nullptr : &entries_[slot - 1].second;
}

double& HeldUnits::operator[](std::string_view code) {
  // With 8 entries and 16 slots, (8 + 1) * 2 = 18 > 16, so the table grows to 32 before the ninth.
  // An empty table grows to 16.
  if ((entries_.size() + 1) * 2 > slots_.size()) Grow();
  std::uint32_t& slot = slots_[SlotOf(code)];
  if (slot == kFree) {
    entries_.emplace_back(std::string(code), 0.0);
    // The stored place is one more than the index, so 0 can mean free.
    slot = static_cast<std::uint32_t>(entries_.size());
  }
  return entries_[slot - 1].second;
}

void HeldUnits::Grow() {
  // Every entry is placed again; the entry indices themselves do not change.
  slots_.assign(slots_.empty() ? 16 : slots_.size() * 2, kFree);
  for (std::size_t n = 0; n < entries_.size(); ++n) {
    slots_[SlotOf(entries_[n].first)] = static_cast<std::uint32_t>(n + 1);
  }
}

bool HeldUnits::operator==(const HeldUnits& other) const {
  // Codes are unique, so equal sizes plus a match for every code here means the other table holds
  // exactly these codes.
  if (size() != other.size()) return false;
  for (const auto& [code, units] : entries_) {
    const double* others = other.Find(code);
    if (others == nullptr || *others != units) return false;
  }
  return true;
}
