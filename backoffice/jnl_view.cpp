#include "backoffice/jnl_view.h"

#include "platform/basic/format.h"
#include "platform/basic/trim.h"
#include "platform/basic/val.h"

namespace {

// The row that closes a sale in the list.
const std::string kStarRow(80, '*');

// The list's rows, made as the journal is read. The running VAT and item
// count give no row; a row of stars follows the two rows after each
// "Item Count", which close a sale.
class JournalRows {
 public:
  void Add(JournalLine& line) {
    std::optional<SaleRecord>& record = line.record;
    if (record && (record->description == "ITEMS" || record->description == "VAT")) return;
    const bool item_count = record && record->description == "Item Count";
    std::vector<std::string>& row = rows_.emplace_back();
    row.reserve(2);
    row.push_back(record ? std::move(record->description) : DamagedLineText(line.line_number));
    if (record && record->quantity <= 1 && basic::Val(record->code) > -1) {
      row.push_back(basic::Format(record->amount, "###.00"));
    }
    if (rows_since_item_count_ > 0) {
      ++rows_since_item_count_;
    } else if (item_count) {
      rows_since_item_count_ = 1;
    }
    if (rows_since_item_count_ == 3) {
      rows_.push_back({kStarRow});
      rows_since_item_count_ = 0;
    }
  }

  std::vector<std::vector<std::string>> Take() { return std::move(rows_); }

 private:
  std::vector<std::vector<std::string>> rows_;
  int rows_since_item_count_ = 0;
};

}  // namespace

jnl_view::jnl_view(forms::Application& app, Till& till) : Form(app, "jnl_view"), till_(&till) {
  SetDesignValues();
  Option1.Click = [this] { Option1_Click(); };
  Option2.Click = [this] { Option2_Click(); };
  Command1.Click = [this] { ScrollList("{UP}"); };
  Command2.Click = [this] { ScrollList("{PGUP}"); };
  Command3.Click = [this] { ScrollList("{DOWN}"); };
  Command4.Click = [this] { ScrollList("{PGDN}"); };
  Command5.Click = [this] { ScrollList("{HOME}"); };
  Command6.Click = [this] { ScrollList("{END}"); };
  Command7.Click = [this] { Command7_Click(); };
  Command8.Click = [this] { Command8_Click(); };
  Command9.Click = [this] { Command9_Click(); };
}

void jnl_view::Form_Load() { LoadJournalView(std::string(basic::LTrim(till_->state.day_code))); }

// A date typed as the hint shows it keeps the leading zero of a day below
// 10, which the journal's name does not have: one "0" goes.
void jnl_view::Command9_Click() {
  std::string key = Text1.Text();
  if (key.empty()) return;
  if (Mode() == JournalMode::journal && key.front() == '0') {
    key.erase(0, 1);
    Text1.SetText(key);
  }
  LoadJournalView(std::string(basic::LTrim(key)));
}

void jnl_view::ScrollList(std::string_view keystroke) {
  ListView1.TrySetFocus();
  SendKeys(keystroke);
}

void jnl_view::LoadJournalView(const std::string& key) {
  if (till_->state.sale_active) return;
  const bool journal = Mode() == JournalMode::journal;
  const std::optional<std::filesystem::path> file = FindJournalFile(till_->data, Mode(), key);
  if (!file) {
    MsgBox(journal ? "Journal File Does Not Exist...." : "Receipt Does Not Exist....");
    return;
  }
  // A file that is there but cannot be read is told, and the listing stays.
  JournalRows rows;
  if (!ForEachJournalLine(*file, kMostRecords, [&rows](JournalLine& line) { rows.Add(line); })) {
    MsgBox(journal ? "Journal File Cannot Be Read...." : "Receipt Cannot Be Read....");
    return;
  }
  till_->state.find_jnl1 = key;
  Label3.SetCaption((journal ? "Viewing Journal for ... " : "Viewing Receipt number ... ") + key);
  ListView1.ClearItems();
  ListView1.ClearColumns();
  ListView1.AddColumn("DESCRIPTION............", 5000);
  ListView1.AddColumn("PRICE", 2000);
  ListView1.SetItems(rows.Take());
  SendKeys("{END}");
}

void ShowJournalView(forms::Application& app, Till& till) {
  jnl_view viewer(app, till);
  viewer.Show(forms::vbModal);
}
