// What a settling tender hands to the close of an account's sale: its rows
// (written ahead of the closing rows, in the same write) and its bookings
// (booked in the same transaction).
#pragma once

#include <vector>

#include "platform/basic/currency.h"
#include "tender/closing_bookings.h"
#include "tender/sale_close.h"

struct TabPayment {
  std::vector<ClosingRow> rows;
  std::vector<MediaBooking> media;
  basic::Currency clerk_takings;
  bool settles = false;  // the account is freed
};
