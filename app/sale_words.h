// The words that tenders, closes, receipts and bills write into sale lines.
// With FOREIGN_LANGUAGE=YES in CONFIG.INI the shop's labels from BUTTONS.INF
// replace them, so the till can run in another language.
#pragma once

#include <optional>
#include <string>

#include "common/button_table.h"
#include "common/config_cache.h"
#include "platform/files/data_directory.h"

// The BUTTONS.INF record that holds each word's label.
enum class SaleWord {
  kVoucher = 13,    // "VOUCHER"
  kCard = 14,       // "CARD"
  kCash = 15,       // "CASH"
  kEft = 21,        // "EFT"
  kTotal = 28,      // "TOTAL"
  kChange = 29,     // "CHANGE"
  kVatIncl = 30,    // "Vat Incl"
  kItemCount = 31,  // "Item Count"
};

// The fixed word.
std::string FixedSaleWord(SaleWord word);

// The words as the files say now, for a routine that writes several of them
// (a close writes five): CONFIG.INI read once, and BUTTONS.INF once when
// FOREIGN_LANGUAGE is "YES".
class SaleWords {
 public:
  explicit SaleWords(const files::DataDirectory& data);
  // The same, CONFIG.INI as the till's cache of it holds it now.
  SaleWords(const files::DataDirectory& data, ConfigCache& config);

  // The record's label when FOREIGN_LANGUAGE is "YES" and the label is not
  // "0", else the fixed word.
  std::string Text(SaleWord word) const;

 private:
  std::optional<ButtonTable> labels_;  // none: the fixed words
};

// One word to write now, both files read afresh, so an edit counts from the
// next sale line on.
std::string SaleWordText(const files::DataDirectory& data, SaleWord word);
