#include "app/sale_words.h"

#include <optional>

#include "common/button_table.h"
#include "common/config_file.h"

std::string FixedSaleWord(SaleWord word) {
  switch (word) {
    case SaleWord::kVoucher: return "VOUCHER";
    case SaleWord::kCard: return "CARD";
    case SaleWord::kCash: return "CASH";
    case SaleWord::kEft: return "EFT";
    case SaleWord::kTotal: return "TOTAL";
    case SaleWord::kChange: return "CHANGE";
    case SaleWord::kVatIncl: return "Vat Incl";
    case SaleWord::kItemCount: return "Item Count";
  }
  return {};
}

std::string SaleWordText(const files::DataDirectory& data, SaleWord word) {
  if (ReadConfigValue(data, "FOREIGN_LANGUAGE") != "YES") return FixedSaleWord(word);
  std::optional<ButtonRecord> record = ReadButtonRecord(data, static_cast<int>(word));
  if (!record || !record->has_label()) return FixedSaleWord(word);
  return record->label;
}
