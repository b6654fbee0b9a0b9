// Stock moves reported to the master till: every deduction from a product's
// stock on hand made at tills 2 to 9 becomes one line "PRODUCTID,quantity" of
// OUT\STOCK.TXT, which the exchange carries to the master.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/files/data_directory.h"

// What the posting of a sale's stock needs to know. The moves of one sale
// are gathered in `moves` and recorded together when its posting is done,
// so a posting that fails part-way reports none of them.
struct StockPosting {
  db::Database& veldo;
  const files::DataDirectory& data;
  std::uint8_t pos_number = 0;
  std::vector<std::string>& moves;
};

// One line "PRODUCTID,quantity" for OUT\STOCK.TXT, only on POS 2 to 9.
// `quantity` is the decimal text of what was deducted.
void AppendStockMove(const StockPosting& posting, double product_id, const std::string& quantity);

// Inside the transaction that posts the sale: the gathered lines are recorded
// to go to OUT\STOCK.TXT (folder and file made when missing) once it commits,
// exactly once (common/pending_work.h).
// `place`: where the sale's posting recorded they go (StockMovesPlace), so
// that moves a run wrote before its record was lost are not written twice.
void RecordStockMoves(db::Database& media, const files::DataDirectory& data, const std::vector<std::string>& moves,
                      std::optional<std::int64_t> place = std::nullopt);

// Where `moves` recorded now would go in OUT\STOCK.TXT; none when there are
// none, so that a sale that moves no stock (every sale of the master) does
// not look for the file, which only the exchange's tills hold: its name is
// found only by reading the OUT folder.
std::optional<std::int64_t> StockMovesPlace(db::Database& media, const files::DataDirectory& data,
                                            const std::vector<std::string>& moves);
