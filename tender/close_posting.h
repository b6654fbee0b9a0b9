// The posting of a close, begun before the closing rows are written: it
// finds a total that cannot take the sale before anything of the close is
// written, and commits once the rows are on the disk (tender/sale_close.h).
// The close posts its lines once, not once to try and once for good.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "tender/sale_postings.h"

// What a posting tells of a row it cannot find: a line of the activity log,
// or a message on the screen.
struct PostingNote {
  bool on_screen = false;
  std::string text;
};

struct ClosePosting {
  std::optional<db::Transaction> transaction;  // veldo.mdb's, open once begun
  std::string posted_file;                      // SALE.NEW as its lines were posted
  std::size_t lines_posted = 0;                 // of its records
  SalePostings postings;
  // Held until the closing rows are written, as a close that stops before
  // them has posted nothing.
  std::vector<PostingNote> notes;
  // SALE.NEW as the close found it, before its rows (empty where there was
  // none); kept over Drop(): with the rows it is the closed sale where the
  // file cannot be read back.
  std::string sale_before_rows;

  // Back to not begun; what was written is rolled back.
  void Drop() {
    transaction.reset();
    posted_file.clear();
    lines_posted = 0;
    postings = SalePostings{};
    notes.clear();
  }
};
