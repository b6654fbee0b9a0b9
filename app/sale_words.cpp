/*
 * Gives each SaleWord the text a sale line gets. A SaleWords object reads CONFIG.INI once and,
 * when FOREIGN_LANGUAGE is "YES", the button table once; Text then looks each word up in that
 * table and falls back to the fixed word. SaleWordText builds a fresh object for every call.
 */
#include "app/sale_words.h"

#include <cstddef>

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
  // Reached only for a value outside the named enumerators, which gets an empty string.
  return {};
}

SaleWords::SaleWords(const files::DataDirectory& data) {
  if (ReadConfigValue(data, "FOREIGN_LANGUAGE") == "YES") labels_ = ReadButtonTable(data);
}

SaleWords::SaleWords(const files::DataDirectory& data, ConfigCache& config) {
  if (config.Value(data, "FOREIGN_LANGUAGE") == "YES") labels_ = ReadButtonTable(data);
}

std::string SaleWords::Text(SaleWord word) const {
  // The enum value less one is the table index: kVoucher (13) reads entry 12, and a table shorter
  // than that gives the fixed word.
  const auto index = static_cast<std::size_t>(word) - 1;
  if (!labels_ || index >= labels_->size()) return FixedSaleWord(word);
  const std::optional<ButtonRecord>& record = (*labels_)[index];
  if (!record || !record->has_label()) return FixedSaleWord(word);
  return record->label;
}

std::string SaleWordText(const files::DataDirectory& data, SaleWord word) { return SaleWords(data).Text(word); }
