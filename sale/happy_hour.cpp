// CheckHappyHour: turns the price shift and the day's happy-hour window into
// the price level of the item about to be rung up, and shows the state on
// the PRICE SHIFT key and in the grid's colour.
#include "app/form1.h"
#include "common/media_tables.h"
#include "platform/basic/date.h"
#include "platform/basic/val.h"

namespace {

constexpr forms::Color kLightOrange = 0x8FCFFF;  // red 255, green 207, blue 143
constexpr forms::Color kWhite = 0xFFFFFF;

struct HappyHourDay {
  long start = 0;  // HHMM
  long end = 0;
  bool active = false;
};

// Row `weekday` (Sunday = 1) by position; nothing when the table lacks it.
std::optional<HappyHourDay> ReadHappyHourDay(db::Database& media, int weekday) {
  db::Recordset days = media.OpenRecordset(kHappyHourTable);
  if (days.RecordCount() < weekday) return std::nullopt;
  days.SetAbsolutePosition(weekday - 1);
  // Times are texts such as "0630"; one that is empty or not a number
  // reads as 0.
  return HappyHourDay{.start = static_cast<long>(basic::Val(days.Field("start").ToString())),
                      .end = static_cast<long>(basic::Val(days.Field("End").ToString())),
                      .active = days.Field("active").ToString() == "True"};
}

}  // namespace

void Form1::CheckHappyHour() {
  SaleState& s = state();
  if (s.price_shift_mode) {
    s.price2_in_effect = true;
    grid.SetBackColor(kLightOrange);
    return;
  }
  if (Command20.Tag() == "0") s.price2_in_effect = false;
  // The level chosen at the first item holds for the whole sale; a refund
  // looks again.
  if (s.sale_active && !s.refund_mode) return;
  const basic::Date today = till().clock.Now();
  const long now = basic::Hour(today) * 100L + basic::Minute(today);
  const std::optional<HappyHourDay> day = ReadHappyHourDay(till().media(), basic::Weekday(today));
  if (!day) return;
  if (!day->active) {
    grid.SetBackColor(kWhite);
    return;
  }
  if (day->start == 0 && day->end == 0) {
    s.price2_in_effect = false;
    return;
  }
  if (day->start <= now && now <= day->end) {
    s.price2_in_effect = true;
    grid.SetBackColor(kLightOrange);
    s.price_shift_mode = true;
    Command20.SetCaption("PRICE SHIFT ACTIVE");
    Command20.SetTag("2");
  } else {
    s.price2_in_effect = false;
    grid.SetBackColor(kWhite);
    s.price_shift_mode = false;
    Command20.SetCaption("PRICE SHIFT");
    Command20.SetTag("0");
  }
}
