// The close of a pay out: what it books and the line it appends to the day's
// paid-out file, made when the pay out closes and read back from its lines
// when a close cut short is completed at the next start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/sale_record.h"
#include "platform/basic/currency.h"
#include "platform/basic/date.h"
#include "reports/pay_out_file.h"
#include "tender/closing_bookings.h"

inline constexpr std::string_view kPayOutCancelledText = "PAY OUT CANCELLED";

// REPORTS\PO<ReportDayCode>.txt of `day`.
std::string PayOutFilePath(basic::Date day);

// The paid-out file's line: "MILK",12.5,"00042",1,"ANNA","2026/03/05","14:32:05"
// (texts quoted and cleaned as sale lines are, the amount in its shortest form).
std::string PayOutRecordLine(const PayOutRecord& record);

// A pay out of record.amount: its receipt number, the amount out of Cash and
// into POtotal, one more POcount, the clerk's takings less the amount, and
// its line in the paid-out file of `day`. No sale posting.
ClosingBookings PayOutBookings(const PayOutRecord& record, std::int16_t clerk_number, basic::Date day);

// A cancelled pay out uses up its receipt number and books nothing else.
ClosingBookings CancelledPayOutBookings(int receipt_number, std::int16_t clerk_number);

// The sign-off line of a transaction closed without a tender,
// "#001  ANNA  2026/03/05  14:32:05", read back.
struct SignOffFields {
  std::uint8_t pos_number = 0;
  std::string clerk_name;
  std::string date;
  std::string time;
};
std::optional<SignOffFields> ReadSignOffLine(std::string_view text);

// The bookings of a pay out (or a cancelled one) read back from its lines,
// whose receipt-number line is records[receipt_line]: the reason line with
// its amount right before it, under the "PAY OUT" line; or the "PAY OUT
// CANCELLED" line right before it. Nothing when the lines are no pay out.
std::optional<ClosingBookings> BookingsOfClosedPayOut(const std::vector<SaleRecord>& records,
                                                      std::size_t receipt_line, basic::Date day);
