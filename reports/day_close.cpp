#include "reports/day_close.h"

#include <cstdint>
#include <exception>
#include <string_view>

#include "common/media_tables.h"
#include "common/veldo_tables.h"
#include "platform/basic/date_format.h"
#include "platform/basic/errors.h"
#include "platform/basic/number_text.h"
#include "reports/close_counts.h"
#include "reports/media_totals.h"

namespace {

using basic::Currency;

// Above these a period total starts again: money at 0, a count at 1.
constexpr std::int64_t kMoneyLimit = 999'999'999;
constexpr std::int64_t kCountLimit = 9'999;
// Where the closes are counted (reports/close_counts.h).
constexpr CloseKind kCloses{kClosedDaysTable, kRolledDaysTable, "closes", "close_mark", "close_mark_before"};

// A sum beyond what money can hold is beyond the limit as well: the day
// still closes.
Currency RolledMoney(Currency period, Currency day) {
  try {
    const Currency sum = period + day;
    return sum > Currency::FromInt(kMoneyLimit) ? Currency() : sum;
  } catch (const basic::OverflowError&) {
    return Currency();
  }
}

void After(const DayClose& close, DayCloseStep step) {
  if (close.after_step) close.after_step(step);
}

db::Recordset MediaRow(db::Database& media, int row) {
  db::Recordset rows = media.OpenRecordset(kMediaTable);
  rows.SetAbsolutePosition(row - 1);
  return rows;
}

// Every total of row 1 added into row 2, each within its kind's limit, and
// row 1 cleared. An empty field counts as 0.
void RollMediaTotals(db::Database& media) {
  db::Recordset day = MediaRow(media, kDayTotalsRow);
  db::Recordset period = MediaRow(media, kPeriodTotalsRow);
  day.Edit();
  period.Edit();
  for (const RolledTotal& total : kRolledTotals) {
    if (total.kind == TotalKind::kMoney) {
      period.SetField(total.field, RolledMoney(MoneyOrZero(period.Field(total.field)), MoneyOrZero(day.Field(total.field))));
      day.SetField(total.field, Currency());
    } else {
      const std::int64_t sum = CountOrZero(period.Field(total.field)) + CountOrZero(day.Field(total.field));
      period.SetField(total.field, static_cast<std::int16_t>(sum > kCountLimit ? 1 : sum));
      day.SetField(total.field, std::int16_t{0});
    }
  }
  day.Update();
  period.Update();
}

// A table name of the program's own, quoted as SQL wants it ("Group").
std::string Quoted(std::string_view table) { return "\"" + std::string(table) + "\""; }

// Every row, those without sales too; no limit.
void RollGroupTotals(db::Database& veldo, std::string_view table) {
  veldo.Execute("UPDATE " + Quoted(table) +
                " SET Z2GroupTotal = COALESCE(Z2GroupTotal, 0) + COALESCE(GroupTotal, 0), GroupTotal = 0");
}

void RollClerkTotals(db::Database& media) {
  media.Execute("UPDATE " + Quoted(kClerkTable) +
                " SET clerk_total_z2 = COALESCE(clerk_total_z2, 0) + COALESCE(clerk_total, 0), clerk_total = 0,"
                " tip_z2 = COALESCE(tip_z2, 0) + COALESCE(tip, 0), tip = 0");
}

// The next receipt carries the start number of row 2 (1 when it is 0).
void ResetReceiptNumber(db::Database& media) {
  const std::int64_t start = CountOrZero(MediaRow(media, kPeriodTotalsRow).Field("receipt_number"));
  db::Recordset day = MediaRow(media, kDayTotalsRow);
  day.Edit();
  day.SetField("receipt_number", static_cast<std::int32_t>(start - 1 < 0 ? 0 : start - 1));
  day.Update();
}

// The master till keeps its own figures in irc row 1.
void RecordMasterFigures(db::Database& media, const DayFigures& figures) {
  db::Recordset irc = media.OpenRecordset(kIrcTable);
  if (irc.Eof()) return;
  irc.Edit();
  irc.SetField("Cash", figures.cash_in_draw);
  irc.SetField("credit_card", figures.card);
  irc.SetField("other_media", figures.voucher);
  irc.SetField("void_total", figures.voids);
  irc.SetField("refund_total", figures.refunds);
  irc.SetField("po_total", figures.paid_outs);
  irc.SetField("reading_taken", "True");
  irc.Update();
}

// media.mdb's part, in one commit of that file: the close counted among
// those the file holds. Returns the till's POS number.
int RollMediaPart(db::Database& media, const DayClose& close) {
  PrepareClose(media, kCloses);
  db::Transaction transaction(media, db::TransactionSpan::kOneFile);
  RollMediaTotals(media);
  After(close, DayCloseStep::kMediaRolled);
  RollClerkTotals(media);
  After(close, DayCloseStep::kClerksRolled);
  if (close.reset_receipts) ResetReceiptNumber(media);
  After(close, DayCloseStep::kReceiptsReset);
  const int pos_number = static_cast<int>(CountOrZero(MediaRow(media, kDayTotalsRow).Field("posid")));
  if (pos_number == 1) RecordMasterFigures(media, close.figures);
  After(close, DayCloseStep::kFiguresRecorded);
  CountClose(media, kCloses);
  if (close.record_work) close.record_work(media, pos_number);
  After(close, DayCloseStep::kWorkRecorded);
  transaction.Commit();
  return pos_number;
}

// veldo.mdb's part, in one commit of that file: the groups rolled, and the
// count of closes media.mdb holds recorded as rolled.
void RollVeldoPart(db::Database& veldo, const DayClose& close) {
  db::Transaction transaction(veldo, db::TransactionSpan::kOneFile);
  RollGroupTotals(veldo, kGroupTable);
  RollGroupTotals(veldo, kGroupBTable);
  RecordCloseDone(veldo, kCloses);
  After(close, DayCloseStep::kGroupsRolled);
  transaction.Commit();
}

}  // namespace

DayFigures DayFiguresOf(const FinancialFigures& f) {
  return {f.cash_in_draw, f.totals.credit_card, f.totals.other_media,
          -f.totals.voidtotal, -f.totals.refundtotal, f.totals.POtotal};
}

// veldo.mdb's part follows whatever its count says: media.mdb has just
// counted a close that no file has rolled the groups of.
DayRolled RollDay(db::Database& databases, const DayClose& close) {
  DayRolled rolled{RollMediaPart(databases, close), std::nullopt};
  try {
    After(close, DayCloseStep::kMediaCommitted);
    RollVeldoPart(databases, close);
  } catch (const std::exception& error) {
    rolled.groups_left = error.what();
  }
  return rolled;
}

LaterPartFinished FinishGroupRoll(db::Database& databases, const LevelledNote& note) {
  return FinishLaterPart(databases, kCloses, [&databases] { RollVeldoPart(databases, DayClose{}); }, note);
}

std::string ZSummaryLine(basic::Date today, int pos_number, const DayFigures& f) {
  std::string line = "#" + basic::FormatDate(today, "yyyy-mm-dd") + "#," + std::to_string(pos_number);
  for (Currency value : {f.cash_in_draw, f.card, f.voucher, f.voids, f.refunds, f.paid_outs}) {
    line += "," + basic::NumberText(value);
  }
  return line;
}

std::string ZSummaryFileName(int pos_number) { return "OUT\\zfin" + std::to_string(pos_number) + ".txt"; }
