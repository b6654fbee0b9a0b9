// What the close of a sale books besides its own lines: the receipt number,
// the takings and the other media totals of media row 1, and the clerk's
// takings. Booked in media.mdb's commit of the close, after the sale's
// posting in veldo.mdb; each file records the sale it holds
// (tender/close_record.h), so a sale is booked wholly, exactly once.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/sale_record.h"
#include "platform/basic/currency.h"
#include "platform/basic/date.h"
#include "platform/db/database.h"
#include "sale/sale_so_far.h"
#include "tabs/tab_row.h"

// An amount added to one field of media row 1 ("Cash", "vat_total",
// "rounding", ...). A Null field counts as 0.
struct MediaBooking {
  std::string field;
  basic::Currency amount;
};

// A line the close appends to a file of the data directory besides the
// journal (a pay out's line in REPORTS\PO<ReportDayCode>.txt). It goes on
// once, before the bookings; a close completed at the next start appends it
// only when the file does not already end with it.
struct ClosingFileLine {
  std::string path;  // the till's own form, "REPORTS\PO532026.txt"
  std::string line;  // without its line end
};

struct ClosingBookings {
  // The number the receipt-number row shows (1..99999). The close stores it
  // (0 in place of 99999); finding it stored tells that the close is booked.
  int receipt_number = 0;
  std::vector<MediaBooking> media;
  std::int16_t clerk_number = 0;
  basic::Currency clerk_takings;  // added to the clerk's clerk_total
  basic::Currency clerk_tips;     // added to the clerk's tip
  // False for a transaction with no product lines to post (a pay out).
  bool posts_sale = true;
  std::optional<ClosingFileLine> file_line;
  // A tab, table or room close: what it writes into the account's row.
  std::optional<AccountBooking> account;
};

// The VAT a close books: the figure its VAT row shows, to the cent (halves
// away from zero, as "###.00" shows it), so the day's VAT total is the sum
// of its receipts' VAT rows.
basic::Currency ShownVat(basic::Currency sale_vat);

// The receipt number media row 1 holds once receipt `shown` was given.
int StoredReceiptNumber(int shown);
// The receipt number given just before `shown` (99999 before 1).
int PreviousReceiptNumber(int shown);
// The number the next receipt shows, from the stored one: the next in turn
// (1 after 99999) that `held`, the day journal's numbers, lacks. Only where
// the journal holds every number does it give the next in turn anyway.
int NextReceiptNumber(int stored, const std::set<int>& held);

// True when media row 1 already holds receipt `shown`: its close was booked
// (what files from before the close's records tell).
bool ClosingBooked(db::Database& media, int shown);

// Adds to media row 1 and to the clerk's clerk_total. Runs inside the
// caller's transaction. A clerk without a row books no clerk takings.
void BookTakings(db::Database& media, const std::vector<MediaBooking>& bookings, std::int16_t clerk_number,
                 basic::Currency clerk_takings);

// Adds to the clerk's tips (`tip`, a Null counting as 0). Runs inside the
// caller's transaction. A clerk without a row books nothing.
void BookClerkTip(db::Database& media, std::int16_t clerk_number, basic::Currency tip);

// The takings, the clerk's tips and the account's row of `bookings`,
// without the receipt number, inside the caller's transaction.
void BookSaleAmounts(db::Database& media, const ClosingBookings& bookings);

// The receipt number and BookSaleAmounts, inside the caller's transaction.
void BookClosing(db::Database& media, const ClosingBookings& bookings);

// The words under which the tender lines of a closed sale are written, and
// the media field each books into.
struct TenderWord {
  std::string word;
  std::string media_field;
  // A tender that gives no change (the voucher) keeps what it paid above the
  // amount due in this field; empty for tenders that give change.
  std::string surplus_field;
};

struct ClosingWords {
  std::vector<TenderWord> tenders;
  std::string total;  // "TOTAL", or the shop's label
  std::string vat_incl = "Vat Incl";
  std::string change = "CHANGE";
};

// The bookings of a closed transaction read back from its lines, as its
// close made them: the receipt-number line gives the number and the clerk.
// A pay out (tender/pay_out_close.h) books its amount out of the cash; a
// cancelled pay out only its receipt number. For a tendered sale the takings
// are the TOTAL line right before the last tender line, or else that tender
// less the change line after it; a tender that keeps a surplus takes only
// the amount due before it (worked out from the lines as the recovery of an
// open sale does) and books the rest as surplus; the ROUNDING line gives the
// rounding; the VAT is the sale's lines read by `line_rules` (the catalogue
// and the VAT rate: without them no VAT), never a "VAT" line's figure; it
// throws what reading the catalogue throws. A sale that opens with
// an account's opening line is read as an account's close
// (BookingsOfAccountClose). `day` is the day of the close (its pay-out
// line's file). Nothing when the lines hold no close.
std::optional<ClosingBookings> BookingsOfClosedSale(const std::vector<SaleRecord>& records,
                                                    const ClosingWords& words, basic::Date day,
                                                    const SaleLineRules& line_rules = {});
