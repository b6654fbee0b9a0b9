/*
 * Reads one media row into MediaTotals, with empty fields as zero, and does the report's money
 * arithmetic. CashInDraw and ReportSum work on the raw values in 128 bits, so no partial sum can
 * overflow. Only the final result is clamped into the range ±INT64_MAX of Currency's raw value.
 */
#include "reports/media_totals.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "common/media_tables.h"
#include "platform/basic/decimal.h"

basic::Currency MoneyOrZero(const basic::Variant& value) {
  return value.IsNull() || value.IsEmpty() ? basic::Currency() : value.ToCurrency();
}

std::int64_t CountOrZero(const basic::Variant& value) {
  return value.IsNull() || value.IsEmpty() ? 0 : value.ToLong();
}

MediaTotals ReadMediaTotals(db::Database& media, int row) {
  MediaTotals t;
  db::Recordset rows = media.OpenRecordset(kMediaTable);
  // A row past the end, such as row 2 in a table with one record, gives all zeros rather than an
  // error.
  if (rows.RecordCount() < row) return t;
  rows.SetAbsolutePosition(row - 1);
  const auto money = [&rows](const char* field) { return MoneyOrZero(rows.Field(field)); };
  const auto count = [&rows](const char* field) { return CountOrZero(rows.Field(field)); };
  t.credit_card = money("credit_card");
  t.EFT = money("EFT");
  t.other_media = money("other_media");
  t.media_1 = money("media_1");
  t.voidcount = count("voidcount");
  t.voidtotal = money("voidtotal");
  t.refundcount = count("refundcount");
  t.refundtotal = money("refundtotal");
  t.POcount = count("POcount");
  t.POtotal = money("POtotal");
  t.NoSaleCount = count("NoSaleCount");
  t.cid = money("cid");
  t.rounding = money("rounding");
  t.account = money("account");
  t.tab_payment = money("tab_payment");
  t.tip = money("tip");
  t.discount_total = money("discount_total");
  t.vat_total = money("vat_total");
  return t;
}

namespace {

using Wide = basic::Int128;

Wide WideOf(basic::Currency amount) { return amount.raw(); }

basic::Currency Clamped(Wide raw) {
  constexpr Wide kMost = std::numeric_limits<std::int64_t>::max();
  // The lower bound is -max rather than min, so negating any clamped result still fits.
  constexpr Wide kLeast = -kMost;  // so that every figure can be shown either way
  return basic::Currency::FromRaw(static_cast<std::int64_t>(std::clamp(raw, kLeast, kMost)));
}

}  // namespace

basic::Currency CashInDraw(const MediaTotals& t, basic::Currency sales_total) {
  // For example, sales 100.00, card 30.00 and tip 5.00, all else zero, give 75.00. Every term is
  // combined at full width before clamping.
  return Clamped(WideOf(sales_total) - WideOf(t.cid) - WideOf(t.account) - WideOf(t.rounding) - WideOf(t.POtotal) -
                 WideOf(t.credit_card) - WideOf(t.other_media) - WideOf(t.EFT) + WideOf(t.tip) -
                 WideOf(t.discount_total));
}

basic::Currency ReportSum(basic::Currency a, basic::Currency b) { return Clamped(WideOf(a) + WideOf(b)); }
