// A gift voucher's barcode reference read back at the VOUCHER key: "$%",
// the issue date as mmdd, the value in cents (the tickets print it).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/basic/currency.h"
#include "platform/basic/date.h"

struct VoucherReading {
  // The voucher may be redeemed (its date allows it).
  bool valid = false;
  // The value it carries; nothing when the text is no voucher reference
  // (no "$%", a date or value that is not all digits, no value at all).
  std::optional<basic::Currency> value;
  // What the reference row shows after "VOUCHER REF:  ": a blank and the
  // value as "###0.00".
  std::string shown;
};

// `same_day_only`: ALLOW_EXPIRED_VOUCHER is "NO", so a voucher is good only
// on the day it was issued.
VoucherReading ReadVoucherReference(std::string_view reference, bool same_day_only, basic::Date today);
