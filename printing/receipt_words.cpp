#include "printing/receipt_words.h"

#include "app/sale_words.h"

ReceiptLabels ReadReceiptLabels(const files::DataDirectory& data) {
  return ReceiptLabels{SaleWordText(data, SaleWord::kVoucher), SaleWordText(data, SaleWord::kCard),
                       SaleWordText(data, SaleWord::kCash),    SaleWordText(data, SaleWord::kEft),
                       SaleWordText(data, SaleWord::kChange),  SaleWordText(data, SaleWord::kVatIncl),
                       SaleWordText(data, SaleWord::kItemCount)};
}
