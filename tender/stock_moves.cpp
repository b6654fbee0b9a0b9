/*
 * Gathers a sale's stock moves as "product,quantity" lines on tills 2 to 9. It hands them to the
 * pending-append work for OUT\STOCK.TXT, and StockMovesPlace gives the place that RecordStockMoves
 * can record with.
 */
#include "tender/stock_moves.h"

#include "common/pending_work.h"
#include "platform/basic/number_text.h"

void AppendStockMove(const StockPosting& posting, double product_id, const std::string& quantity) {
  // Till numbers 0, 1 and 10 or more add no line.
  if (posting.pos_number <= 1 || posting.pos_number >= 10) return;
  // `moves` is a reference member, so the const posting still adds to the caller's vector.
  posting.moves.push_back(basic::NumberText(product_id) + "," + quantity);
}

namespace {

constexpr const char* kStockMovesFile = "OUT\\STOCK.TXT";

}  // namespace

void RecordStockMoves(db::Database& media, const files::DataDirectory& data, const std::vector<std::string>& moves,
                      std::optional<std::int64_t> place) {
  RecordPendingAppend(media, data, kStockMovesFile, moves, place);
}

std::optional<std::int64_t> StockMovesPlace(db::Database& media, const files::DataDirectory& data,
                                            const std::vector<std::string>& moves) {
  if (moves.empty()) return std::nullopt;
  return NextAppendPlace(media, data, kStockMovesFile);
}
