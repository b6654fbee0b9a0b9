// plu.jxf, a product file of fixed positions: "9001" lines carry a product,
// "8001" lines rename a main group, every other line is passed over. The
// whole file is read and checked before anything is stored.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/basic/currency.h"

struct JxfProduct {
  std::size_t line = 0;  // from 1
  double number = 0;
  std::string name;
  basic::Currency price1;  // in rand, the file's cents divided by 100
  basic::Currency price2;
  int group = 0;  // 0 to 255
};

struct JxfGroup {
  std::size_t line = 0;
  int number = 0;    // 0 to 255
  std::string name;  // "GROUP" and the number when the line has none
};

struct JxfContents {
  std::vector<JxfProduct> products;
  std::vector<JxfGroup> groups;
  // In file order: true for a product, false for a group, so both are
  // applied as the file lists them.
  std::vector<bool> order;
  std::string problem;  // "line 7: ..." for the first line that cannot be read
};

JxfContents ReadJxf(std::string_view content);
