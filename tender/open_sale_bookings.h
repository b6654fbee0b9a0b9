// The rows a tender writes into an open sale and books at once (a part
// payment and its STILL DUE, a tip and its SUBTOTAL; on an account, a part
// payment and its STILL DUE or a tip and its TOTAL DUE, which also write
// the account's balance): their lines reach SALE.NEW inside the transaction
// that books them, and the transaction records the lines it booked (where
// they end in SALE.NEW, and their bytes). A start that finds such rows in
// SALE.NEW without that record books them then, once, so a crash between
// the lines and the commit loses no payment and books none twice. The
// records go with the close of the sale.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/till.h"
#include "common/sale_record.h"
#include "platform/db/database.h"
#include "platform/files/data_directory.h"
#include "tender/closing_bookings.h"
#include "tender/taken_back_totals.h"

// One pair of rows of an open sale and what they book.
struct OpenSaleRows {
  std::int64_t end = 0;  // where the pair's lines end in SALE.NEW
  std::string bytes;     // the pair's lines as the file holds them
  ClosingBookings bookings;
  // A VOID or REFUND: its counts, in place of `bookings`.
  std::optional<TakenBackTotals> taken_back = std::nullopt;
};

// Inside the transaction that books rows just appended to SALE.NEW, which
// was `length_before` bytes long before them: the pairs among them that
// OpenSaleRowsOf finds, recorded as the start finds them (a voucher's
// reference line, say, is no part of its pair). Throws db::DbError when the
// file cannot be read back.
void RecordRowsBooked(db::Database& media, const std::filesystem::path& sale_file, std::uintmax_t length_before,
                      const std::vector<TenderWord>& tenders);

// The same for the sale `content` that is about to be SALE.NEW (a recalled
// sale, whose voids and refunds its commit books).
void RecordRowsBookedIn(db::Database& media, std::string_view content, std::uintmax_t length_before,
                        const std::vector<TenderWord>& tenders);

// The close of the sale: inside its transaction, every record goes.
void ClearRowsBooked(db::Database& media);
// Whether any record is there.
bool AnyRowsBooked(db::Database& media);

// The booked rows of the open sale in `content` (SALE.NEW as read): each
// tender line followed by STILL DUE, each TIP followed by SUBTOTAL, with
// its bookings; each VOID or REFUND from its marker line to the ITEMS line
// after its item, with its counts as the sale's lines count it. On an account's sale (its first line the account's opening
// line) a part payment also books the account's tab_payment, and TIP is
// followed by TOTAL DUE; either leaves the account's balance at the amount
// of its second line.
std::vector<OpenSaleRows> OpenSaleRowsOf(std::string_view content, const std::vector<TenderWord>& tenders);

// The words of the tender rows as this till writes them (the card and
// voucher rows carry their fixed words whatever the labels).
std::vector<TenderWord> TenderWordsOf(const files::DataDirectory& data, ConfigCache& config);

// At a start: books the rows of the till's SALE.NEW whose booking is not
// recorded, each pair in one transaction with its record. The reason when
// one could not be booked; nothing is booked twice either way. A file
// without such rows needs no database.
std::optional<std::string> BookRowsNotBooked(Till& till);

// Whether the rows' booking is recorded.
bool RowsBooked(db::Database& media, const OpenSaleRows& rows);
// Inside a transaction: the rows' booking, and its record.
void BookRows(db::Database& media, const OpenSaleRows& rows);
