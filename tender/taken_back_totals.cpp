#include "tender/taken_back_totals.h"

#include "platform/basic/variant.h"

namespace {

// The totals a void or a refund adds to: media row 1 is read for these
// alone, not whole at every key.
constexpr std::string_view kVoidFields[] = {"voidcount", "voidtotal"};
constexpr std::string_view kRefundFields[] = {"refundcount", "refundtotal"};
constexpr std::string_view kAccountRefundFields[] = {"refundcount", "refundtotal", "cid"};

db::RowFields FieldsBooked(const TakenBackTotals& totals) {
  if (totals.voided) return kVoidFields;
  return totals.on_account ? db::RowFields(kAccountRefundFields) : db::RowFields(kRefundFields);
}

}  // namespace

// The count and total added in one statement; a row holding what that
// cannot add to (a Null, a total at its end) goes through the record set,
// which books it or refuses as it always has.
void BookTakenBackTotals(db::Database& media, const TakenBackTotals& totals) {
  const basic::Variant one(std::int32_t{1});
  const basic::Variant amount(totals.amount);
  bool added = false;
  if (totals.voided) {
    added = media.AddToFirstRow("media", {{"voidcount", one}, {"voidtotal", amount}});
  } else if (totals.on_account) {
    added = media.AddToFirstRow("media",
                                {{"refundcount", one}, {"refundtotal", amount}, {"cid", basic::Variant(-totals.amount)}});
  } else {
    added = media.AddToFirstRow("media", {{"refundcount", one}, {"refundtotal", amount}});
  }
  if (added) return;
  db::Recordset row = media.OpenRecordset("media", FieldsBooked(totals));
  row.Edit();
  const auto add = [&row](const char* field, const basic::Currency& value) {
    row.SetField(field, basic::Variant(row.Field(field).ToCurrency() + value));
  };
  const auto count = [&row](const char* field) { row.SetField(field, basic::Variant(row.Field(field).ToLong() + 1)); };
  if (totals.voided) {
    count("voidcount");
    add("voidtotal", totals.amount);
  } else {
    count("refundcount");
    add("refundtotal", totals.amount);
    if (totals.on_account) add("cid", -totals.amount);
  }
  row.Update();
}

void TakeBackSaleTotals(db::Database& media, const SaleFigures& sale) {
  db::Recordset row = media.OpenRecordset("media");
  row.Edit();
  row.SetField("voidcount", basic::Variant(row.Field("voidcount").ToLong() - sale.void_count));
  row.SetField("refundcount", basic::Variant(row.Field("refundcount").ToLong() - sale.refund_count));
  row.SetField("voidtotal", basic::Variant(row.Field("voidtotal").ToCurrency() - sale.void_amount));
  row.SetField("refundtotal", basic::Variant(row.Field("refundtotal").ToCurrency() - sale.refund_amount));
  row.Update();
}
