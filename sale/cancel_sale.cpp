// Cancel Sale: an open sale with no tender yet is abandoned after a
// confirmation. Its lines go to the day journal with three closing lines,
// the void and refund totals it added are taken back, and SALE.NEW goes:
// all of it or nothing, across a kill too (sale/filed_transaction.h).
#include <vector>

#include "app/form1.h"
#include "app/sale_words.h"
#include "common/sale_record.h"
#include "platform/files/own_files.h"
#include "platform/files/text_file.h"
#include "sale/filed_transaction.h"
#include "sale/sale_read_back.h"

void Form1::CancelSale_Click() {
  if (RefusedUntilAccountChosen(SaleKeyKind::kWritesLine)) return;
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
  // Filed whole, as a close is: the sale is on record, its voids and
  // refunds taken back, and SALE.NEW gone, or it stays open as it was.
  if (!FileCancelledSale(item_count_word, clerk_name)) return;
  s.sale_active = false;
  StartSaleGrid();
  s.grid_row = 1;
  if (s.pay_out_mode) {
    s.pay_out_mode = false;
    Frame1.SetVisible(false);
  }
  ResetSaleState(0);
  info.SetText("");
  s.sale_item_count = 0;
  s.sale_vat = basic::Currency();
  SelectEntryText();
}

// The three closing lines go to SALE.NEW, then the cancellation is booked
// and filed (sale/filed_transaction.h): every line to the day journal,
// quantities as whole numbers. Read back as a close reads its sale: where
// SALE.NEW cannot be, it is filed from the lines it was found with and the
// three it took, and set aside. False while the sale stays open.
bool Form1::FileCancelledSale(const std::string& item_count_word, const std::string& clerk_name) {
  const std::filesystem::path sale_new = SaleNewPath(till().data);
  const auto closing = [](std::string code, std::string_view description) {
    SaleRecord record;
    record.code = std::move(code);
    record.description = std::string(description);
    return record;
  };
  const std::vector<SaleRecord> closing_lines = {closing("0", item_count_word), closing("-1", kSaleCancelledText),
                                                 closing("-1", SignOffLine(clerk_name))};
  // As the cancellation finds the sale: with its lines, what it writes.
  // One it cannot read, or cannot read as a sale, it leaves open, as a close
  // does: its lines could not be filed as they stand.
  std::optional<std::string> before;
  SaleFileContents found;
  if (const std::optional<std::string> not_read = ReadSaleBeforeKey(sale_new, before, found)) {
    MsgBox("The sale cannot be cancelled: " + *not_read + "....the sale stays open");
    return false;
  }
  if (!before || !AppendSaleRecords(sale_new, closing_lines)) {
    // A write reported failed may have happened: the disk decides.
    if (!before || CutBackCancellation(before->size())) {
      MsgBox("The sale could not be written to the day journal; it was not cancelled");
    }
    return false;
  }
  std::vector<std::string> written;
  for (const SaleRecord& line : closing_lines) written.push_back(FormatSaleRecord(line));
  const SaleReadBack read_back = ReadBackSaleFile(*before + files::TextOfLines(written));
  const std::optional<std::string> problem = BookFiledTransaction(FiledTransaction::kCancelled, *read_back.sale,
                                                                  state().day_code, false, read_back.set_aside);
  if (problem) {
    if (CutBackCancellation(before->size())) {
      MsgBox("The sale could not be cancelled (" + *problem + "); it stays open");
    }
    return false;
  }
  return DoFilingWork("The sale is cancelled", read_back);
}

// The cancellation's lines off SALE.NEW again: the sale is open as it was.
// Where they cannot go, the sale holds its cancellation, which the next
// start files: the till takes no further line meanwhile.
bool Form1::CutBackCancellation(std::uintmax_t length_before) {
  const std::filesystem::path sale_new = SaleNewPath(till().data);
  const std::optional<std::uintmax_t> length_now = files::OwnFileSize(sale_new);
  if (length_now && (*length_now == length_before || files::CutFileBack(sale_new, length_before))) return true;
  FailClose("The sale could not be cancelled, nor left open");
  return false;
}
