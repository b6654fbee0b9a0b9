// SALE.NEW as a close, a NO SALE or a Cancel Sale reads it back once its
// last lines are in (Form1::ReadBackSaleFile, sale/sale_read_back.cpp).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/sale_record.h"

struct SaleReadBack {
  std::optional<std::string> sale;  // the file's bytes, or as the key wrote them (set_aside)
  std::string in_the_way;           // "SALE.NEW: a folder stands at its name", when not read
  // SALE.NEW could not be read: `sale` holds what the key read of it before
  // its lines and the lines it wrote, byte for byte, and the key is set
  // aside from those, the till going on.
  bool set_aside = false;
};

// SALE.NEW as a close or a Cancel Sale finds it before its lines: its bytes
// into `bytes` (nothing where there is no file) and its lines into `sale`.
// Where it stands but cannot be read, or holds a line that is no sale line,
// what is wrong, and the key takes no line: "SALE.NEW cannot be read
// (SALE.NEW: permission denied)", "SALE.NEW cannot be read as a sale (line
// 3: 3 values where 7 belong)".
std::optional<std::string> ReadSaleBeforeKey(const std::filesystem::path& file, std::optional<std::string>& bytes,
                                             SaleFileContents& sale);

// What the clerk is told of a NO SALE or a cancelled sale (`done`: "The NO
// SALE is counted") set aside because SALE.NEW could not be read back.
std::string SetAsideUnreadText(const std::string& done, const std::string& in_the_way);

// Whether a problem of kept work is SALE.NEW's removal waiting: of a key set
// aside as above, the clerk was told when it was set aside.
bool AboutSaleFileRemoval(const std::string& problem);
