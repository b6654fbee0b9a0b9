// VOUCHER: a gift voucher settles the sale or part of it. Its barcode
// reference carries its value and issue date (unless VOUCHER_TITLE is
// DEFAULT, when the reference is free text and the amount is typed). A
// voucher never gives change: what it holds above the amount due is kept as
// the voucher surplus.
#include <string>

#include "app/form1.h"
#include "app/sale_words.h"
#include "common/config_file.h"
#include "common/money_text.h"
#include "platform/basic/format.h"
#include "platform/basic/number_text.h"
#include "platform/basic/val.h"
#include "printing/pole_display.h"
#include "tender/no_change_close.h"
#include "tender/sale_close.h"
#include "tender/typed_amount.h"
#include "tender/voucher_reference_check.h"

namespace {

constexpr std::int16_t kVoucherTabMode = 3;

constexpr std::string_view kConfirmPrompt = "Are you sure you want to tender to VOUCHER...";
constexpr std::string_view kReferencePrompt = "Enter voucher reference:";
constexpr std::string_view kReferenceTitle = "Voucher Reference Number Required";
constexpr std::string_view kExpiredRefusal = "VOUCHER has expired....cannot be redeemed";
constexpr std::string_view kNoAmountRefusal = "Enter Voucher Amount and press VOUCHER BUTTON....";
constexpr std::string_view kNoChangeWarning =
    "WARNING voucher value is more than the sale amount....NO CHANGE will be given...Do you want to PROCEED....?";

}  // namespace

void Form1::Voucher_Click() {
  if (RefusedUntilAccountChosen(SaleKeyKind::kWritesLine)) return;
  SaleState& s = state();
  const files::DataDirectory& data = till().data;
  if (!ConfirmTender(std::string(kConfirmPrompt))) return;
  NoChangeClose close;
  const SaleWords words(data);
  close.change_word = words.Text(SaleWord::kChange);
  close.vat_word = words.Text(SaleWord::kVatIncl);
  close.item_count_word = words.Text(SaleWord::kItemCount);
  close.receipt_copies = 1;
  if (s.pay_out_mode || !s.sale_active) {
    SelectEntryText();
    return;
  }
  if (RefusedWhileItemAwaited()) return;
  std::string reference = InputBox(kReferencePrompt, kReferenceTitle, "");
  if (!VoucherReferenceAccepted(reference)) return;
  const std::optional<basic::Currency> typed = TypedTenderAmount(info.Text());
  if (typed && RefuseTenderAmount(typed)) return;
  const basic::Currency amount = typed ? *typed : s.balance_due;
  if (amount > s.balance_due && !ConfirmTender(std::string(kNoChangeWarning))) {
    info.SetText("");
    SelectEntryText();
    return;
  }
  if (s.tab_open) {
    HandTenderToTab(kVoucherTabMode, basic::Currency::FromInt(-1));
    return;
  }
  s.amount_tendered = true;
  SaleClosing rows;
  WriteVoucherRows(reference, amount, rows);
  if (amount < s.balance_due) {
    (void)LeaveStillDue(rows, amount, "other_media");
    return;
  }
  close.takings = {{"other_media", s.balance_due}, {"media_1", amount - s.balance_due}};
  (void)CloseWithoutChange(rows, close);
}

// With the checks on (any VOUCHER_TITLE but DEFAULT) the reference must be
// a voucher's, of a date the shop accepts; its value goes into `info` and
// the reference row shows it. A refusal empties `info` and takes nothing.
bool Form1::VoucherReferenceAccepted(std::string& reference) {
  const files::DataDirectory& data = till().data;
  if (ReadConfigValue(data, "VOUCHER_TITLE") == "DEFAULT") return true;
  const bool same_day_only = ReadConfigValue(data, "ALLOW_EXPIRED_VOUCHER") == "NO";
  const VoucherReading reading = ReadVoucherReference(reference, same_day_only, till().clock.Now());
  if (reading.value) {
    info.SetText(basic::NumberText(*reading.value));
    reference = reading.shown;
  }
  const bool amount_given = basic::IsNumeric(info.Text());
  if (amount_given && reading.valid) return true;
  info.SetText("");
  SelectEntryText();
  MsgBox(amount_given ? kExpiredRefusal : kNoAmountRefusal);
  return false;
}

// After a blank row, "VOUCHER REF:  " with the reference (an information
// line) and the VOUCHER row with the voucher's whole value.
void Form1::WriteVoucherRows(const std::string& reference, basic::Currency amount, SaleClosing& rows) {
  SaleState& s = state();
  ++s.grid_row;
  AddClosingRow(rows, "VOUCHER REF:  " + reference, "", -1);
  ++s.grid_row;
  AddClosingRow(rows, "VOUCHER", MoneyText(amount), 0);
  if (s.pole_display_open) {
    std::string text = "VOUCHER";
    (void)ShowOnPoleDisplay(MSComm1, text, MoneyText(amount));
  }
  ++s.grid_row;
}
