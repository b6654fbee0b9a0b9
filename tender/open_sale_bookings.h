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
#include "tender/booked_rows_rule.h"
#include "tender/closing_bookings.h"

// Inside the transaction that books them: the record of `rows`, found by
// the rule (booked_rows_rule.h) in the lines just appended to SALE.NEW or
// written into it (a recalled sale, whose voids and refunds its commit
// books).
void RecordRowsBooked(db::Database& media, const std::vector<OpenSaleRows>& rows);
// The same for rows that stand at `lines` in `sale`.
void RecordRowsBooked(db::Database& media, std::string_view sale, const std::vector<BookedLines>& lines);

// The close of the sale: inside its transaction, every record goes.
void ClearRowsBooked(db::Database& media);
// Whether any record is there.
bool AnyRowsBooked(db::Database& media);

// The booked rows of the open sale in `content` (SALE.NEW as read), by the
// rule of booked_rows_rule.h, the sale's account told by its first line. On
// an account's sale a part payment also books the account's tab_payment,
// and either pair leaves the account's balance at the amount of its second
// line.
std::vector<OpenSaleRows> OpenSaleRowsOf(std::string_view content, const std::vector<TenderWord>& tenders);

// The words of the tender rows as this till writes them (the card and
// voucher rows carry their fixed words whatever the labels).
std::vector<TenderWord> TenderWordsOf(const files::DataDirectory& data, ConfigCache& config);

// At a start: books the rows of the till's SALE.NEW whose booking is not
// recorded, each pair in one transaction with its record. The reason when
// one could not be booked; nothing is booked twice either way. A file
// without such rows needs no database.
std::optional<std::string> BookRowsNotBooked(Till& till);

// The upgrade of a media.mdb an older build wrote (common/schema_upgrade.h),
// inside its transaction of `media`: that build booked a VOID's or REFUND's
// counts at its key and recorded nothing, so each one of the sale in
// SALE.NEW that the start would book (an open sale's, or a close's not yet
// booked) is recorded as booked. What it recorded, for the report.
std::vector<std::string> RecordOlderBuildsTakenBackRows(db::Database& media, const files::DataDirectory& data,
                                                        const std::vector<TenderWord>& tenders);

// Whether the rows' booking is recorded.
bool RowsBooked(db::Database& media, const OpenSaleRows& rows);
// Inside a transaction: the rows' booking, and its record.
void BookRows(db::Database& media, const OpenSaleRows& rows);
