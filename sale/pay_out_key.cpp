// PO: the pay out. The first press arms it (behind the supervisor password
// when BUTTONS.INF asks for one) with a "PAY OUT" line; the next press takes
// the amount typed over the word in `info` and asks for the reason on the
// on-screen keyboard, whose ENTER completes the pay out
// (sale/pay_out_completion.cpp). Pressed on the untouched word it cancels.
#include "app/form1.h"
#include "common/amount_limit.h"
#include "common/day_codes.h"
#include "platform/basic/date_format.h"
#include "platform/basic/errors.h"
#include "platform/basic/rounding.h"
#include "platform/basic/val.h"
#include "sale/mode_markers.h"
#include "sale/sale_file_not_written.h"
#include "tender/pay_out_close.h"
#include "tender/sale_close.h"

namespace {

constexpr std::string_view kReasonPrompt = "Enter Reason for Pay Out...";
constexpr std::string_view kNotNumericMessage = "Please enter a numeric value for PAY OUT";
constexpr std::string_view kNotPositiveMessage = "The PAY OUT amount must be more than 0";
constexpr std::string_view kTooLargeMessage = "The PAY OUT amount is too large";

// The amount in `text` rounded to cents; beyond the amount limit when
// Currency cannot hold it.
basic::Currency PayOutAmount(const std::string& text) {
  try {
    return basic::RoundHalfAway(basic::CCur(basic::Val(text)), 2);
  } catch (const basic::OverflowError&) {
    return basic::Currency::FromRaw(INT64_MAX);
  }
}

}  // namespace

void Form1::PO_Click() {
  if (RefusedUntilAccountChosen(SaleKeyKind::kWritesLine)) return;
  SaleState& s = state();
  Timer1.SetEnabled(false);
  const bool asks_password = KeyAsksPassword(kPayOutKey);
  s.day_code = JournalDayCode(till().clock.Now());
  Command21.SetVisible(false);
  Command22.SetVisible(false);
  if (RefusePayOutPress(asks_password)) return;
  s.sale_active = true;
  if (!s.pay_out_mode) {
    ArmPayOut();
  } else {
    TakePayOutAmount();
  }
}

// The refusals of a press, in their order, and the password of the press
// that arms; true when the press ends here.
bool Form1::RefusePayOutPress(bool asks_password) {
  SaleState& s = state();
  if (s.tab_open) {
    MsgBox("Paid Out not allowed in a TAB sale");
    return true;
  }
  if (!s.clerk_logged_on) {
    RefuseForWantOfClerk("CLERK LOGON REQUIRED");
    info.SetText("Enter Cashier ID...");
    info.SelectAll();
    if (!s.sale_active) Timer1.SetEnabled(true);
    return true;
  }
  if (!s.sale_active && s.qty_multiplier < 2) StartSaleGrid();
  if (s.sale_active && !s.pay_out_mode) {
    MsgBox("Finalise transaction first before doing a Pay Out....");
    return true;
  }
  // The press that takes the amount is never guarded; an open key leaves
  // `info` as it is, so the amount typed into it counts.
  if (!s.pay_out_mode && asks_password && !PasswordGuardLetsThrough(kPayOutKey, true)) return true;
  return false;
}

void Form1::ArmPayOut() {
  SaleState& s = state();
  s.pay_out_mode = true;
  info.SetText(std::string(kPayOutMarker));
  EnsureGridRow(s.grid_row);
  grid.SetRow(s.grid_row);
  grid.SetTextMatrix(s.grid_row, 1, std::string(kPayOutMarker));
  ++s.grid_row;
  if (!AppendGridRowToSale(-1)) {
    // Not armed: nothing of it may stay on screen that the file lacks.
    --s.grid_row;
    grid.SetTextMatrix(s.grid_row, 1, "");
    s.pay_out_mode = false;
    s.sale_active = false;
    info.SetText("");
    MsgBox(SaleFileNotWritten(till().data, "No PAY OUT"));
    return;
  }
  SelectEntryText();
}

// The amount is taken here, once, rounded to cents: what the reason is
// asked for is what is paid out.
void Form1::TakePayOutAmount() {
  SaleState& s = state();
  const std::string text = info.Text();
  if (basic::IsNumeric(text)) {
    const basic::Currency amount = PayOutAmount(text);
    if (amount > basic::Currency() && !BeyondAmountLimit(amount)) {
      s.pay_out_amount = amount;
      Text1.SetText("");
      ShowOnScreenKeyboard(kReasonPrompt);
      return;
    }
    Timer1.SetEnabled(false);
    MsgBox(amount > basic::Currency() ? kTooLargeMessage : kNotPositiveMessage);
  } else if (text == kPayOutMarker) {
    return CancelPayOut();
  } else {
    Timer1.SetEnabled(false);
    MsgBox(kNotNumericMessage);
  }
  info.SetText("");
  info.TrySetFocus();
}

// The empty pay out closes as a transaction of its own that only uses up a
// receipt number: nothing printed, no drawer.
void Form1::CancelPayOut() {
  SaleState& s = state();
  const std::int16_t first_row = s.grid_row;
  SaleClosing closing;
  SetClosingRow(s.grid_row, std::string(kPayOutCancelledText), "");
  closing.rows.push_back({s.grid_row, -1});
  ++s.grid_row;
  Timer1.SetEnabled(false);
  MsgBox("PAY OUT FUNCTION CANCELLED");
  WriteSignRows(closing, true);
  closing.bookings = CancelledPayOutBookings(closing.bookings.receipt_number, s.clerk_number);
  closing.printing = ClosePrinting::kNothing;
  if (!CloseSale(closing)) {
    s.grid_row = first_row;
    return;
  }
  ResetSaleState(0);
  // The word is no entry any more (a clerk logged off by the reset keeps
  // the logon prompt).
  if (info.Text() == kPayOutMarker) info.SetText("");
  SelectEntryText();
}
