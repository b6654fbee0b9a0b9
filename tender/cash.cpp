// CASH: the cash tender of the open sale, a part payment or the payment
// that settles it and closes it.
#include "tender/cash_tender.h"

#include <string>

#include "app/clerk_passwords.h"
#include "app/form1.h"
#include "app/sale_words.h"
#include "common/config_file.h"
#include "common/money_text.h"
#include "platform/basic/errors.h"
#include "platform/basic/format.h"
#include "platform/basic/number_text.h"
#include "platform/basic/rounding.h"
#include "platform/basic/val.h"
#include "platform/db/db_error.h"
#include "printing/pole_display.h"
#include "tender/cash_rounding.h"
#include "tender/sale_close.h"
#include "tender/typed_amount.h"

namespace {

constexpr int kDescriptionCol = 1;
constexpr int kPriceCol = 3;
// Used by ScrollToCurrentRow: past row 10, the top row is set eight rows above the current one.
constexpr int kScrollFromRow = 10;
constexpr int kRowsAboveCurrent = 8;
// Spaces between the change word and the change amount in the entry text once a cash sale closes.
constexpr std::size_t kChangeBlanks = 48;

}  // namespace

// While an authorization is pending, focus goes to Text2 and nothing is tendered. A zero amount
// tells TenderCash to use the typed amount or, failing that, the amount due.
void Form1::Cash_Click() {
  if (RefusedUntilAccountChosen(SaleKeyKind::kWritesLine)) return;
  if (state().authorize != 0) {
    Text2.TrySetFocus();
    return;
  }
  TenderCash(basic::Currency());
}

void Form1::TenderCash(const basic::Currency& amount) {
  // The key hold lasts the whole press, through the close and the till exchange.
  const files::DataDirectory::KeyHold key(till().data);
  SaleState& s = state();
  // Prepared before the tab and pay-out checks, so every press reads media and resets the open
  // price entry, even one that is sent elsewhere.
  CashTender tender = PrepareCashTender(amount);
  if (s.tab_open) {
    HandTenderToTab(1, amount);
    return;
  }
  if (s.pay_out_mode || !s.sale_active) {
    SelectEntryText();
    return;
  }
  if (RefusedWhileItemAwaited()) return;
  // Only a given or typed amount is checked; an exact tender is the due itself.
  if (!tender.exact && RefuseTenderAmount(tender.tendered)) return;
  s.amount_tendered = true;
  ++s.grid_row;
  EnsureGridRow(s.grid_row);
  grid.SetRow(s.grid_row);
  ScrollToCurrentRow();
  // The due is brought to two decimals before it is compared or taken as the exact tender.
  s.balance_due = TwoPlaces(s.balance_due);
  if (tender.exact) tender.tendered = s.balance_due;
  // Less than the due is a part payment leaving STILL DUE; the due or more closes the sale, with
  // change.
  if (tender.tendered < s.balance_due) {
    TakePartPayment(tender);
  } else {
    CloseCashSale(tender);
  }
  // Runs after a part payment, a close, and a refused close alike.
  ReturnToFirstKeyPage();
}

// The words, the copies and the rounding step, read afresh at every press;
// the amount given, typed, or (nothing numeric typed) the amount due.
CashTender Form1::PrepareCashTender(const basic::Currency& amount) {
  const files::DataDirectory& data = till().data;
  CashTender tender;
  const SaleWords words(data, till().config);
  tender.tender_word = words.Text(SaleWord::kCash);
  tender.total_word = words.Text(SaleWord::kTotal);
  tender.change_word = words.Text(SaleWord::kChange);
  tender.vat_word = words.Text(SaleWord::kVatIncl);
  tender.item_count_word = words.Text(SaleWord::kItemCount);
  state().open_price_entry = "0";
  tender.copies = ReceiptCopiesSetting(data, till().config);
  constexpr std::string_view kRoundingStep[] = {"round_value"};
  db::Recordset media = till().media().OpenRecordset("media", kRoundingStep);
  tender.step = static_cast<int>(media.Field("round_value").ToLong());
  const std::optional<basic::Currency> typed = TypedTenderAmount(info.Text());
  // A given amount of zero counts as none, so the typed text decides next.
  if (amount != basic::Currency()) {
    tender.tendered = amount;
  } else if (typed) {
    tender.tendered = *typed;
  } else {
    tender.exact = true;
  }
  return tender;
}

void Form1::TakePartPayment(CashTender& tender) {
  SaleState& s = state();
  SaleClosing part;
  AddClosingRow(part, tender.tender_word, MoneyText(tender.tendered), 0);
  // The tender row has been added, so the next row is the one LeaveStillDue fills.
  ++s.grid_row;
  (void)LeaveStillDue(part, tender.tendered, "Cash");
}

void Form1::CloseCashSale(CashTender& tender) {
  SaleState& s = state();
  // Kept so that a refused close can restore the unrounded due.
  const basic::Currency due_before = s.balance_due;
  const CashRounding rounding = RoundCashDue(s.balance_due, tender.step);
  s.balance_due = rounding.due;
  if (tender.exact) tender.tendered = rounding.due;
  // The rounding is never negative. On a refund's negative due it is booked negated: due -12.37
  // with step 5 becomes -12.35 and books -0.02.
  const basic::Currency booked_rounding = due_before < basic::Currency() ? -rounding.rounding : rounding.rounding;

  SaleClosing closing;
  const std::int16_t first_row = s.grid_row;
  // A ROUNDING row is written only when the rounding took something off.
  if (rounding.rounding != basic::Currency()) {
    SetClosingRow(s.grid_row, "ROUNDING", basic::Format(rounding.rounding, "-###.00"));
    closing.rows.push_back({s.grid_row, 0});
    ++s.grid_row;
  }
  WriteCashClosingRows(tender, closing);
  WriteSignRows(closing, false);
  closing.receipt_copies = tender.copies;
  closing.bookings.media = {{"vat_total", ShownVat(s.sale_vat)},
                            {"Cash", rounding.due},
                            {"rounding", booked_rounding},
                            {"rounding_plu", booked_rounding}};
  closing.bookings.clerk_number = s.clerk_number;
  closing.bookings.clerk_takings = rounding.due;
  if (!CloseSale(closing)) {
    // first_row comes after TenderCash's increment, so one less returns the grid to the row before
    // this press.
    s.grid_row = static_cast<std::int16_t>(first_row - 1);
    s.balance_due = due_before;
    return;
  }
  // Runs before ResetSaleState, while balance_due still holds the rounded due that the change is
  // worked from.
  ShowChange(tender);
  s.sale_vat = basic::Currency();
  s.sale_item_count = 0;
  info.SetText(Command22.Caption() + std::string(kChangeBlanks, ' ') + Command21.Caption());
  SelectEntryText();
  ResetSaleState(0);
  RunTillExchange();
}

// TOTAL, the tender, CHANGE, a blank row, the VAT and the item count.
void Form1::WriteCashClosingRows(CashTender& tender, SaleClosing& closing) {
  SaleState& s = state();
  const basic::Currency due = s.balance_due;
  const auto row = [&](const std::string& word, const std::string& price, int advance) {
    SetClosingRow(s.grid_row, word, price);
    closing.rows.push_back({s.grid_row, 0});
    s.grid_row = static_cast<std::int16_t>(s.grid_row + advance);
  };
  row(tender.total_word, MoneyText(due), 1);
  row(tender.tender_word, MoneyText(tender.tendered), 1);
  // Advancing two rows leaves the blank row. Change is tendered minus the rounded due: 20.00 on
  // 12.35 gives 7.65.
  row(tender.change_word, MoneyText(tender.tendered - due), 2);
  row(tender.vat_word, MoneyText(s.sale_vat), 1);
  row(tender.item_count_word, std::to_string(s.sale_item_count), 1);
}

// After a blank row, the receipt-number row and the sign-off row, both
// information lines; `grid_row` stays on the sign-off row. The cash close
// dates it d/m/yy, the others in the short date form.
void Form1::WriteSignRows(SaleClosing& closing, bool short_date) {
  SaleState& s = state();
  constexpr std::string_view kSignFields[] = {"receipt_number", "posid"};
  db::Recordset media = till().media().OpenRecordset("media", kSignFields);
  // The number shown here is the one booked with the close.
  const int receipt_number = NextReceiptNumberOfDay(static_cast<int>(media.Field("receipt_number").ToLong()));
  const std::string posid = basic::Format(media.Field("posid"), "000");
  std::string clerk_name;
  constexpr std::string_view kClerkName[] = {"clerk_name"};
  db::Recordset clerks = OpenClerkTable(till().media(), kClerkName);
  // With no row for the clerk, the sign-off line carries an empty name.
  if (FindClerkRow(clerks, s.clerk_number)) clerk_name = clerks.Field("clerk_name").ToString();

  ++s.grid_row;
  SetClosingRow(s.grid_row, std::string(kReceiptLineBlanks, ' ') + basic::Format(receipt_number, "00000"), "");
  // Information rows are added with -1, the tender rows with 0.
  closing.rows.push_back({s.grid_row, -1});
  ++s.grid_row;
  EnsureGridRow(s.grid_row);
  grid.SetRow(s.grid_row);
  ScrollToCurrentRow();
  if (short_date) {
    SetClosingRow(s.grid_row, SignOffLine(clerk_name), "");
  } else {
    const std::string date = basic::Format(till().clock.Now(), "d/m/yy");
    const std::string time = basic::Format(till().clock.Now(), "hh:mm:ss");
    SetClosingRow(s.grid_row, "#" + posid + "  " + clerk_name + "  " + date + "  " + time, "");
  }
  closing.rows.push_back({s.grid_row, -1});
  closing.bookings.receipt_number = receipt_number;
}

// The amount display and the customer display show the change, or for a
// refund paid out exactly the amount paid out under the tender word.
void Form1::ShowChange(const CashTender& tender) {
  const SaleState& s = state();
  const basic::Currency change = tender.tendered - s.balance_due;
  // A refund paid out exactly has zero change, so the display shows the amount paid out instead.
  // The pole display still shows the change word and the change.
  if (tender.tendered < basic::Currency() && tender.tendered == s.balance_due) {
    ShowAmountDisplay(tender.tender_word, MoneyText(tender.tendered));
  } else {
    ShowAmountDisplay(tender.change_word, MoneyText(change));
  }
  if (s.pole_display_open) {
    std::string text = tender.change_word;
    (void)ShowOnPoleDisplay(MSComm1, text, basic::NumberText(change));
  }
}

void Form1::SetClosingRow(std::int16_t row, const std::string& description, const std::string& price) {
  // The row is made to exist before its cells are written, since closing rows run past the sale's
  // rows.
  EnsureGridRow(row);
  grid.SetTextMatrix(row, kDescriptionCol, description);
  grid.SetTextMatrix(row, kPriceCol, price);
}

// The current row stays in sight: from row 11 on it is the ninth visible row.
void Form1::ScrollToCurrentRow() {
  if (grid.Row() > kScrollFromRow) grid.SetTopRow(grid.Row() - kRowsAboveCurrent);
}

void Form1::ShowAmountDisplay(const std::string& word, const std::string& amount) {
  // Command22 carries the word and Command21 the amount; CloseCashSale reads both captions back
  // into the entry text.
  Command21.SetVisible(true);
  Command22.SetVisible(true);
  Command22.SetCaption(word);
  Command21.SetCaption(amount);
}

void Form1::ReturnToFirstKeyPage() {
  SaleState& s = state();
  // Leaves the group list and reloads the keys from the first key page and group page.
  s.group_list_mode = false;
  s.key_page = 0;
  s.group_page = 0;
  LoadSaleKeys();
}
