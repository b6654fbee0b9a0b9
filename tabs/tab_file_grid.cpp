// The saved lines of an account shown again below its opening line when it
// is reopened: items, cash, card and voucher payments and discounts. The
// file is only read: nothing goes to SALE.NEW and no total changes.
#include "app/form1.h"
#include "platform/basic/format.h"
#include "platform/basic/number_text.h"
#include "platform/basic/val.h"
#include "tabs/tab_files.h"

namespace {

constexpr int kDescriptionCol = 1;
constexpr int kQuantityCol = 2;
constexpr int kPriceCol = 3;
constexpr int kLastGridRow = 32767;
constexpr int kRowsKeptFree = 1000;

bool IsRunningLine(const SaleRecord& record) { return record.description == "VAT" || record.description == "ITEMS"; }

// Payments and discounts are shown under their own words; the card and
// voucher words are the fixed ones the account's tenders write.
bool IsShownTotalLine(const std::string& description) {
  return description == "CASH" || description == "CARD" || description == "VOUCHER" ||
         description.find("Discount") != std::string::npos;
}

}  // namespace

void Form1::LoadTabFileIntoGrid(std::int16_t account) {
  tab_visit_first_row_ = 1;
  const std::optional<std::vector<SaleRecord>> records = ReadTabFile(till().data, account);
  if (!records) return;
  SaleState& s = state();
  // A line fills at most one row; the close and the lines still to come
  // need rows below them too.
  if (records->size() > static_cast<std::size_t>(kLastGridRow - kRowsKeptFree - s.grid_row)) {
    MsgBox("The account's file TAB" + std::to_string(account) + ".NEW holds too many lines to show (" +
           std::to_string(records->size()) + ")....only its balance is brought forward");
    return;
  }
  ++s.grid_row;
  for (std::size_t index = 0; index < records->size(); ++index) {
    if (IsRunningLine((*records)[index])) continue;
    // Every line read adds a grid row, shown or not, so rows never run out.
    grid.SetRows(grid.Rows() + 1);
    EnsureGridRow(s.grid_row);
    grid.SetRow(s.grid_row);
    grid.SetCol(0);
    const std::int16_t shown_rows = ShowTabFileRecord(*records, index);
    s.grid_row = static_cast<std::int16_t>(s.grid_row + shown_rows);
  }
  tab_visit_first_row_ = s.grid_row;
}

// Shows the record at `index` (an item takes the unit-price line after it,
// and `index` moves onto that line); the number of rows it filled.
std::int16_t Form1::ShowTabFileRecord(const std::vector<SaleRecord>& records, std::size_t& index) {
  const SaleRecord* record = &records[index];
  std::int16_t rows = 0;
  if (basic::Val(record->code) > 0) {
    const SaleRecord& item = *record;
    const std::string quantity = item.quantity == 0 ? "" : basic::CStr(item.quantity);
    // A multiplied item carries its amount on the unit-price line after it.
    if (item.quantity >= 2 && item.amount == basic::Currency() && index + 1 < records.size()) {
      record = &records[++index];
    }
    SetRestoredRow(item.description, quantity, record->amount);
    rows = 1;
  }
  if (record->description == "STILL DUE" || record->description == "SUBTOTAL") return rows;
  if (IsShownTotalLine(record->description)) {
    EnsureGridRow(state().grid_row + rows);
    grid.SetRow(state().grid_row + rows);
    SetRestoredRow(record->description, "", record->amount);
    ++rows;
  }
  return rows;
}

void Form1::SetRestoredRow(const std::string& description, const std::string& quantity, basic::Currency amount) {
  const int row = grid.Row();
  grid.SetTextMatrix(row, kDescriptionCol, description);
  grid.SetTextMatrix(row, kQuantityCol, quantity);
  grid.SetTextMatrix(row, kPriceCol, basic::Format(amount, " ###.00"));
}
