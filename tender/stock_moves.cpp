#include "tender/stock_moves.h"

#include "platform/basic/number_text.h"
#include "platform/files/directories.h"
#include "platform/files/text_file.h"

void AppendStockMove(const StockPosting& posting, double product_id, const std::string& quantity) {
  if (posting.pos_number <= 1 || posting.pos_number >= 10) return;
  posting.moves.push_back(basic::NumberText(product_id) + "," + quantity);
}

bool WriteStockMoves(const files::DataDirectory& data, const std::vector<std::string>& moves) {
  if (moves.empty()) return true;
  if (!files::EnsureDirectory(data.Resolve("OUT"))) return false;
  return files::AppendLines(data.Resolve("OUT\\STOCK.TXT"), moves);
}
