// The whole units of each product a sale holds, by the code its item lines
// carry, as the VOID key counts them. Asked at every item line of a sale,
// and a long sale names thousands of products: the codes and their units
// stand together in one table, so a look-up touches one place, not a bucket
// and a node apart.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class HeldUnits {
 public:
  // The units of `code`; 0 for a code no line has named.
  double Of(std::string_view code) const;
  // The units of `code`, made 0 if no line has named it.
  double& operator[](std::string_view code);

  std::size_t size() const { return used_; }
  // The same codes with the same units, in whatever order they came.
  bool operator==(const HeldUnits& other) const;

 private:
  struct Slot {
    std::string code;
    double units = 0;
    bool used = false;
  };
  // The slot of `code`, or the free slot where it would go.
  std::size_t SlotOf(std::string_view code) const;
  void Grow();

  std::vector<Slot> slots_;  // a power of two of them, at most half used
  std::size_t used_ = 0;
};
