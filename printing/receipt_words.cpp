/*
 * Builds the receipt labels from the sale words. The values are listed in the struct's member
 * order, so changing either order mislabels rows.
 */
#include "printing/receipt_words.h"

#include "app/sale_words.h"

ReceiptLabels ReadReceiptLabels(const files::DataDirectory& data, ConfigCache& config) {
  const SaleWords words(data, config);
  return ReceiptLabels{words.Text(SaleWord::kVoucher), words.Text(SaleWord::kCard),
                       words.Text(SaleWord::kCash),    words.Text(SaleWord::kEft),
                       words.Text(SaleWord::kChange),  words.Text(SaleWord::kVatIncl),
                       words.Text(SaleWord::kItemCount)};
}
