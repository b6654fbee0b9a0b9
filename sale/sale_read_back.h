// SALE.NEW as a close or a NO SALE reads it back once its last lines are in
// (Form1::ReadBackSaleFile, sale/sale_read_back.cpp).
#pragma once

#include <optional>
#include <string>

struct SaleReadBack {
  std::optional<std::string> sale;  // the file's bytes; nothing when it could not be read
  std::string in_the_way;           // "SALE.NEW: a folder stands at its name", when not read
};
