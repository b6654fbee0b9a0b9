// A tender given while an account is open. Less than the balance (or a
// tip) is a part payment: its two rows go into the sale and its takings and
// the account's new balance are booked at once, in one transaction with the
// rows, as all booked rows of an open sale are (tender/open_sale_bookings.h).
// Enough to clear the balance settles the account once its bill was
// printed: the tender and change rows, the account freed and its sale closed
// by FinishTabSale(1), the takings booked in the close's one transaction.
#include <string>

#include "app/form1.h"
#include "app/sale_words.h"
#include "common/money_text.h"
#include "platform/basic/format.h"
#include "platform/basic/val.h"
#include "platform/db/db_error.h"
#include "tabs/tab_kind.h"
#include "tabs/tab_payment.h"
#include "tabs/tab_row.h"
#include "tender/typed_amount.h"

namespace {

constexpr std::int16_t kCash = 1;
constexpr std::int16_t kCard = 2;
constexpr std::int16_t kVoucher = 3;
constexpr std::int16_t kEft = 4;
constexpr std::int16_t kTip = 5;

// The takings field of each payment.
const char* MediaFieldOf(std::int16_t mode) {
  switch (mode) {
    case kCard: return "credit_card";
    case kVoucher: return "other_media";
    case kEft: return "EFT";
    default: return "Cash";
  }
}

// The tender word of each payment; card and voucher keep their fixed words.
std::string TenderWordOf(const files::DataDirectory& data, std::int16_t mode) {
  switch (mode) {
    case kCard: return "CARD";
    case kVoucher: return "VOUCHER";
    case kEft: return SaleWordText(data, SaleWord::kEft);
    case kTip: return "TIP";
    default: return SaleWordText(data, SaleWord::kCash);
  }
}

}  // namespace

void Form1::TenderTabPayment(std::int16_t mode, basic::Currency amount) {
  SaleState& s = state();
  // The account keys show and no account is open yet: nothing to pay.
  if (!s.sale_active) {
    SelectEntryText();
    return;
  }
  if (RefusedWhileItemAwaited()) return;
  // What is typed, else the whole balance; an amount given instead.
  const std::optional<basic::Currency> typed = TypedTenderAmount(info.Text());
  basic::Currency tendered = typed.value_or(s.balance_due);
  if (amount > basic::Currency()) {
    tendered = amount;
    Command21.SetVisible(false);
    Command22.SetVisible(false);
  }
  if (mode == kTip) info.SetText("");
  // A typed amount of nothing or less takes no money; the whole balance
  // (nothing typed) is tendered as it stands.
  if (amount <= basic::Currency() && RefuseTenderAmount(typed)) return;
  std::optional<TabRow> row;
  try {
    row = ReadTabRow(till().media(), s.tab_index + 1);
  } catch (const db::DbError&) {
  }
  if ((row && row->bill_prnt) || s.tip_active) s.tab_bill_printed = true;
  const basic::Currency due = s.balance_due;
  const std::string eft_word = SaleWordText(till().data, SaleWord::kEft);
  if (mode == kTip || tendered < due) {
    TakeTabPartPayment(mode, tendered);
  } else if (s.tab_open && !s.tab_bill_printed) {
    MsgBox("Print " + TabKindWord(AccountKind()) + " bill First....");
  } else if (mode == kCard && tendered > due) {
    MsgBox("Overtendering not allowed for Credit Card Payments");
  } else if (mode == kEft && tendered > due) {
    MsgBox("Overtendering not allowed for " + eft_word + " Payments");
  } else {
    SettleTab(mode, tendered);
  }
  info.SetText("");
  SelectEntryText();
}

void Form1::TakeTabPartPayment(std::int16_t mode, basic::Currency tendered) {
  SaleState& s = state();
  const basic::Currency due = s.balance_due;
  const basic::Currency balance = mode == kTip ? due + tendered : due - tendered;
  const std::int16_t first_row = s.grid_row;
  SaleClosing part;
  EnsureGridRow(s.grid_row);
  grid.SetRow(s.grid_row);
  ScrollToCurrentRow();
  SetClosingRow(s.grid_row, TenderWordOf(till().data, mode), MoneyText(tendered));
  part.rows.push_back({s.grid_row, 0});
  ++s.grid_row;
  EnsureGridRow(s.grid_row);
  grid.SetRow(s.grid_row);
  SetClosingRow(s.grid_row, mode == kTip ? "TOTAL DUE" : "STILL DUE", MoneyText(balance));
  part.rows.push_back({s.grid_row, 0});
  ClosingBookings& bookings = part.bookings;
  bookings.clerk_number = s.clerk_number;
  if (mode == kTip) {
    bookings.media = {{"tip", tendered}};
    bookings.clerk_takings = -tendered;
    bookings.clerk_tips = tendered;
  } else {
    bookings.media = {{MediaFieldOf(mode), tendered}, {"tab_payment", tendered}};
    bookings.clerk_takings = tendered;
  }
  bookings.account = AccountBooking{s.tab_index + 1, balance, false, ""};
  if (const std::optional<std::string> problem = WriteAndBookOpenSaleRows(part)) {
    ClearClosingRows(part);
    s.grid_row = first_row;
    MsgBox(*problem + "....Tender not taken");
    return;
  }
  ++s.grid_row;
  s.balance_due = balance;
}

void Form1::SettleTab(std::int16_t mode, basic::Currency tendered) {
  SaleState& s = state();
  const files::DataDirectory& data = till().data;
  const basic::Currency due = s.balance_due;
  const std::int16_t first_row = s.grid_row;
  TabPayment payment;
  if (mode == kVoucher) {
    ++s.grid_row;
    EnsureGridRow(s.grid_row);
    SetClosingRow(s.grid_row, "VOUCHER REF:  " + MoneyText(tendered), "");
    payment.rows.push_back({s.grid_row, -1});
    ++s.grid_row;
  }
  EnsureGridRow(s.grid_row);
  grid.SetRow(s.grid_row);
  ScrollToCurrentRow();
  // A voucher worth more than the balance pays the balance; the rest is
  // the voucher's surplus, not change.
  basic::Currency voucher_value;
  if (mode == kVoucher && tendered > due) {
    voucher_value = tendered;
    tendered = due;
  }
  SetClosingRow(s.grid_row, TenderWordOf(data, mode),
                MoneyText(voucher_value > basic::Currency() ? voucher_value : tendered));
  payment.rows.push_back({s.grid_row, 0});
  ++s.grid_row;
  const std::string change_word = SaleWordText(data, SaleWord::kChange);
  EnsureGridRow(s.grid_row);
  SetClosingRow(s.grid_row, change_word, MoneyText(tendered - due));
  payment.rows.push_back({s.grid_row, 0});
  ++s.grid_row;
  ShowAmountDisplay(change_word, MoneyText(tendered - due));
  payment.media = {{MediaFieldOf(mode), due}, {"tab_payment", due}};
  if (voucher_value > basic::Currency()) payment.media.push_back({"media_1", voucher_value - due});
  payment.clerk_takings = due;
  payment.settles = true;
  s.balance_due = basic::Currency();
  const std::int16_t account_index = s.tab_index;
  const std::int16_t clerk_number = s.clerk_number;
  if (!FinishTabSale(1, payment)) {
    s.balance_due = due;
    s.grid_row = first_row;
    Command21.SetVisible(false);
    Command22.SetVisible(false);
    return;
  }
  s.tab_index = account_index;
  s.clerk_number = clerk_number;
}
