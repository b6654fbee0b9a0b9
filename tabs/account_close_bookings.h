// The bookings of a tab, table or room close read back from its lines, as
// the close made them, so a close cut short is completed at the next start
// exactly as it would have been booked.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "common/sale_record.h"
#include "tender/closing_bookings.h"

// `records` open with the account's opening line and hold the close's
// receipt-number line at `receipt_line`. The last "NEW BALANCE" row before
// it is the account's new balance; the "Balance B/F..." row the balance
// brought forward (none: 0); the VAT-included row after the new balance the
// VAT. A change row right before the new balance marks a settlement: the
// tender row before it was the payment that cleared the balance due at that
// point (the lines' running balance), booked as the settlement books it,
// and the account is freed. Nothing when there is no new balance row, or a
// settlement's tender row is of no known tender.
std::optional<ClosingBookings> BookingsOfAccountClose(const std::vector<SaleRecord>& records,
                                                      std::size_t receipt_line, const ClosingWords& words);
