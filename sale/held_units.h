// The whole units of each product a sale holds, by the code its item lines
// carry, as the VOID key counts them. Asked at every item line of a sale,
// and a long sale names thousands of products: the codes and their units
// stand together in one list, found through a small table of places, so a
// look-up touches few places and the whole takes little room.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The whole units held once an item line of `quantity` units is added to
// `held` (rounded half to even, as the VOID key counts them). Throws
// basic::OverflowError past what the count holds (16 bits).
double UnitsAfter(double held, float quantity);

class HeldUnits {
 public:
  // The units of `code`; 0 for a code no line has named.
  double Of(std::string_view code) const;
  // The units of `code`, made 0 if no line has named it.
  double& operator[](std::string_view code);

  std::size_t size() const { return entries_.size(); }
  // The same codes with the same units, in whatever order they came.
  bool operator==(const HeldUnits& other) const;

 private:
  // The units of `code`; nothing for a code no line has named.
  const double* Find(std::string_view code) const;
  static constexpr std::uint32_t kFree = 0;
  // The slot of `code`, or the free slot where it would go.
  std::size_t SlotOf(std::string_view code) const;
  void Grow();

  std::vector<std::pair<std::string, double>> entries_;  // in the order named
  // Each slot 0 (free) or one more than the place of an entry; a power of
  // two of them, at most half used.
  std::vector<std::uint32_t> slots_;
};
