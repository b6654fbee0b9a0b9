/*
 * Converts text into numbers for the tender keys: a typed amount rounded by TwoPlaces, and the
 * receipt-copies setting as an int. Both check IsNumeric first and turn an OverflowError from the
 * conversion into a fixed result.
 */
#include "tender/typed_amount.h"

#include <climits>
#include <string>

#include "common/config_file.h"
#include "platform/basic/errors.h"
#include "platform/basic/rounding.h"
#include "platform/basic/val.h"
#include "tender/cash_rounding.h"

std::optional<basic::Currency> TypedTenderAmount(std::string_view text) {
  if (!basic::IsNumeric(text)) return std::nullopt;
  try {
    return TwoPlaces(basic::CCur(basic::Val(text)));
  } catch (const basic::OverflowError&) {
    // An overflow returns the largest raw Currency value, not nothing, so the caller still gets an
    // amount to judge.
    return basic::Currency::FromRaw(INT64_MAX);
  }
}

int ReceiptCopiesSetting(const files::DataDirectory& data, ConfigCache& config) {
  const std::string copies = config.Value(data, "NUMBER_OF_RECEIPT_COPIES");
  if (!basic::IsNumeric(copies)) return 0;
  try {
    return basic::CInt(basic::Val(copies));
  } catch (const basic::OverflowError&) {
    // A count too large for CInt reads as 0, the same as a missing setting.
    return 0;
  }
}
