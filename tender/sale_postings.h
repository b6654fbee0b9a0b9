// What the posting of a sale's lines books in media.mdb: the discount lines'
// totals and the stock moves reported to the master. The posting itself
// writes veldo.mdb only and hands these back, so that each file's part of a
// close commits on its own (tender/close_record.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/basic/currency.h"
#include "platform/db/database.h"
#include "platform/files/data_directory.h"

struct SaleRecord;

struct DiscountPosting {
  basic::Currency amount;  // as the discount line shows it (negative)
  const char* vat_field;   // "disc_vat" or "disc_nvat"
};

struct SalePostings {
  std::vector<DiscountPosting> discounts;
  std::vector<std::string> stock_moves;  // "PRODUCTID,quantity" lines for OUT\STOCK.TXT
  // Where they go, as veldo.mdb's part of a close recorded it; none: at the end.
  std::optional<std::int64_t> stock_place;
};

// What a discount line (code -3 with VAT, -4 without) books; nothing for
// any other line.
std::optional<DiscountPosting> DiscountPostingOf(const SaleRecord& line);

// Inside the caller's transaction: each discount line taken off
// discount_total, disctot_plu and its VAT field of media row 1, and the
// stock moves recorded for OUT\STOCK.TXT.
void BookSalePostings(db::Database& media, const files::DataDirectory& data, const SalePostings& postings);
