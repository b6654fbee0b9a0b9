// The SALE.NEW a run left behind, checked when the agreement is accepted,
// before the sale screen rebuilds it. A last line whose write was cut short
// is cut off (a copy of the file as found set aside), and the whole lines
// before it are the sale. A file that cannot be read, holds a line of the
// wrong shape before its end, or holds no whole line cannot be rebuilt; nor
// can an open sale of a tab, table or room account, because the sale screen
// rebuilds counter sales only (what such a sale's payments and tips have not
// booked yet is booked first). Such a file is set aside
// under a time-stamped name beside it, never deleted, so its lines stay at
// hand for the shop. A close cut short is left for the sale screen, which
// completes it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "app/till.h"

enum class SaleFileOutcome {
  kNoFile,          // no SALE.NEW
  kKept,            // left for the sale screen
  kTornLineCut,     // kept without its torn last line; a copy as found set aside, logged
  kSetAsideDamaged, // unreadable, damaged before its end or empty: set aside, logged
  kSetAsideAccount, // an open tab, table or room sale: set aside, logged
  kNotSetAside,     // had to be set aside, but could not be moved
};

struct SaleFileCheck {
  SaleFileOutcome outcome = SaleFileOutcome::kNoFile;
  std::filesystem::path set_aside_as;  // the file's new name when it was set aside
  std::string problem;                 // why it could not be moved; empty when nothing went wrong
};

// The log line of an account's sale set aside, before the day code and time.
inline constexpr std::string_view kAccountSaleLogText = "Sale.new of a tab, table or room set aside  ";

// Whether a committed close recorded the removal of SALE.NEW as it is now
// (a tab bill, whose copies are written after its commit): the start's
// recorded work removes it, so it is neither rebuilt nor set aside.
bool SaleFileRemovalRecorded(Till& till);

// Checks SALE.NEW (exactly that name) and sets it aside when it cannot be
// rebuilt. A damaged file logs "Sale.new Deleted due to corruption  " with
// the day code and the time, which also renews the sale state's day code.
SaleFileCheck SetAsideUnusableSaleFile(Till& till);
