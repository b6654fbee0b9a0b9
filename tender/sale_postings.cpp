/*
 * Discount lines are turned into postings and then booked, with the stock moves, into media.mdb.
 */
#include "tender/sale_postings.h"

#include "common/sale_record.h"
#include "platform/basic/val.h"
#include "tender/money_field.h"
#include "tender/stock_moves.h"

std::optional<DiscountPosting> DiscountPostingOf(const SaleRecord& line) {
  const double code = basic::Val(line.code);
  // Only codes -3 and -4 are discounts. Any other value, including a code that does not read as a
  // number, books nothing.
  if (code == -3) return DiscountPosting{line.amount, "disc_vat"};
  if (code == -4) return DiscountPosting{line.amount, "disc_nvat"};
  return std::nullopt;
}

void BookSalePostings(db::Database& media, const files::DataDirectory& data, const SalePostings& postings) {
  for (const DiscountPosting& discount : postings.discounts) {
    db::Recordset row = media.OpenRecordset("media");
    row.Edit();
    for (const char* field : {"discount_total", "disctot_plu", discount.vat_field}) {
      // The amount is negative, so the totals rise: for example, an amount of -2.50 on a total of
      // 10.00 leaves 12.50.
      row.SetField(field, MoneyField(row, field) - discount.amount);
    }
    row.Update();
  }
  // This runs after every discount, with the place handed on as given.
  RecordStockMoves(media, data, postings.stock_moves, postings.stock_place);
}
