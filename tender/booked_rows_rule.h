// The one rule by which the rows of an open sale that were booked at their
// key are found in the sale's lines: each tender line followed by STILL DUE,
// each TIP followed by SUBTOTAL (TOTAL DUE on an account's sale), with what
// the pair books; each VOID or REFUND from its marker line to the ITEMS line
// after its item, with its counts as the reader of a sale's lines counts it.
//
// The rule reads the lines one at a time and needs nothing of the lines
// before a key's own: a key finds what it booked in the lines it appends,
// a recall in the lines it writes, and the start in the whole file, each by
// this same rule, so a record a key made is the one the start looks for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/sale_record.h"
#include "sale/sale_so_far.h"
#include "tender/closing_bookings.h"
#include "tender/taken_back_totals.h"

// One pair of rows of an open sale, or one VOID or REFUND, and what it books.
struct OpenSaleRows {
  std::int64_t end = 0;  // where its lines end in SALE.NEW
  std::string bytes;     // its lines as the file holds them
  ClosingBookings bookings;
  // A VOID or REFUND: its counts, in place of `bookings`.
  std::optional<TakenBackTotals> taken_back = std::nullopt;
};

// Where a booked row's lines stand in the sale's text, its bytes left there.
struct BookedLines {
  std::int64_t start = 0;
  std::int64_t end = 0;
};

// The rule, fed the lines from one a key begins its lines with (the sale's
// first line, or the first a key appends) on.
class BookedRowsFinder {
 public:
  // `account`: the account whose sale the lines are (SaleAccountOf), 0 for
  // none. `tenders`: the words of the tender rows as this till writes them.
  BookedRowsFinder(const std::vector<TenderWord>& tenders, int account);

  // The next line: its values (nothing for a line that does not read), its
  // bytes as the file holds them, line end and all, and where they end in
  // the file.
  void Read(const SaleRecord* line, std::string_view bytes, std::int64_t end);

  // The rows found so far, in the order their lines end.
  std::vector<OpenSaleRows>& found() { return found_; }

 private:
  void FindPair(const SaleRecord* line, std::string_view bytes, std::int64_t end);
  void FindTakenBack(const SaleRecord* line, std::string_view bytes, std::int64_t end);
  bool MayOpenPair(const SaleRecord& line) const;

  std::vector<TenderWord> tenders_;
  int account_ = 0;
  std::vector<OpenSaleRows> found_;
  // The line before, when it may be the first of a pair.
  std::optional<SaleRecord> pair_first_;
  std::string pair_first_bytes_;
  // A VOID or REFUND under way: its lines from its marker on, read by a
  // reader of their own (a key writes them together), and its counts once
  // its item counted.
  struct TakenBackRun {
    explicit TakenBackRun(SaleLineRules rules) : reader(std::move(rules)) {}
    SaleLineReader reader;
    std::string bytes;
    std::optional<TakenBackTotals> totals;
  };
  std::optional<TakenBackRun> run_;
  // A line that does not read, or amounts no key writes: nothing after it
  // is a void or refund the keys booked.
  bool taken_back_ended_ = false;
};

// The account whose sale opens with `first_line`, 0 for none.
int SaleAccountOf(const SaleRecord& first_line);

// The rule over `text`, whole lines that begin at `offset` of the sale's
// file (a torn last line books nothing).
std::vector<OpenSaleRows> BookedRowsOf(std::string_view text, std::int64_t offset, int account,
                                       const std::vector<TenderWord>& tenders);

// The text of `lines` as they are appended to a sale file.
std::string SaleLinesText(const std::vector<SaleRecord>& lines);
