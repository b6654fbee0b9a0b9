// Stock moves reported to the master till: every deduction from a product's
// stock on hand made at tills 2 to 9 becomes one line "PRODUCTID,quantity" of
// OUT\STOCK.TXT, which the exchange carries to the master.
#pragma once

#include <cstdint>
#include <string>

#include "platform/db/database.h"
#include "platform/files/data_directory.h"

// What the posting of a sale's stock needs to know.
struct StockPosting {
  db::Database& veldo;
  const files::DataDirectory& data;
  std::uint8_t pos_number = 0;
};

// Appends one line to OUT\STOCK.TXT (file and folder made when missing),
// only on POS 2 to 9. `quantity` is the decimal text of what was deducted.
// False when the line could not be put on the disk.
bool AppendStockMove(const StockPosting& posting, double product_id, const std::string& quantity);
