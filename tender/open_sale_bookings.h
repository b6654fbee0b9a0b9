// The rows a tender writes into an open sale and books at once (a part
// payment and its STILL DUE, a tip and its SUBTOTAL): their lines reach
// SALE.NEW inside the transaction that books them, and the transaction
// records the lines it booked (where they end in SALE.NEW, and their bytes).
// A start that finds such rows in SALE.NEW without that record books them
// then, once, so a crash between the lines and the commit loses no payment
// and books none twice. The records go with the close of the sale.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/sale_record.h"
#include "platform/db/database.h"
#include "tender/closing_bookings.h"

// One pair of rows of an open sale and what they book.
struct OpenSaleRows {
  std::int64_t end = 0;  // where the pair's lines end in SALE.NEW
  std::string bytes;     // the pair's lines as the file holds them
  ClosingBookings bookings;
};

// Inside the transaction that books rows just appended to SALE.NEW, which
// was `length_before` bytes long before them.
void RecordRowsBooked(db::Database& media, const std::filesystem::path& sale_file, std::uintmax_t length_before);

// The close of the sale: inside its transaction, every record goes.
void ClearRowsBooked(db::Database& media);

// The booked rows of the open sale in `content` (SALE.NEW as read): each
// tender line followed by STILL DUE, each TIP followed by SUBTOTAL, with
// its bookings. A sale on an account is not read (its payments are booked
// with the account).
std::vector<OpenSaleRows> OpenSaleRowsOf(std::string_view content, const std::vector<TenderWord>& tenders);

// Whether the rows' booking is recorded.
bool RowsBooked(db::Database& media, const OpenSaleRows& rows);
// Inside a transaction: the rows' booking, and its record.
void BookRows(db::Database& media, const OpenSaleRows& rows);
