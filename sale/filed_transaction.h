// A cancelled sale and a NO SALE are filed whole, as a close is. Their
// lines reach SALE.NEW first; then one commit of media.mdb books what they
// book (a cancellation takes the sale's voids and refunds back out of the
// totals, a NO SALE counts itself) and records the work that files them
// (common/pending_work.h): SALE.OLD replaced by a NO SALE, the lines at the
// end of the day journal, and SALE.NEW removed as it is (a NO SALE's before
// its line goes to the journal, a cancellation's after). That work runs at
// once, each file's part once; a file that cannot be written (a folder at
// SALE.OLD) keeps its part waiting, and the next sale starts a SALE.NEW of
// its own. A start that finds SALE.NEW holding such a transaction without
// that commit books and files it then, once: it is never opened as a sale.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/sale_record.h"

inline constexpr std::string_view kSaleCancelledText = "           *** SALE CANCELLED ***";
inline constexpr std::string_view kNoSaleText = "NO SALE";

enum class FiledTransaction {
  kNone,       // a sale still open
  kCancelled,  // a sale holding its own cancellation line
  kNoSale,     // the one line of a NO SALE
};

// What the lines of SALE.NEW hold.
FiledTransaction FiledTransactionOf(const std::vector<SaleRecord>& records);

// The lines the transaction puts at the end of the day journal: its own,
// a cancelled sale's quantities as whole numbers (a half to the even
// neighbour). The key, the start and the record that keeps them owed
// across a put-back of media.mdb all take them from here.
std::vector<std::string> FiledJournalLines(FiledTransaction kind, std::vector<SaleRecord> records);
