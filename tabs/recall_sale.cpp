// Recalling a parked sale by its number: the file leaves the storage folder
// and becomes this till's open sale, shown as it was rung up.
#include "app/card_swipe.h"
#include "app/form1.h"
#include "common/sale_record.h"
#include "platform/basic/errors.h"
#include "platform/basic/text_compare.h"
#include "platform/db/db_error.h"
#include "tabs/parked_sale_check.h"
#include "tabs/parked_sale_files.h"
#include "tabs/recalled_sale.h"

// The parked sale is checked, and its refunds authorised, while it still
// waits in the storage folder: a refusal leaves it there untouched. The
// recall then takes it only as it was checked.
void Form1::RecallParkedSale(const std::filesystem::path& folder, const std::string& cash_word) {
  const std::string name = RecallNameFromEntry();
  const std::optional<std::string> checked = ReadParkedSale(folder, name);
  ParkedSaleVerdict verdict;
  if (checked && IsSoundParkedSale(*checked, cash_word)) {
    verdict = CheckParkedSaleLines(ParseSaleFile(*checked).records, cash_word);
    if (!verdict.refusal.empty()) {
      MsgBox("The stored sale is refused (" + verdict.refusal + ")....it stays stored");
      return;
    }
    if (verdict.refund_count > 0 && !RecalledRefundsAllowed()) return;
  }
  const auto as_checked = [&](std::string_view content) {
    return checked && content == *checked && IsSoundParkedSale(content, cash_word);
  };
  const RecallOutcome outcome = RecallSaleFile(folder, name, SaleNewPath(till().data), as_checked);
  if (outcome != RecallOutcome::kRecalled) {
    RefuseRecall(outcome);
    return;
  }
  SaleState& s = state();
  Text5.SetTag(name);
  ResetSaleGrid();
  grid.SetTopRow(1);
  Command21.SetVisible(false);
  Command22.SetVisible(false);
  s.sale_active = true;
  ShowRecalledSale(cash_word);
  CountRecalledVoidsAndRefunds(verdict);
}

// A refund in a recalled sale asks what the REFUND key asks: a logged-on
// clerk, no pay out under way, and the supervisor password when the key is
// guarded (typed or swiped into a masked box).
bool Form1::RecalledRefundsAllowed() {
  SaleState& s = state();
  if (!s.clerk_logged_on) {
    RefuseWithoutClerk();
    return false;
  }
  if (s.pay_out_mode) {
    MsgBox("Finalise PAID OUT first");
    return false;
  }
  if (!KeyAsksPassword(kRefundKey)) return true;
  std::string entry = MaskedInputBox("ENTER PASSWORD...", "REFUND");
  if (entry.starts_with(';')) entry = CardData(entry);
  if (AuthorizesGuardedKey(entry)) return true;
  MsgBox("Incorrect Password");
  return false;
}

// The recalled sale's voids and refunds count again in the running totals
// (parking took them out) and in the sale's own counters, so parking it
// again or cancelling it takes them back out.
void Form1::CountRecalledVoidsAndRefunds(const ParkedSaleVerdict& verdict) {
  SaleState& s = state();
  s.sale_void_count = verdict.void_count;
  s.sale_void_amount = verdict.void_amount;
  s.sale_refund_count = verdict.refund_count;
  s.sale_refund_amount = verdict.refund_amount;
  if (verdict.void_count == 0 && verdict.refund_count == 0) return;
  try {
    db::Recordset media = till().media().OpenRecordset("media");
    media.Edit();
    media.SetField("voidcount", basic::Variant(media.Field("voidcount").ToLong() + verdict.void_count));
    media.SetField("voidtotal", basic::Variant(media.Field("voidtotal").ToCurrency() + verdict.void_amount));
    media.SetField("refundcount", basic::Variant(media.Field("refundcount").ToLong() + verdict.refund_count));
    media.SetField("refundtotal", basic::Variant(media.Field("refundtotal").ToCurrency() + verdict.refund_amount));
    media.Update();
  } catch (const db::DbError& error) {
    MsgBox(std::string("The void and refund totals could not be booked: ") + error.what());
  } catch (const basic::OverflowError&) {
    MsgBox("The void and refund totals could not be booked: they are full");
  }
}

// A typed "S341" and a scanned ";S341" both name sale 341; the box shows the
// bare number.
std::string Form1::RecallNameFromEntry() {
  std::string t = Text5.Text();
  if (!t.empty() && (t[0] == 's' || t[0] == 'S')) {
    t.erase(0, 1);
    Text5.SetText(t);
  }
  if (basic::StartsWithIgnoringCase(t, ";s")) {
    t.erase(0, 2);
    Text5.SetText(t);
  }
  return t;
}

void Form1::RefuseRecall(RecallOutcome outcome) {
  switch (outcome) {
    case RecallOutcome::kNotFound:
      MsgBox("Storage not found...");
      Timer1.SetEnabled(true);
      break;
    case RecallOutcome::kSaleFileExists:
      MsgBox("A sale file SALE.NEW is still open on this till....storage not recalled");
      break;
    case RecallOutcome::kDamaged:
      MsgBox("The stored sale is damaged....it stays stored");
      break;
    case RecallOutcome::kFailed:
      MsgBox("Storage could not be recalled....it stays stored");
      break;
    case RecallOutcome::kRecalled:
      break;
  }
}

void Form1::ShowRecalledSale(const std::string& cash_word) {
  SaleState& s = state();
  const std::optional<SaleFileContents> file = ReadSaleFile(SaleNewPath(till().data));
  const std::optional<RecalledSale> sale =
      file ? RecalledSaleOf(file->records, cash_word, s.grid_row, s.balance_due) : std::nullopt;
  if (!sale) {
    // The sale is this till's now; the clerk can still cancel it.
    MsgBox("The recalled sale cannot be shown: its amounts are out of range");
    return;
  }
  grid.SetRows(std::max(grid.Rows() + static_cast<int>(sale->rows.size()), sale->next_grid_row + 1));
  for (const RecalledGridRow& row : sale->rows) {
    for (int col = 0; col < 4; ++col) grid.SetTextMatrix(row.row, col, row.cells[static_cast<std::size_t>(col)]);
  }
  s.grid_row = static_cast<std::int16_t>(sale->next_grid_row);
  s.balance_due = sale->balance_due;
  s.sale_vat = sale->sale_vat;
  s.sale_item_count = sale->sale_item_count;
}
