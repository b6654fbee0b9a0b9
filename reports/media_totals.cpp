#include "reports/media_totals.h"

#include "common/media_tables.h"

basic::Currency MoneyOrZero(const basic::Variant& value) {
  return value.IsNull() || value.IsEmpty() ? basic::Currency() : value.ToCurrency();
}

std::int64_t CountOrZero(const basic::Variant& value) {
  return value.IsNull() || value.IsEmpty() ? 0 : value.ToLong();
}

MediaTotals ReadMediaTotals(db::Database& media, int row) {
  MediaTotals t;
  db::Recordset rows = media.OpenRecordset(kMediaTable);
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

basic::Currency CashInDraw(const MediaTotals& t, basic::Currency sales_total) {
  return sales_total - t.cid - t.account - t.rounding - t.POtotal - t.credit_card - t.other_media - t.EFT + t.tip -
         t.discount_total;
}
