// Which parts of a close each database file holds. The close books a sale in
// two commits, one a file (each a single flush through the file's
// write-ahead log): first the posting in veldo.mdb (products, groups, stock),
// then the bookings in media.mdb (receipt number, takings, discounts, the
// stock moves to report). Each commit also records the sale it booked in its
// own file, by receipt number and a fingerprint of the closed SALE.NEW
// (receipt numbers start again after a Z report; the fingerprint tells one
// sale from another). The start after a crash between the two books only the
// part a file lacks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/database.h"

struct CloseKey {
  int receipt_number = 0;  // as the receipt-number row shows it
  std::string sale_hash;   // fingerprint of SALE.NEW as the close left it
  bool operator==(const CloseKey&) const = default;
};

CloseKey CloseKeyOf(int receipt_number, std::string_view closed_sale_file);

struct CloseParts {
  bool posted = false;  // veldo.mdb's part
  bool booked = false;  // media.mdb's part
};

// What the files hold of the close `key`. Files that never recorded a close
// (from before the records) hold both parts exactly when media row 1 holds
// the receipt number, as the close then booked both in one commit.
CloseParts ClosePartsDone(db::Database& till, const CloseKey& key);

// Inside the commit of the file's part: the record of the close it books;
// veldo.mdb's with where media.mdb's part puts the sale's stock moves (none
// when the sale moves no stock).
void RecordPosted(db::Database& veldo, const CloseKey& key, std::optional<std::int64_t> stock_place);
void RecordBooked(db::Database& media, const CloseKey& key);

// Where the stock moves of the close `key` go, when veldo.mdb's record is of
// that close and holds it. media.mdb put back from a copy taken before the
// close lacks its part, while the killed run may have written the moves.
std::optional<std::int64_t> StockPlacePosted(db::Database& veldo, const CloseKey& key);
