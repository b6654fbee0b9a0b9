// What the closes that give no change (card, EFT, voucher) need of their
// tender; the steps are Form1::CloseWithoutChange (tender/tender_rows.cpp).
#pragma once

#include <string>
#include <vector>

#include "tender/closing_bookings.h"

struct NoChangeClose {
  // The closing words, the shop's labels under FOREIGN_LANGUAGE=YES.
  std::string change_word;
  std::string vat_word;
  std::string item_count_word;
  // The tender's takings field with the amount due it settles (and a
  // voucher's surplus); the clerk's takings are the amount due.
  std::vector<MediaBooking> takings;
  int receipt_copies = 0;
};
