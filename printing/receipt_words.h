// The words a receipt recognises in the DESCRIPTION cells of the sale grid:
// the closing rows carry the same words, the shop's own labels included.
#pragma once

#include <string>

#include "common/config_cache.h"
#include "platform/files/data_directory.h"

struct ReceiptLabels {
  std::string voucher;
  std::string card;
  std::string cash;
  std::string eft;
  std::string change;
  std::string vat;
  std::string item_count;
};

// The fixed words, or the BUTTONS.INF labels where FOREIGN_LANGUAGE is "YES".
ReceiptLabels ReadReceiptLabels(const files::DataDirectory& data, ConfigCache& config);
