// The keys of the "FOOD PREPARATION" frame: a choice key writes its choice
// as a text line of the sale for the item's kitchen printer; SKIP writes
// nothing. Either moves on to the item's next set, and past the last one
// the frame closes.
#include "app/form1.h"
#include "common/sale_record.h"
#include "platform/db/db_error.h"
#include "sale/sale_file_not_written.h"

namespace {

constexpr int kDescriptionCol = 1;
constexpr int kPriceCol = 3;
constexpr std::uint8_t kAllSetsDone = 5;

}  // namespace

void Form1::Command38_Click(int index) {
  if (!PreparationItemIsCurrent()) return;
  Text4.SetText(Text4.Text() + Command38[index].Caption());
  Command39_Click();
}

void Form1::Command39_Click() {
  SaleState& s = state();
  if (!PreparationItemIsCurrent()) return;
  if (!Text4.Text().empty()) WritePreparationChoice();
  Text4.SetText("");
  ++s.prep_counter;
  if (s.prep_counter >= kAllSetsDone) {
    Frame4.SetVisible(false);
    return;
  }
  if (!ShowNextPreparationSet()) Frame4.SetVisible(false);
}

// "***RARE***" in the grid and in SALE.NEW: no quantity, no money.
void Form1::WritePreparationChoice() {
  SaleState& s = state();
  const std::string line = "***" + Text4.Text() + "***";
  EnsureGridRow(s.grid_row);
  grid.SetTextMatrix(s.grid_row, kDescriptionCol, line);
  grid.SetTextMatrix(s.grid_row, kPriceCol, ".00");
  const SaleRecord record{.code = "-2",
                          .description = line,
                          .quantity = 0,
                          .amount = basic::Currency(),
                          .clerk_no = s.clerk_number,
                          .printer = s.k_printer,
                          .barcode_flag = 0};
  if (!AppendToSale({record}, {s.grid_row})) {
    // The screen shows only what the sale file holds.
    grid.SetTextMatrix(s.grid_row, kDescriptionCol, "");
    grid.SetTextMatrix(s.grid_row, kPriceCol, "");
    MsgBox(SaleFileNotWritten(till().data, "Choice not recorded"));
    return;
  }
  const int written = s.grid_row;
  ++s.grid_row;
  prep_choice_row_ = s.grid_row;
  if (written > 9) grid.SetTopRow(written - 8);
}

// A choice is taken only for the sale's current line: once the sale has
// ended or another line follows the item, the frame closes and nothing is
// written.
bool Form1::PreparationItemIsCurrent() {
  SaleState& s = state();
  if (s.sale_active && s.grid_row == prep_choice_row_) return true;
  Frame4.SetVisible(false);
  Text4.SetText("");
  s.prep_counter = kAllSetsDone;
  return false;
}

// The next of the item's sets that has a number, from prep_counter on;
// false when none is left.
bool Form1::ShowNextPreparationSet() {
  SaleState& s = state();
  while (s.prep_counter >= 2 && s.prep_counter <= 4 && item_prep_sets_[s.prep_counter - 1] == 0) ++s.prep_counter;
  if (s.prep_counter > 4) return false;
  try {
    ShowPreparationSet(item_prep_sets_[s.prep_counter - 1]);
  } catch (const db::DbError& error) {
    s.prep_counter = kAllSetsDone;
    MsgBox(std::string("The preparation choices could not be read: ") + error.what());
    return false;
  }
  return Frame4.Visible();
}
