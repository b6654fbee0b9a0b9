// The open sale's lines at the counter: every key's lines go to SALE.NEW
// through AppendToSale, which reads them as the start and the recall read a
// sale; the keys ask SaleSoFarNow and decide from it, never from the grid.
#include "app/form1.h"
#include "platform/basic/val.h"
#include "platform/files/own_files.h"
#include "sale/product_lookup.h"
#include "sale/sale_file_not_written.h"
#include "tender/filed_sale_back.h"

bool Form1::AppendToSale(const std::vector<SaleRecord>& lines, const std::vector<int>& grid_rows) {
  open_sale_.ForgetWriteError();
  // A sale the start could not read is not mixed with new lines.
  if (sale_kept_unread_) return false;
  const std::filesystem::path file = SaleNewPath(till().data);
  // A sale's first lines go into no file that does not read as a sale (one
  // planted between sales): no close could read it back. Looked at once a
  // sale, so a long sale is not read again at every key.
  const bool first_lines = !grid_rows.empty() && grid_rows.front() <= 1;
  if (first_lines && !SaleFileFreeForFirstLines()) return false;
  if (first_lines && SaleFileUnreadable(file)) return false;
  if (!KeepSaleLevel(lines)) return false;
  return open_sale_.Append(*till().data.Folder(), file, lines, [this] { return SaleLineRulesOfTill(); }, grid_rows);
}

// A key set aside as SALE.NEW could not be read back leaves its removal
// waiting: done first, and while its lines may still be there, no sale's
// line goes to them. Its file come back once later keys are filed is gone
// before a line is added to it.
bool Form1::SaleFileFreeForFirstLines() {
  if (!sale_removal_left_) {
    if (unread_key_set_aside_) (void)RemoveSaleFileFiledBeforeLaterKeys(till());
    return true;
  }
  FinishSaleFileRemovalLeft();
  return !sale_removal_left_ || files::OwnEntryAt(SaleNewPath(till().data)) == files::OwnEntry::kNone;
}

const SaleSoFar& Form1::SaleSoFarNow() {
  return open_sale_.Sale(*till().data.Folder(), SaleNewPath(till().data), [this] { return SaleLineRulesOfTill(); });
}

std::optional<int> Form1::LineRowShownAt(int grid_row) {
  (void)SaleSoFarNow();
  return open_sale_.LineRowAt(grid_row);
}

// The catalogue, the VAT rate, the tender words the closes write and the
// discount keys' percentages.
SaleLineRules Form1::SaleLineRulesOfTill() {
  SaleLineRules rules = SaleLineRulesOf({cash_label_, eft_label_});
  for (const TenderWord& word : TenderWords()) {
    if (std::find(rules.tender_words.begin(), rules.tender_words.end(), word.word) == rules.tender_words.end()) {
      rules.tender_words.push_back(word.word);
    }
  }
  rules.find_product = [this](double number) { return FindProductByNumber(till().veldo(), number); };
  rules.vat_rate = ReadVatRate();
  rules.disc1_percentage = basic::Val(disc1.Tag());
  rules.disc2_percentage = basic::Val(disc2.Tag());
  rules.take_away_price2 = state().take_away_price2;
  return rules;
}
