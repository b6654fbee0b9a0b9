/*
 * Builds the bill's row words by reading each of the eight fields from SaleWords over the data
 * folder and config. Every English default in TabBillWords is replaced by what SaleWords returns.
 */
#include "app/sale_words.h"
#include "tabs/tab_bill.h"

TabBillWords ReadTabBillWords(const files::DataDirectory& data, ConfigCache& config) {
  const SaleWords sale_words(data, config);
  TabBillWords words;
  words.voucher = sale_words.Text(SaleWord::kVoucher);
  words.card = sale_words.Text(SaleWord::kCard);
  words.cash = sale_words.Text(SaleWord::kCash);
  words.eft = sale_words.Text(SaleWord::kEft);
  words.total = sale_words.Text(SaleWord::kTotal);
  words.change = sale_words.Text(SaleWord::kChange);
  words.vat_incl = sale_words.Text(SaleWord::kVatIncl);
  words.item_count = sale_words.Text(SaleWord::kItemCount);
  return words;
}
