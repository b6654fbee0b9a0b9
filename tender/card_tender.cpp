// EFT and CREDIT CARD: a payment taken on a terminal outside the till,
// recorded as a tender row after the clerk confirms it. Part of the amount
// due leaves "STILL DUE"; the whole of it closes the sale without change.
#include <string>

#include "app/form1.h"
#include "app/sale_words.h"
#include "platform/basic/format.h"
#include "printing/pole_display.h"
#include "tender/no_change_close.h"
#include "tender/sale_close.h"
#include "tender/typed_amount.h"

// Where the two keys differ.
struct CardTenderKind {
  bool eft = false;        // EFT: the shop's label; CREDIT CARD: "CARD"
  std::string media_field;  // the takings field of media row 1
  std::int16_t tab_mode = 0;
  int tab_amount = 0;       // below 0: the tab tender reads `info`
};

namespace {

const CardTenderKind kEftKind{true, "EFT", 4, -2};
const CardTenderKind kCardKind{false, "credit_card", 2, -1};

std::string Prompt(const CardTenderKind& kind, const std::string& label) {
  return "Are you sure you want to tender to " + (kind.eft ? label : std::string("CREDIT CARD")) + "...";
}

std::string OverTenderRefusal(const CardTenderKind& kind, const std::string& label) {
  return "Overtendering not allowed for " + (kind.eft ? label : std::string("Credit Card")) + " Payment";
}

}  // namespace

void Form1::EFT_Click() { TenderByCard(kEftKind); }

void Form1::CreditCard_Click() { TenderByCard(kCardKind); }

void Form1::TenderByCard(const CardTenderKind& kind) {
  const files::DataDirectory::KeyHold key(till().data);
  if (RefusedUntilAccountChosen(SaleKeyKind::kWritesLine)) return;
  SaleState& s = state();
  const files::DataDirectory& data = till().data;
  // EFT names its label in the question; CREDIT CARD asks before reading.
  std::string label = kind.eft ? SaleWordText(data, SaleWord::kEft) : FixedSaleWord(SaleWord::kCard);
  if (!ConfirmTender(Prompt(kind, label))) return;
  const int copies = ReceiptCopiesSetting(data, till().config);
  if (s.tab_open) {
    HandTenderToTab(kind.tab_mode, basic::Currency::FromInt(kind.tab_amount));
    return;
  }
  if (s.pay_out_mode || !s.sale_active) {
    SelectEntryText();
    return;
  }
  if (RefusedWhileItemAwaited()) return;
  const std::optional<basic::Currency> typed = TypedTenderAmount(info.Text());
  if (typed && RefuseTenderAmount(typed)) return;
  s.amount_tendered = true;
  const basic::Currency amount = typed ? *typed : s.balance_due;
  if (amount > s.balance_due) {
    MsgBox(OverTenderRefusal(kind, label));
    info.SetText("");
    SelectEntryText();
    return;
  }
  ++s.grid_row;
  SaleClosing rows;
  AddClosingRow(rows, label, basic::Format(amount, "###.00"), 0);
  if (s.pole_display_open) (void)ShowOnPoleDisplay(MSComm1, label, basic::Format(amount, "###.00"));
  ++s.grid_row;
  if (amount < s.balance_due) {
    (void)LeaveStillDue(rows, amount, kind.media_field);
    return;
  }
  CloseCardSale(kind, rows, copies);
}

void Form1::CloseCardSale(const CardTenderKind& kind, SaleClosing& rows, int copies) {
  const SaleWords words(till().data, till().config);
  NoChangeClose close;
  close.change_word = words.Text(SaleWord::kChange);
  close.vat_word = words.Text(SaleWord::kVatIncl);
  close.item_count_word = words.Text(SaleWord::kItemCount);
  close.takings = {{kind.media_field, state().balance_due}};
  close.receipt_copies = copies;
  (void)CloseWithoutChange(rows, close);
}
