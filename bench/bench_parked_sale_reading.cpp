// Reading a parked sale before it is recalled: every line rung up again
// through the keys' decisions. The sale screen waits for it, so the time
// must grow with the number of lines, not with its square: a sale of tens
// of thousands of lines reads in about the time its lines take to parse.
#include <benchmark/benchmark.h>

#include <string>

#include "tabs/parked_sale_reading.h"

namespace {

ParkedSaleRules Rules() {
  ParkedSaleRules rules;
  rules.vat_rate = basic::Currency::FromInt(14);
  rules.tender_words = {"CASH", "CARD", "VOUCHER", "EFT", "CHANGE", "TIP", "STILL DUE"};
  rules.find_product = [](double number) -> std::optional<SaleProduct> {
    SaleProduct product;
    product.PRODUCTID = number;
    product.preset_item = true;
    product.VAT = true;
    product.price1 = basic::Currency::FromInt(45);
    product.price2 = basic::Currency::FromInt(40);
    return product;
  };
  return rules;
}

// About `lines` lines of items of many products, with voids, corrections,
// quantities and discounts on lines and on SUBTOTAL among them.
std::string ParkedSale(int lines) {
  std::string sale;
  int written = 0;
  for (int n = 0; written < lines; ++n) {
    const std::string code = std::to_string(100 + n % 5000);
    sale += "\"" + code + "\",\"ITEM\",1,45,1,0,0\r\n";
    ++written;
    switch (n % 6) {
      case 1:
        // The sale counts at most 255 voids.
        if (n > 1200) break;
        sale += "\"-1\",\"VOID\",0,0,1,0,0\r\n\"" + code + "\",\"ITEM\",-1,-45,1,0,0\r\n";
        written += 2;
        break;
      case 2:
        sale += "\"-1\",\"CORRECTION\",0,0,1,0,0\r\n\"" + code + "\",\"ITEM\",-1,-45,1,0,0\r\n";
        written += 2;
        break;
      case 3:
        sale += "\"" + code + "\",\"3   X  ITEM\",3,0,1,0,0\r\n\"0\",\"@  40.00\",0,120,1,0,0\r\n";
        written += 2;
        break;
      case 4:
        sale += "\"-3\",\"Discount 10%\",0,-4.5,0,0,0\r\n";
        written += 1;
        break;
    }
  }
  return sale;
}

void BM_ReadParkedSale(benchmark::State& state) {
  const std::string sale = ParkedSale(static_cast<int>(state.range(0)));
  const ParkedSaleRules rules = Rules();
  for (auto _ : state) {
    const ParkedSaleFileReading reading = ReadParkedSaleFile(sale, rules);
    if (reading.damaged || !reading.reading.refusal.empty()) state.SkipWithError(reading.reading.refusal.c_str());
    benchmark::DoNotOptimize(reading);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadParkedSale)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
