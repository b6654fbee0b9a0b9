// Cancel Sale: an open sale with no tender yet is abandoned after a
// confirmation. Its lines go to the day journal with three closing lines,
// the void and refund totals it added are taken back, and SALE.NEW goes.
#include <vector>

#include "app/form1.h"
#include "app/sale_words.h"
#include "common/sale_record.h"
#include "platform/basic/rounding.h"
#include "platform/files/own_files.h"
#include "tender/day_journal_lines.h"

void Form1::CancelSale_Click() {
  SaleState& s = state();
  const std::string item_count_word = SaleWordText(till().data, SaleWord::kItemCount);
  Timer1.SetEnabled(false);
  if (SequenceErrorWhileAnotherKeyWaits(kCancelSaleKey)) return;
  const bool asks_password = KeyAsksPassword(kCancelSaleKey);
  Command21.SetVisible(false);
  Command22.SetVisible(false);
  if (!s.sale_active) {
    // Nothing to cancel, so no password is asked for.
    s.price_shift_mode = false;
    SelectEntryText();
    if (s.eat_in_state != 0) Frame3.SetVisible(true);
    return;
  }
  if (!PasswordGuardLetsThrough(kCancelSaleKey, asks_password)) return;
  if (s.tab_open) {
    MsgBox(" Sale Cancellation not allowed for TAB sale...");
    return;
  }
  if (MoneyTaken()) {
    MsgBox("CANNOT CANCEL SALE ONCE AMOUNT HAS BEEN TENDERED.....");
    return;
  }
  if (MsgBox("Are you sure you want to CANCEL the SALE?", forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2,
             "Confirm") != forms::vbYes) {
    return;
  }
  CancelOpenSale(item_count_word);
}

void Form1::CancelOpenSale(const std::string& item_count_word) {
  SaleState& s = state();
  const std::string clerk_name = LoggedOnClerkName();
  // The sale reaches the journal before anything else changes: a sale that
  // cannot be put on record stays open, with nothing taken back.
  if (!JournalCancelledSale(item_count_word, clerk_name)) {
    MsgBox("The sale could not be written to the day journal; it was not cancelled");
    return;
  }
  s.sale_active = false;
  StartSaleGrid();
  s.grid_row = 1;
  if (s.pay_out_mode) {
    s.pay_out_mode = false;
    Frame1.SetVisible(false);
  }
  TakeBackVoidsAndRefunds();
  ResetSaleState(0);
  info.SetText("");
  (void)files::RemoveOwnFile(SaleNewPath(till().data));
  s.sale_item_count = 0;
  s.sale_vat = basic::Currency();
  SelectEntryText();
}

// The three closing lines go to SALE.NEW, then every line of it to the day
// journal, quantities as whole numbers (a half to the even neighbour).
bool Form1::JournalCancelledSale(const std::string& item_count_word, const std::string& clerk_name) {
  const std::filesystem::path sale_new = SaleNewPath(till().data);
  const auto closing = [](std::string code, std::string description) {
    SaleRecord record;
    record.code = std::move(code);
    record.description = std::move(description);
    return record;
  };
  const std::vector<SaleRecord> closing_lines = {closing("0", item_count_word),
                                                 closing("-1", "           *** SALE CANCELLED ***"),
                                                 closing("-1", SignOffLine(clerk_name))};
  if (!AppendSaleRecords(sale_new, closing_lines)) return false;
  const std::optional<SaleFileContents> contents = ReadSaleFile(sale_new);
  if (!contents) return false;
  std::vector<SaleRecord> journal_lines = contents->records;
  for (SaleRecord& record : journal_lines) record.quantity = basic::Round(record.quantity);
  return !AppendDayJournalLines(till(), state().day_code, SaleRecordLines(journal_lines));
}
