// The tables of media.mdb, the settings-and-totals database: every field that
// the system reads or writes, with its Jet type, and the indexes its look-ups
// use. Rows taken "by position" are in table order (see platform/db).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/db/database.h"

inline constexpr std::string_view kMediaTable = "media";        // row 1 settings and totals, row 2 the Z2 period
inline constexpr std::string_view kClerkTable = "clerk";        // clerks 0..99 in table order
inline constexpr std::string_view kTabsTable = "Tabs";          // accounts 1..100, ID = position
inline constexpr std::string_view kFlagsTable = "Flags";        // one row of options
inline constexpr std::string_view kHappyHourTable = "HAPPY_HOUR";  // rows Sunday..Saturday
inline constexpr std::string_view kLogoTable = "logo";          // row 1 header, row 2 footer
inline constexpr std::string_view kIrcTable = "irc";            // row k = POS k, 8 rows
inline constexpr std::string_view kScaleTable = "scale";        // one row per in-store barcode prefix
// Transfer records saved on the master and not yet appended to the staged
// files of the other tills (exchange/transfer_staging.h); empty between saves.
inline constexpr std::string_view kTransferQueueTable = "transfer_queue";
// Work committed closes left to do outside the databases (common/pending_work.h);
// empty between closes.
inline constexpr std::string_view kPendingWorkTable = "pending_work";
// The rows of the open sale whose booking committed (tender/open_sale_bookings.h);
// empty between sales.
inline constexpr std::string_view kBookedRowsTable = "booked_rows";
// media.mdb's own version number (Database::UserVersion): the rules its rows
// were written under. 0: a VOID's or REFUND's counts were booked at its key
// with no record in kBookedRowsTable; 1: they are recorded with the booking.
// A new file starts at the latest; the start-up upgrade brings an older one
// up to it (common/schema_upgrade.h).
inline constexpr std::int64_t kMediaFileVersion = 1;
// Stock batches of the other tills being collected or just applied on the
// master (exchange/stock_batches.h); empty between exchange passes.
inline constexpr std::string_view kStockBatchTable = "stock_batches";
// Transfer files being delivered from the master to another till
// (exchange/recorded_delivery.h); empty between deliveries.
inline constexpr std::string_view kDeliveryTable = "deliveries";
// One row: the last sale whose close booked its part in this file
// (tender/close_record.h).
inline constexpr std::string_view kBookedCloseTable = "booked_close";
// One row: how many day closes (Z reports) this file holds, the mark of
// the last and of the one before (reports/close_counts.h).
inline constexpr std::string_view kClosedDaysTable = "closed_days";
// One row: how many Z PLU day rolls and Z2 PLU period clears this file
// holds, with the marks of the last and the one before each
// (reports/close_counts.h), and how the last roll treats the products
// (reports/plu_day_roll.h).
inline constexpr std::string_view kPluClosesTable = "plu_closes";

const db::TableDef& MediaTable();
const db::TableDef& ClerkTable();
const db::TableDef& TabsTable();
const db::TableDef& FlagsTable();
const db::TableDef& HappyHourTable();
const db::TableDef& LogoTable();
const db::TableDef& IrcTable();
const db::TableDef& ScaleTable();
const db::TableDef& TransferQueueTable();
const db::TableDef& PendingWorkTable();
const db::TableDef& BookedRowsTable();
const db::TableDef& StockBatchTable();
const db::TableDef& BookedCloseTable();
const db::TableDef& DeliveryTable();
const db::TableDef& ClosedDaysTable();
const db::TableDef& PluClosesTable();

// All of them, in the order a new file creates them.
const std::vector<const db::TableDef*>& MediaTables();

// The text size of the password fields: a salted hash, not the password.
inline constexpr int kPasswordHashSize = 128;
