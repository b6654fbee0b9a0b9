#include "app/sale_words.h"
#include "tabs/tab_bill.h"

TabBillWords ReadTabBillWords(const files::DataDirectory& data) {
  TabBillWords words;
  words.voucher = SaleWordText(data, SaleWord::kVoucher);
  words.card = SaleWordText(data, SaleWord::kCard);
  words.cash = SaleWordText(data, SaleWord::kCash);
  words.eft = SaleWordText(data, SaleWord::kEft);
  words.total = SaleWordText(data, SaleWord::kTotal);
  words.change = SaleWordText(data, SaleWord::kChange);
  words.vat_incl = SaleWordText(data, SaleWord::kVatIncl);
  words.item_count = SaleWordText(data, SaleWord::kItemCount);
  return words;
}
