// Recalling a parked sale by its number: the file leaves the storage folder
// and becomes this till's open sale, shown as it was rung up.
#include "app/form1.h"
#include "common/sale_record.h"
#include "platform/basic/text_compare.h"
#include "tabs/parked_sale_files.h"
#include "tabs/recalled_sale.h"

void Form1::RecallParkedSale(const std::filesystem::path& folder, const std::string& cash_word) {
  const std::string name = RecallNameFromEntry();
  const auto sound = [&cash_word](std::string_view content) { return IsSoundParkedSale(content, cash_word); };
  const RecallOutcome outcome = RecallSaleFile(folder, name, SaleNewPath(till().data), sound);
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
