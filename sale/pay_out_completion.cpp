// The keyboard's ENTER while a pay out is armed: the reason line and the
// closing rows, the paid-out file's line, the amount out of the cash and the
// clerk's takings, one receipt (and the drawer while receipts are off), all
// through the one close of a transaction.
#include "app/form1.h"
#include "platform/basic/format.h"
#include "tender/pay_out_close.h"
#include "tender/sale_close.h"

void Form1::CompletePayOut() {
  SaleState& s = state();
  if (Text1.Text().empty()) {
    Timer1.SetEnabled(false);
    MsgBox("Please enter reason for Pay Out");
    return;
  }
  const basic::Currency amount = s.pay_out_amount;
  const std::string reason = Text1.Text();
  const std::int16_t reason_row = s.grid_row;
  s.pay_out_mode = false;
  SaleClosing closing;
  WritePayOutReasonRow(reason, amount, closing);
  WriteSignRows(closing, true);
  const std::optional<SignOffFields> sign_off = ReadSignOffLine(grid.TextMatrix(s.grid_row, 1));
  const PayOutRecord record{reason,
                            amount,
                            basic::Format(closing.bookings.receipt_number, "00000"),
                            sign_off ? sign_off->pos_number : std::uint8_t{0},
                            sign_off ? sign_off->clerk_name : std::string(),
                            sign_off ? sign_off->date : std::string(),
                            sign_off ? sign_off->time : std::string()};
  closing.bookings = PayOutBookings(record, s.clerk_number, till().clock.Now());
  closing.printing = ClosePrinting::kOneReceiptThenDrawerWhenOff;
  closing.ticket_flag = 1;
  if (!CloseSale(closing)) {
    // Still armed, the reason still on the keyboard: ENTER tries again.
    s.grid_row = reason_row;
    s.pay_out_mode = true;
    return;
  }
  EndPayOut();
}

void Form1::WritePayOutReasonRow(const std::string& reason, basic::Currency amount, SaleClosing& closing) {
  SaleState& s = state();
  SetClosingRow(s.grid_row, reason, basic::Format(amount, "###0.00"));
  closing.rows.push_back({s.grid_row, 0});
  ++s.grid_row;
}

void Form1::EndPayOut() {
  Text1.SetText("");
  Frame1.SetVisible(false);
  if (state().eat_in_state != 0) Frame3.SetVisible(true);
  ResetSaleState(0);
  info.TrySetFocus();
  info.SetText("");
  info.SelectAll();
}
