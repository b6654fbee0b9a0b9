/*
 * Turns a pay-out into the bookings of a close. Cash leaves the drawer, POcount and POtotal count
 * the pay-out, the clerk's takings drop by its amount, and a line goes to the day's PO report
 * file. PayOutBookings builds these from a PayOutRecord. BookingsOfClosedPayOut rebuilds that
 * record from a closed pay-out's lines, reading the sign-off with ReadSignOffLine. A cancelled
 * pay-out books only its receipt number and clerk, and neither kind posts a sale.
 */
#include "tender/pay_out_close.h"

#include "common/day_codes.h"
#include "common/quoted_field.h"
#include "platform/basic/format.h"
#include "platform/basic/number_text.h"
#include "platform/basic/val.h"
#include "sale/mode_markers.h"

namespace {

constexpr std::string_view kFieldGap = "  ";

// An information line has code -1 and exactly the given text as its description.
bool IsInformationLine(const SaleRecord& record, std::string_view text) {
  return basic::Val(record.code) == -1 && record.description == text;
}

}  // namespace

std::string PayOutFilePath(basic::Date day) { return "REPORTS\\PO" + ReportDayCode(day) + ".txt"; }

// Text fields are quoted and numbers are written plain, comma separated, in the order reason,
// amount, receipt number, pos_number, clerk, date and time.
std::string PayOutRecordLine(const PayOutRecord& record) {
  return QuotedField(record.reason) + "," + basic::NumberText(record.amount) + "," +
         QuotedField(record.receipt_number) + "," + basic::NumberText(std::int64_t{record.pos_number}) + "," +
         QuotedField(record.clerk_name) + "," + QuotedField(record.date) + "," + QuotedField(record.time);
}

ClosingBookings PayOutBookings(const PayOutRecord& record, std::int16_t clerk_number, basic::Date day) {
  ClosingBookings bookings;
  // The receipt number is read back from its text, so "00042" gives 42.
  bookings.receipt_number = static_cast<int>(basic::Val(record.receipt_number));
  // Paying out 12.50 books Cash -12.50, POcount 1 and POtotal 12.50.
  bookings.media = {{"Cash", -record.amount},
                    {"POcount", basic::Currency::FromInt(1)},
                    {"POtotal", record.amount}};
  bookings.clerk_number = clerk_number;
  bookings.clerk_takings = -record.amount;
  bookings.posts_sale = false;
  // The report line travels with the bookings, and the close writes it or sets it aside as owed.
  bookings.file_line = ClosingFileLine{PayOutFilePath(day), PayOutRecordLine(record)};
  return bookings;
}

ClosingBookings CancelledPayOutBookings(int receipt_number, std::int16_t clerk_number) {
  ClosingBookings bookings;
  bookings.receipt_number = receipt_number;
  bookings.clerk_number = clerk_number;
  // A cancelled pay-out moves no money, so no media and no takings are set.
  bookings.posts_sale = false;
  return bookings;
}

// "#" and three digits, then the clerk's name, the date and the time, two
// blanks apart; the name may itself hold blanks.
std::optional<SignOffFields> ReadSignOffLine(std::string_view text) {
  if (!text.starts_with("#")) return std::nullopt;
  // The first gap ends the number, the last gap starts the time, and the gap before that starts
  // the date, so blanks inside the name are kept. For example, "#003  A B  D  T" gives pos_number
  // 3, name "A B", date "D" and time "T".
  const std::size_t name_start = text.find(kFieldGap);
  const std::size_t time_gap = text.rfind(kFieldGap);
  // If the first and last gaps are the same gap, there are not three fields.
  if (name_start == std::string_view::npos || time_gap == name_start) return std::nullopt;
  const std::size_t date_gap = text.rfind(kFieldGap, time_gap - 1);
  if (date_gap == std::string_view::npos || date_gap < name_start) return std::nullopt;
  const std::string_view posid = text.substr(1, name_start - 1);
  // The number must pass IsNumeric and lie within 0 to 255 to fit a byte, so "#300" is refused.
  if (!basic::IsNumeric(posid)) return std::nullopt;
  const double pos_number = basic::Val(posid);
  if (pos_number < 0 || pos_number > 255) return std::nullopt;
  SignOffFields fields;
  fields.pos_number = static_cast<std::uint8_t>(pos_number);
  const std::size_t name_from = name_start + kFieldGap.size();
  // When the date gap is the name's own gap, the name is empty.
  fields.clerk_name = std::string(text.substr(name_from, date_gap > name_from ? date_gap - name_from : 0));
  fields.date = std::string(text.substr(date_gap + kFieldGap.size(), time_gap - date_gap - kFieldGap.size()));
  fields.time = std::string(text.substr(time_gap + kFieldGap.size()));
  return fields;
}

std::optional<ClosingBookings> BookingsOfClosedPayOut(const std::vector<SaleRecord>& records,
                                                      std::size_t receipt_line, basic::Date day) {
  if (receipt_line == 0 || receipt_line >= records.size()) return std::nullopt;
  const SaleRecord& number_line = records[receipt_line];
  const int receipt_number = static_cast<int>(basic::Val(number_line.description));
  const SaleRecord& before = records[receipt_line - 1];
  // A cancelled pay-out is told by the information line just before its number, and it needs no
  // sign-off.
  if (IsInformationLine(before, kPayOutCancelledText)) {
    return CancelledPayOutBookings(receipt_number, number_line.clerk_no);
  }
  // Otherwise the line before the number is the pay-out itself (code 0, reason and amount), with
  // the pay-out marker two lines up.
  if (receipt_line < 2 || basic::Val(before.code) != 0 || !IsInformationLine(records[receipt_line - 2], kPayOutMarker)) {
    return std::nullopt;
  }
  // The sign-off follows the number line, and without a readable one nothing is booked.
  if (receipt_line + 1 >= records.size()) return std::nullopt;
  const std::optional<SignOffFields> sign_off = ReadSignOffLine(records[receipt_line + 1].description);
  if (!sign_off) return std::nullopt;
  // The receipt number is written back five digits wide, so 42 becomes 00042.
  const PayOutRecord record{before.description,
                            before.amount,
                            basic::Format(receipt_number, "00000"),
                            sign_off->pos_number,
                            sign_off->clerk_name,
                            sign_off->date,
                            sign_off->time};
  // The clerk booked is the one on the number line, not the name read from the sign-off.
  return PayOutBookings(record, number_line.clerk_no, day);
}
