// The close of a tendered sale: the one routine every tender that settles a
// sale hands its work to (cash here; card, EFT and voucher, the pay out and
// the settlement of a tab reuse it).
//
// The caller (a tender) has already
//   - written its closing rows into the sale grid (total, tender, change,
//     VAT, item count, the receipt-number row "35 blanks + 00042" and the
//     sign-off row), with `grid_row` left on the last of them, and
//   - worked out what the close books: the receipt number its row shows, the
//     media row 1 totals (takings, VAT, rounding, ...) and the clerk's takings.
// It then calls Form1::CloseSale with a SaleClosing, which
//   1. appends the closing rows to SALE.NEW in one write (grid form, or sign
//      form for rows marked -1), so the file holds the whole closed sale,
//      then the line the close adds to a file of its own (bookings.file_line:
//      a pay out's line in the day's paid-out file);
//   2. books the sale in two commits, one a database file: the sale's
//      posting (products, groups, sub-groups, stock) in veldo.mdb, then in
//      media.mdb the receipt number (99999 stored as 0), the media and clerk
//      totals, the discount totals and the sale's stock moves for
//      OUT\STOCK.TXT, which are written once it has committed
//      (common/pending_work.h). Each commit records the sale in its own file
//      (tender/close_record.h);
//   3. prints `receipt_copies` receipts while receipts are on, or kicks the
//      cash drawer while they are off (`printing` tells the pay out's rule:
//      one receipt always, the drawer kicked after it while receipts are
//      off; and a cancelled pay out's: nothing);
//   4. moves the files: (an account's files,) RECEIPT\<n>.txt, the day
//      journal, SALE.NEW over SALE.OLD, then prints the kitchen orders that
//      media.mdb's commit recorded (removing the record once they are out).
// It returns true when the sale is closed; the caller then resets the sale
// state (ResetSaleState 0) and runs its exchange step. A booked sale whose
// files cannot be moved (a full disk, a folder or a link at a copy's name)
// is closed all the same: SALE.NEW is set aside whole as kept work
// (tender/booked_close_aside.h), and the next sale starts a file of its own.
//
// A failure before the first commit leaves nothing booked; one after it
// leaves SALE.NEW with its receipt-number line. Either way the next start-up
// completes the close exactly once (Form1::CompleteInterruptedClose): each
// file's part when the file does not record the sale yet, then the file
// moves. CloseSale reports the failure and ends the program.
#pragma once

#include <cstdint>
#include <vector>

#include "tender/closing_bookings.h"

struct ClosingRow {
  std::int16_t row = 0;
  // 0: the grid form (code, description, quantity and amount from the
  // row's cells); -1: the sign form (an information line, code "-1").
  std::int16_t info_flag = 0;
};

// What the close prints.
enum class ClosePrinting {
  kReceiptsOrDrawer,             // receipt_copies while receipts are on, else the drawer
  kOneReceiptThenDrawerWhenOff,  // a pay out
  kNothing,                      // a cancelled pay out
};

struct SaleClosing {
  std::vector<ClosingRow> rows;  // in the order they go to SALE.NEW
  ClosingBookings bookings;      // bookings.receipt_number: the number the receipt shows
  int receipt_copies = 0;        // receipts printed while receipts are on
  std::uint8_t ticket_flag = 1;  // PrintReceipt's mode
  ClosePrinting printing = ClosePrinting::kReceiptsOrDrawer;
  // The close of a tab, table or room (bookings.account set) prints one
  // receipt per ticket flag here, receipts on or off, and never opens the
  // drawer; before SALE.NEW moves on, its lines (after the bill in SALE.OLD,
  // at a settlement) go to the account's file and the tab day journal, and a
  // settled account's file becomes TAB<n>.OLD.
  std::vector<std::uint8_t> account_slips;
};

// The steps of a close, in order; a test can stop the program after any of
// them (Form1::AfterCloseStep) to see that the next start completes it.
enum class CloseStep : int {
  kRowsWritten,     // the closing rows are in SALE.NEW
  kFileLineWritten, // bookings.file_line is in its file
  kPosted,          // the posting is written in veldo.mdb, not yet committed
  kPostCommitted,   // veldo.mdb's part has committed, media.mdb's not yet written
  kBookingsWritten, // media.mdb's part is written, not yet committed
  kCommitted,       // both parts have committed, the stock moves not yet written
  kBooked,          // both parts have committed and the stock moves are written
  kPrinted,         // receipts printed or drawer kicked
  kAccountFiled,    // an account's files hold the sale
  kReceiptCopied,   // RECEIPT\<n>.txt written
  kJournalWritten,  // the day journal holds the sale
  kSaleOldWritten,  // a bill is SALE.OLD, its SALE.NEW not yet removed
  kRenamed,         // SALE.NEW is SALE.OLD
  kKitchenPrinted,  // kitchen orders printed, their record not yet removed
  kSetAside,        // files that could not be moved: their work recorded, not yet done
  kNotReadBack,     // SALE.NEW did not read back at the first look; looked at again next
  kReadingBack,     // a key's last lines are in SALE.NEW, not yet read back
};
