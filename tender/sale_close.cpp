// The close of a tendered sale (tender/sale_close.h): the closing rows go to
// SALE.NEW, what the sale books lands in a commit of each database file, then
// the receipt or the drawer, then the file moves.
#include "tender/sale_close.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/form1.h"
#include "app/pending_work_completion.h"
#include "app/sale_recovery.h"
#include "common/day_codes.h"
#include "common/sale_record.h"
#include "platform/basic/errors.h"
#include "platform/db/db_error.h"
#include "platform/files/entry_in_the_way.h"
#include "platform/files/text_file.h"
#include "printing/drawer_kick.h"
#include "printing/printer_not_chosen.h"
#include "sale/sale_file_not_written.h"
#include "sale/sale_read_back.h"
#include "tender/close_posting.h"
#include "tender/close_record.h"
#include "tender/open_sale_bookings.h"
#include "tender/sale_files.h"
#include "tender/sale_postings.h"
#include "tender/stock_moves.h"

namespace {

constexpr std::string_view kTotalsFullMessage =
    "The sale cannot be closed: a total is too large....the sale stays open";

// SALE.NEW's lines as read back after the closing rows. Where the file
// still starts with the whole lines read before the rows, those are taken
// as parsed then and only the rest is parsed: each line parses alone, so
// the lines come out as a parse of the whole file gives them.
SaleFileContents ParseAfterRows(std::string_view file, std::string_view before, SaleFileContents before_lines) {
  const std::string_view rest = file.substr(std::min(before.size(), file.size()));
  const bool lines_kept = !before.empty() && before.back() == '\n' && file.starts_with(before) &&
                          before_lines.damaged.empty() && !rest.starts_with("\xEF\xBB\xBF");
  if (!lines_kept) return ParseSaleFile(file);
  SaleFileContents rest_lines = ParseSaleFile(rest);
  for (DamagedSaleLine& line : rest_lines.damaged) line.line_number += before_lines.records.size();
  before_lines.records.insert(before_lines.records.end(), std::make_move_iterator(rest_lines.records.begin()),
                              std::make_move_iterator(rest_lines.records.end()));
  before_lines.damaged = std::move(rest_lines.damaged);
  return before_lines;
}

// The posting writes sales figures, stock and the close's record, nothing a
// key shows, so the key page stands as drawn across its commit instead of
// being drawn again after every sale. SQLite raises veldo.mdb's version by
// one at each commit of this connection that wrote, and by one at least
// whenever a read finds commits of another connection: one past the version
// the page was drawn at, after a commit that wrote, is this commit alone.
// Anything else (another program's change before or after it) leaves the
// page to be drawn again.
void KeepKeyPageOverPostingCommit(std::optional<DrawnKeyPage>& page, db::Database& veldo, bool commit_wrote) {
  if (!page || !commit_wrote) return;
  const std::optional<db::ContentVersion> now = veldo.Version();
  if (now && now->connection == page->catalogue.connection && now->version == page->catalogue.version + 1) {
    page->catalogue = *now;
  }
}

}  // namespace

bool Form1::CloseSale(const SaleClosing& closing) {
  // A SALE.NEW the close cannot read as a sale leaves the sale open:
  // without its bytes nothing the close would write could be filed once,
  // and a line that is no sale line would not be booked.
  ClosePosting posting;
  SaleFileContents sale_before;
  if (const std::optional<std::string> not_read = ReadSaleBeforeRows(posting, sale_before)) {
    return RefuseCloseSaleOpen(closing, "The sale cannot be closed: " + *not_read + "....the sale stays open");
  }
  // A total that cannot take the sale leaves it open, the till running.
  if (!CloseFitsTotals(closing.bookings, sale_before, posting)) {
    return RefuseCloseSaleOpen(closing, std::string(kTotalsFullMessage));
  }
  std::string rows_written;
  if (!AppendClosingRows(closing, rows_written)) {
    posting.Drop();
    return RefuseCloseSaleOpen(closing, SaleFileNotWritten(till().data, "Sale not closed"));
  }
  AfterCloseStep(CloseStep::kRowsWritten);
  // A line its file does not take now is set aside with the booked sale.
  std::optional<OwedByClose> owed;
  if (closing.bookings.file_line) owed = WriteClosingFileLine(*closing.bookings.file_line);
  AfterCloseStep(CloseStep::kFileLineWritten);
  const std::string written = posting.sale_before_rows + rows_written;
  SaleReadBack read_back = ReadBackSaleFile(written);
  std::optional<SaleFileContents> sale =
      ParseAfterRows(*read_back.sale, posting.sale_before_rows, std::move(sale_before));
  // A line come in that is no sale line: the file is not what the close
  // wrote, which it goes on from, as from a file it could not read back.
  // The file is kept whole under a name of its own, as the start keeps one.
  if (!sale->damaged.empty()) {
    std::string damage = "SALE.NEW: " + DamagedLineWords(sale->damaged.front());
    if (const std::optional<std::filesystem::path> kept = SetSaleFileAside(till(), kCorruptSaleLogText)) {
      damage += "; it is kept as " + kept->filename().string();
    }
    read_back = {written, std::move(damage), true};
    sale = ParseSaleFile(written);
  }
  const std::optional<std::string>& file = read_back.sale;
  state().day_code = JournalDayCode(till().clock.Now());
  const CloseKey key = CloseKeyOf(closing.bookings.receipt_number, *file);
  // The lines posted are the closed sale's first lines, unless SALE.NEW
  // changed otherwise meanwhile: then the posting starts again.
  if (!file->starts_with(posting.posted_file)) posting.Drop();
  if (!BookClose(closing.bookings, sale->records, key, posting)) return false;
  AfterCloseStep(CloseStep::kBooked);
  PrintReceiptsOrKickDrawer(closing);
  AfterCloseStep(CloseStep::kPrinted);
  if (closing.bookings.account) {
    if (std::optional<OwedByClose> account = FileAccountSaleOrOwe(*closing.bookings.account, sale->records, false)) {
      if (!account->lines.empty()) {
        owed = std::move(account);
      } else {
        FailClose("The sale is booked, but the account's files could not be written (" + account->failure.reason + ")");
        return false;
      }
    }
    AfterCloseStep(CloseStep::kAccountFiled);
  }
  // Files that cannot be moved set the booked sale aside, as does a SALE.NEW
  // that could not be read back: the till goes on.
  // The move copies the bytes read back, which the close's records name:
  // nothing writes SALE.NEW between, so reading it a third time finds them.
  bool held = false;
  const SaleReadBackFile read_file{*file, sale->records};
  const std::optional<std::string> told =
      read_back.set_aside
          ? SetUnreadCloseAside(closing.bookings.receipt_number, read_back, owed, held)
          : MoveOrSetAsideClosedSale(closing.bookings.receipt_number, false,
                                     "The sale is booked, but its files could not be moved", held, owed, &read_file);
  if (told) {
    MsgBox(*told);
    if (held) {
      EndProgram();
      return false;
    }
  }
  return true;
}

// Whether every total the close adds to can take the sale, found before
// anything of the close is written: media.mdb's part tried in a transaction
// that is rolled back, then veldo.mdb's part, the posting of the lines,
// begun for good in `posting` (it commits once the rows are written). Other
// failures are the close's own to report: the posting then starts again
// after the rows.
bool Form1::CloseFitsTotals(const ClosingBookings& bookings, const SaleFileContents& sale, ClosePosting& posting) {
  if (posting.sale_before_rows.empty()) return true;
  try {
    {
      db::Transaction trial(till().media(), db::TransactionSpan::kOneFile);
      SalePostings discounts;
      if (bookings.posts_sale) {
        for (const SaleRecord& line : sale.records) {
          if (const std::optional<DiscountPosting> discount = DiscountPostingOf(line)) discounts.discounts.push_back(*discount);
        }
      }
      BookClosing(till().media(), bookings);
      BookSalePostings(till().media(), till().data, discounts);
    }
    posting.posted_file = posting.sale_before_rows;
    if (bookings.posts_sale) {
      posting.transaction.emplace(till().veldo(), db::TransactionSpan::kOneFile);
      struct Held {
        std::vector<PostingNote>*& notes;
        ~Held() { notes = nullptr; }
      } held{held_posting_notes_ = &posting.notes};
      posting.postings = PostSaleLines(sale.records);
    }
    posting.lines_posted = sale.records.size();
    return true;
  } catch (const basic::OverflowError&) {
    posting.Drop();
    return false;
  } catch (const db::DbError&) {
    posting.Drop();
    return true;
  }
}

// SALE.NEW as the close finds it, into `posting` (empty where there is no
// file) and `sale`. Where it stands but cannot be read, or holds a line that
// is no sale line, what is wrong: "SALE.NEW cannot be read (SALE.NEW:
// permission denied)".
std::optional<std::string> Form1::ReadSaleBeforeRows(ClosePosting& posting, SaleFileContents& sale) {
  std::optional<std::string> bytes;
  std::optional<std::string> not_read = ReadSaleBeforeKey(SaleNewPath(till().data), bytes, sale);
  posting.sale_before_rows = bytes.value_or("");
  return not_read;
}

// `written`: the bytes the rows put at SALE.NEW's end.
bool Form1::AppendClosingRows(const SaleClosing& closing, std::string& written) {
  std::vector<SaleRecord> records;
  std::vector<int> shown_rows;
  if (!ClosingRowLines(closing, records, shown_rows) || !AppendToSale(records, shown_rows)) return false;
  std::vector<std::string> lines;
  for (const SaleRecord& record : records) lines.push_back(FormatSaleRecord(record));
  written = files::TextOfLines(lines);
  return true;
}

// The sale lines of the closing rows, and the grid rows those of them that
// show as a row stand on; false when a row makes no line.
bool Form1::ClosingRowLines(const SaleClosing& closing, std::vector<SaleRecord>& lines, std::vector<int>& shown_rows) {
  for (const ClosingRow& row : closing.rows) {
    grid.SetRow(row.row);
    const std::optional<SaleRecord> record = GridRowSaleRecord(row.info_flag);
    if (!record) return false;
    lines.push_back(*record);
    if (ShowsAsGridRow(*record)) shown_rows.push_back(row.row);
  }
  grid.SetRow(state().grid_row);
  return true;
}

// The sale stays open. What the clerk typed stays too, selected, so that
// the key pressed again tenders it and an amount typed again replaces it
// instead of being added to its digits.
bool Form1::RefuseCloseSaleOpen(const SaleClosing& closing, const std::string& message) {
  ClearClosingRows(closing);
  MsgBox(message);
  SelectEntryText();
  return false;
}

void Form1::ClearClosingRows(const SaleClosing& closing) {
  for (const ClosingRow& row : closing.rows) {
    for (int col = 0; col < grid.Cols(); ++col) grid.SetTextMatrix(row.row, col, "");
  }
}

bool Form1::BookClose(const ClosingBookings& bookings, const std::vector<SaleRecord>& sale_lines,
                      const CloseKey& key, ClosePosting& posting) {
  try {
    BookCloseParts(bookings, sale_lines, key, CloseParts{}, posting);
    FinishCommittedWork(PendingPrintouts::kLeave);
    return true;
  } catch (const db::DbError& error) {
    posting.Drop();  // rolled back before anything is said
    FailClose(std::string("The sale could not be booked (") + error.what() + ")");
  } catch (const basic::OverflowError&) {
    posting.Drop();
    FailClose("The sale could not be booked (a total is too large)");
  }
  return false;
}

// The parts of the close a file does not hold yet (`done`), each in a commit
// of its own file: one flush each through the file's write-ahead log. The
// posting goes first (continuing `posting` where the close began it);
// media.mdb's part takes the stock moves and discounts it found, which a
// posting already committed gives again (PostingOfPostedSale). A close that
// posts no sale (a pay out) has no part in veldo.mdb: a commit there would
// book nothing and only cost a flush, and media.mdb's record alone tells a
// start whether it was booked.
void Form1::BookCloseParts(const ClosingBookings& bookings, const std::vector<SaleRecord>& sale_lines,
                           const CloseKey& key, CloseParts done, ClosePosting& posting) {
  SalePostings postings;
  if (!bookings.posts_sale) {
    posting.Drop();
    AfterCloseStep(CloseStep::kPostCommitted);
  } else if (!done.posted) {
    postings = CommitClosePosting(bookings, sale_lines, key, posting);
  } else if (!done.booked) {
    postings = PostingOfPostedSale(sale_lines);
    postings.stock_place = StockPlacePosted(till().veldo(), key);
  }
  if (done.booked) return;
  db::Database& media = till().media();
  db::Transaction transaction(media, db::TransactionSpan::kOneFile);
  BookClosing(media, bookings);
  BookSalePostings(media, till().data, postings);
  ClearRowsBooked(media);
  RecordBooked(media, key);
  RecordKitchenOrders(media, sale_lines, bookings);
  AfterCloseStep(CloseStep::kBookingsWritten);
  transaction.Commit();
  AfterCloseStep(CloseStep::kCommitted);
}

// veldo.mdb's part: the lines not posted yet (all of them when the posting
// was not begun), the notes the posting held, the record of the close, the
// commit.
SalePostings Form1::CommitClosePosting(const ClosingBookings& bookings, const std::vector<SaleRecord>& sale_lines,
                                       const CloseKey& key, ClosePosting& posting) {
  if (!posting.transaction) posting.transaction.emplace(till().veldo(), db::TransactionSpan::kOneFile);
  for (const PostingNote& note : posting.notes) NotePosting(note);
  posting.notes.clear();
  if (bookings.posts_sale) {
    for (std::size_t index = posting.lines_posted; index < sale_lines.size();) {
      index = PostSaleLine(sale_lines, index, posting.postings);
    }
  }
  const std::int64_t written_before = till().veldo().Stamp().own_changes;
  RecordPosted(till().veldo(), key, StockMovesPlace(till().media(), till().data, posting.postings.stock_moves));
  const bool posting_wrote = till().veldo().Stamp().own_changes != written_before;
  AfterCloseStep(CloseStep::kPosted);
  posting.transaction->Commit();
  posting.transaction.reset();
  KeepKeyPageOverPostingCommit(drawn_key_page_, till().veldo(), posting_wrote);
  AfterCloseStep(CloseStep::kPostCommitted);
  return posting.postings;
}

// What the posting of a sale veldo.mdb already holds books in media.mdb: the
// posting run again in a transaction that is rolled back. The moves depend
// on the lines and the products' ratios only, not on the stock on hand.
SalePostings Form1::PostingOfPostedSale(const std::vector<SaleRecord>& sale_lines) {
  db::Transaction again(till().veldo(), db::TransactionSpan::kOneFile);
  return PostSaleLines(sale_lines);
}

void Form1::PrintReceiptsOrKickDrawer(const SaleClosing& closing) {
  SaleState& s = state();
  if (closing.bookings.account) {
    for (const std::uint8_t flag : closing.account_slips) {
      std::int16_t rows = s.grid_row;
      PrintReceipt(rows, flag);
    }
    return;
  }
  if (closing.printing == ClosePrinting::kNothing) return;
  const int copies = closing.printing == ClosePrinting::kOneReceiptThenDrawerWhenOff ? 1
                     : s.receipts_on                                               ? closing.receipt_copies
                                                                                   : 0;
  // A voucher's ticket is money: it comes with the first copy only.
  for (int copy = 0; copy < copies; ++copy) {
    std::int16_t rows = s.grid_row;
    PrintReceipt(rows, copy == 0 ? closing.ticket_flag : 0);
  }
  if (!s.receipts_on) KickCashDrawer();
}

void Form1::KickCashDrawer() {
  db::Recordset media = till().media().OpenRecordset("media");
  const std::string draw_code = media.Field("draw_code").ToString();
  const std::string printer = till().printer.DeviceName();
  if (const auto error = openTillDrawerUsb(till().spooler, printer, draw_code)) {
    // The drawer hangs on the receipt printer.
    const bool none_chosen = printer.empty() && state().receipt_printer_name.empty();
    MsgBox(none_chosen ? "The cash drawer could not be opened.\r\n" + std::string(kNoReceiptPrinterChosen)
                       : "The cash drawer could not be opened: " + error->description);
  }
}

// A close cut short is completed at the next start; until then the till
// takes no further sale on top of it.
void Form1::FailClose(const std::string& reason) {
  MsgBox(reason + ". The sale will be completed when the till starts again.");
  EndProgram();
}

// What the last commit left to do outside the databases (the stock moves),
// done now; what cannot be done now is done at the next start.
// At the counter a file a set-aside close waits on is not told of again.
void Form1::FinishCommittedWork(PendingPrintouts printouts) {
  const std::vector<std::string> problems = FinishPendingWork(till(), {}, printouts);
  if (printouts == PendingPrintouts::kLeave) return TellOfWorkNotWaitingOnCloses(problems);
  for (const std::string& problem : problems) MsgBox(problem);
}
