#include "tender/stock_moves.h"

#include "platform/basic/number_text.h"
#include "platform/files/directories.h"
#include "platform/files/text_file.h"

bool AppendStockMove(const StockPosting& posting, double product_id, const std::string& quantity) {
  if (posting.pos_number <= 1 || posting.pos_number >= 10) return true;
  if (!files::EnsureDirectory(posting.data.Resolve("OUT"))) return false;
  return files::AppendLine(posting.data.Resolve("OUT\\STOCK.TXT"), basic::NumberText(product_id) + "," + quantity);
}
