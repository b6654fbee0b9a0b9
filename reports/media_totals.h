// The running totals of one media row, as the financial reports print them:
// row 1 holds the day since the last Z report, row 2 the Z2 period.
#pragma once

#include <array>
#include <cstdint>

#include "platform/basic/currency.h"
#include "platform/db/database.h"

inline constexpr int kDayTotalsRow = 1;
inline constexpr int kPeriodTotalsRow = 2;

struct MediaTotals {
  basic::Currency credit_card, EFT, other_media, media_1;
  std::int64_t voidcount = 0;
  basic::Currency voidtotal;  // stored negative
  std::int64_t refundcount = 0;
  basic::Currency refundtotal;  // stored negative
  std::int64_t POcount = 0;
  basic::Currency POtotal;
  std::int64_t NoSaleCount = 0;
  basic::Currency cid, rounding, account, tab_payment, tip, discount_total, vat_total;
};

// The twenty totals the day's close moves from row 1 into row 2 and the Z2
// report clears, in the order the close moves them.
enum class TotalKind { kMoney, kCount };
struct RolledTotal {
  const char* field;
  TotalKind kind;
};
inline constexpr std::array<RolledTotal, 20> kRolledTotals = {{
    {"Cash", TotalKind::kMoney},        {"credit_card", TotalKind::kMoney}, {"EFT", TotalKind::kMoney},
    {"other_media", TotalKind::kMoney}, {"media_1", TotalKind::kMoney},     {"voidcount", TotalKind::kCount},
    {"voidtotal", TotalKind::kMoney},   {"refundcount", TotalKind::kCount}, {"refundtotal", TotalKind::kMoney},
    {"POcount", TotalKind::kCount},     {"POtotal", TotalKind::kMoney},     {"NoSaleCount", TotalKind::kCount},
    {"transCount", TotalKind::kCount},  {"cid", TotalKind::kMoney},         {"rounding", TotalKind::kMoney},
    {"account", TotalKind::kMoney},     {"tab_payment", TotalKind::kMoney}, {"tip", TotalKind::kMoney},
    {"discount_total", TotalKind::kMoney}, {"vat_total", TotalKind::kMoney},
}};

// The totals of media row `row` (1 or 2); an empty field reads 0, a missing
// row all zeros.
MediaTotals ReadMediaTotals(db::Database& media, int row);

// What should be in the drawer: the sales total less what did not come in
// as cash, in this order, tips added back.
basic::Currency CashInDraw(const MediaTotals& totals, basic::Currency sales_total);

// The report's own sums of totals as they stand: a figure beyond what money
// holds shows as the largest it can be, so a report, and the Z report's close
// of the day, always runs through whatever the totals hold.
basic::Currency ReportSum(basic::Currency a, basic::Currency b);

// A money field read as 0 when it is empty.
basic::Currency MoneyOrZero(const basic::Variant& value);
// A count field read as 0 when it is empty.
std::int64_t CountOrZero(const basic::Variant& value);
