// Reading a parked sale before it is recalled: every line rung up again
// through the keys' decisions, each product looked up in the till's own
// catalogue (veldo.mdb, held as the running till holds it) as the recall
// looks it up. The sale screen waits for it, so the time must grow with the
// number of lines, not with its square: a sale of tens of thousands of
// lines reads in about the time its lines take to parse and its products
// to be found. Set up as the till runs: the C library's memory thresholds
// fixed by the till's own start-up function. Beside it, a plain program
// making the same grid rows and SALE.NEW text from the same file (fields
// split by hand, the running VAT and ITEMS worked out inline, to_chars),
// making the same look-ups with one prepared query on a copy of the same
// catalogue (the last product found kept, as the till keeps it), and the
// heap the reading takes against the file's size; then the heap of the
// whole recall, the sale screen's grid filled, against the file's size.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/form1.h"
#include "bench/bench_size.h"
#include "bench/bench_temp_folder.h"
#include "bench/bench_thread_cpu.h"
#include "bench/bench_till.h"
#include "common/fresh_databases.h"
#include "platform/devices/ping.h"
#include "platform/files/text_file.h"
#include "platform/basic/rounding.h"
#include "programs/allocator_thresholds.h"
#include "tabs/parked_sale_files.h"
#include "tabs/parked_sale_reading.h"

// The heap in use and its peak, counted by every new and delete of the
// program (the reading allocates through them alone).
namespace heap_count {
std::size_t live = 0;
std::size_t peak = 0;
}  // namespace heap_count

void* operator new(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  heap_count::live += malloc_usable_size(block);
  if (heap_count::live > heap_count::peak) heap_count::peak = heap_count::live;
  return block;
}
void* operator new[](std::size_t size) { return operator new(size); }
// The no-throw forms too (a stable sort's buffer takes them): one heap for
// every new, so each block is counted and freed where it was made.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block) noexcept {
  if (block == nullptr) return;
  heap_count::live -= malloc_usable_size(block);
  std::free(block);
}
void operator delete[](void* block) noexcept { operator delete(block); }
void operator delete(void* block, std::size_t) noexcept { operator delete(block); }
void operator delete[](void* block, std::size_t) noexcept { operator delete(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { operator delete(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { operator delete(block); }

namespace {

using basic::Currency;

constexpr double kVatRate = 14;

constexpr int kFirstProduct = 100;
const int kProducts = static_cast<int>(BenchSize(5000));  // the bench's lines use products 100 to 5099

// The products the sale's lines were rung up from.
void AddSoldProducts(db::Database& veldo) {
  AddNumberedProducts(veldo, kFirstProduct + kProducts - 1, [](db::Recordset& products, int) {
    products.SetField("ProductName", "ITEM");
    products.SetField("preset_item", true);
    products.SetField("VAT", true);
    products.SetField("price1", basic::Variant(basic::CCur(45)));
    products.SetField("price2", basic::Variant(basic::CCur(40)));
  });
}

// The catalogue the sale's lines were rung up from, in the till's own
// database files: a copy of veldo.mdb beside them for the plain program.
class Catalogue {
 public:
  Catalogue() : data_(folder_.path()) {
    CreateFreshDatabases(data_);
    {
      BenchTill filling(data_);
      AddSoldProducts(filling.till.veldo());
    }
    std::filesystem::copy_file(folder_.path() / "veldo.mdb", plain_copy());
    till_.emplace(data_);
  }

  db::Database& veldo() { return till_->till.veldo(); }
  std::filesystem::path plain_copy() const { return folder_.path() / "plain-veldo.mdb"; }

 private:
  BenchTempFolder folder_;
  files::DataDirectory data_;
  std::optional<BenchTill> till_;
};

ParkedSaleRules Rules(db::Database& veldo) {
  ParkedSaleRules rules;
  rules.vat_rate = basic::Currency::FromInt(static_cast<int>(kVatRate));
  rules.tender_words = {"CASH", "CARD", "VOUCHER", "EFT", "CHANGE", "TIP", "STILL DUE"};
  // As the recall finds them (tabs/recall_sale.cpp).
  rules.find_product = ProductsByNumber(veldo);
  // The clerk who wrote the bench's lines recalls them.
  rules.clerk = 1;
  return rules;
}

// About `lines` lines of items of many products, with voids, corrections,
// quantities and discounts on lines and on SUBTOTAL among them; no running
// VAT and ITEMS lines.
std::string KeyedLines(int lines) {
  std::string sale;
  int written = 0;
  for (int n = 0; written < lines; ++n) {
    const std::string code = std::to_string(kFirstProduct + n % kProducts);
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

// The sale as the till parks it: its SALE.NEW, the running VAT and ITEMS
// lines written after each item, as the keys write them.
std::string ParkedSale(int lines, const ParkedSaleRules& rules) {
  return ReadParkedSaleFile(KeyedLines(lines), rules).reading.sale_new_text;
}

// --- The plain program --------------------------------------------------

// The seven values of a line the bench wrote: quoted texts without quotes
// inside, plain numbers.
struct PlainLine {
  std::string_view code;
  std::string_view description;
  double quantity = 0;
  double amount = 0;
  std::string_view clerk;
  std::string_view printer;
  std::string_view flag;
};

std::string_view Unquoted(std::string_view field) {
  return field.size() >= 2 && field.front() == '"' ? field.substr(1, field.size() - 2) : field;
}

PlainLine SplitLine(std::string_view line) {
  std::string_view fields[7];
  for (int n = 0; n < 7; ++n) {
    const std::size_t comma = n < 6 ? line.find(',') : line.size();
    fields[n] = line.substr(0, comma);
    line.remove_prefix(n < 6 ? comma + 1 : line.size());
  }
  return {Unquoted(fields[0]), Unquoted(fields[1]), std::strtod(fields[2].data(), nullptr),
          std::strtod(fields[3].data(), nullptr), fields[4], fields[5], fields[6]};
}

// A number as the sale file writes it: no trailing zeros, no point for a whole one.
void AppendNumber(std::string& out, double value, int places) {
  char text[48];
  char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, places).ptr;
  if (places > 0) {
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
  }
  if (end - text == 2 && text[0] == '-' && text[1] == '0') return out.push_back('0');
  out.append(text, end);
}

// " ###.00": the sign, a blank, the whole part without a leading zero.
std::string PriceCell(double amount) {
  char digits[48];
  const char* end = std::to_chars(digits, digits + sizeof digits, std::fabs(amount), std::chars_format::fixed, 2).ptr;
  const char* start = digits[0] == '0' && digits[1] == '.' ? digits + 1 : digits;
  std::string cell = amount < 0 ? "- " : " ";
  cell.append(start, end);
  return cell;
}

struct PlainReading {
  RecalledGridRows rows;
  std::string sale_new_text;
  double looked_up = 0;  // the products' prices, summed: the look-ups' result kept
  int look_ups = 0;
};

// The fields of a product the recall reads, as plain values.
struct PlainProduct {
  double number = 0;
  std::string name;
  std::int64_t price1 = 0;
  std::int64_t price2 = 0;
  std::array<std::int64_t, 6> flags{};  // preset, scale, price and weight embedded, serial number, VAT
  std::int64_t kitchen_printer = 0;
  double main_stock_item = 0;
  double ratio2 = 0;
  double stock_on_hand = 0;
  std::array<std::int64_t, 4> preparation{};
};

// The catalogue copy, held as the till holds its file, and the one prepared
// query that finds a product by its number.
class PlainCatalogue {
 public:
  explicit PlainCatalogue(const std::filesystem::path& file) {
    sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    sqlite3_prepare_v3(db_,
                       "SELECT PRODUCTID, ProductName, price1, price2, preset_item, scale_item, price_embedded,"
                       " weight_embedded, serial_num, VAT, kp, main_stk_item, ratio2, soh, prep1, prep2, prep3, prep4"
                       " FROM Products WHERE PRODUCTID = ?1 ORDER BY rowid LIMIT 1",
                       -1, SQLITE_PREPARE_PERSISTENT, &find_, nullptr);
  }
  ~PlainCatalogue() {
    sqlite3_finalize(find_);
    sqlite3_close(db_);
  }
  PlainCatalogue(const PlainCatalogue&) = delete;
  PlainCatalogue& operator=(const PlainCatalogue&) = delete;

  bool ready() const { return find_ != nullptr; }

  std::optional<PlainProduct> Find(double number) {
    sqlite3_bind_double(find_, 1, number);
    std::optional<PlainProduct> found;
    if (sqlite3_step(find_) == SQLITE_ROW) {
      PlainProduct& product = found.emplace();
      product.number = sqlite3_column_double(find_, 0);
      product.name = reinterpret_cast<const char*>(sqlite3_column_text(find_, 1));
      product.price1 = sqlite3_column_int64(find_, 2);
      product.price2 = sqlite3_column_int64(find_, 3);
      for (int n = 0; n < 6; ++n) product.flags[n] = sqlite3_column_int64(find_, 4 + n);
      product.kitchen_printer = sqlite3_column_int64(find_, 10);
      product.main_stock_item = sqlite3_column_double(find_, 11);
      product.ratio2 = sqlite3_column_double(find_, 12);
      product.stock_on_hand = sqlite3_column_double(find_, 13);
      for (int n = 0; n < 4; ++n) product.preparation[n] = sqlite3_column_int64(find_, 14 + n);
    }
    sqlite3_reset(find_);
    return found;
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* find_ = nullptr;
};

// A line's code as a product number: a whole number above 0.
std::optional<double> ProductNumber(std::string_view code) {
  double number = 0;
  const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), number);
  if (error != std::errc() || end != code.data() + code.size() || number <= 0) return std::nullopt;
  return number;
}

void AppendSaleLine(std::string& out, std::string_view code, std::string_view description, double quantity,
                    double amount, int amount_places, std::string_view clerk, std::string_view printer,
                    std::string_view flag) {
  out += '"';
  out += code;
  out += "\",\"";
  out += description;
  out += "\",";
  AppendNumber(out, quantity, 6);
  out += ',';
  AppendNumber(out, amount, amount_places);
  out += ',';
  out += clerk;
  out += ',';
  out += printer;
  out += ',';
  out += flag;
  out += "\r\n";
}

// The rows and SALE.NEW text of the bench's sale: every line but the
// running ones a row and a line again, the running VAT (and ITEMS) after each item, correction and
// discount, from the same arithmetic the keys use.
PlainReading ReadPlainly(std::string_view content, PlainCatalogue& catalogue) {
  PlainReading out;
  out.rows.Reserve(content.size() / 60, content.size() / 3);
  out.sale_new_text.reserve(content.size() * 2);
  const double divisor = kVatRate / 100 + 1;
  Currency vat;
  int items = 0;
  int row = 1;
  bool correcting = false;
  double pending_quantity = 0;
  std::string_view last_code;
  std::optional<PlainProduct> last_product;
  while (!content.empty()) {
    const std::size_t end = content.find("\r\n");
    const PlainLine line = SplitLine(content.substr(0, end));
    content.remove_prefix(end + 2);
    // A line of a product looks it up unless the line looked up before had
    // the same code: the recall keeps the last product found, and looks up
    // no other line of this sale.
    if (const std::optional<double> number = ProductNumber(line.code); number && line.code != last_code) {
      last_code = line.code;
      last_product = catalogue.Find(*number);
      ++out.look_ups;
      if (last_product) out.looked_up += static_cast<double>(last_product->price1 + last_product->price2);
    }
    // The file's running lines are worked out again, not taken.
    if (line.code == "0" && (line.description == "VAT" || line.description == "ITEMS")) continue;
    // CORR's reversed line shows its text and amount alone.
    const bool shows_code = line.code != "0" && !line.code.starts_with("-") && !correcting;
    std::string quantity_cell;
    if (line.quantity != 0 && !correcting) AppendNumber(quantity_cell, line.quantity, 6);
    const std::string price_cell = line.amount != 0 ? PriceCell(line.amount) : std::string();
    out.rows.Add(row++, {shows_code ? line.code : std::string_view(), line.description, quantity_cell, price_cell});
    AppendSaleLine(out.sale_new_text, line.code, line.description, line.quantity, line.amount, 4, line.clerk,
                   line.printer, line.flag);
    bool running = true;
    bool count_items = true;
    if (line.description == "CORRECTION" || line.description == "VOID") {
      correcting = line.description == "CORRECTION";
      continue;
    }
    if (line.code == "-3") {
      const Currency amount = basic::CCur(-line.amount);
      vat = vat - basic::RoundHalfAway(amount - amount / basic::CCur(divisor), 2);
      count_items = false;
    } else if (correcting) {
      const double value = -line.amount;
      vat = vat - basic::CCur(value - value / ((kVatRate + 100) / 100));
      items -= 1;
      correcting = false;
    } else if (line.quantity != 0 && line.amount == 0) {
      pending_quantity = line.quantity;  // its figures come with its "@" line
      running = false;
    } else {
      const bool price_line = line.description.starts_with("@");
      const double quantity = price_line ? pending_quantity : line.quantity;
      const double price =
          price_line ? std::strtod(line.description.data() + 1, nullptr) : std::fabs(line.amount);
      vat = basic::CCur(vat.ToDouble() + quantity * (price - price / divisor));
      items += static_cast<int>(quantity);
    }
    if (!running) continue;
    const std::string_view clerk = line.code == "-3" ? "0" : line.clerk;
    AppendSaleLine(out.sale_new_text, "0", "VAT", 0, vat.ToDouble(), 4, clerk, "0", line.code == "-3" ? "0" : line.flag);
    if (count_items) AppendSaleLine(out.sale_new_text, "0", "ITEMS", 0, items, 0, clerk, "0", line.flag);
  }
  return out;
}

void BM_ReadParkedSale(benchmark::State& state) {
  FixAllocatorThresholds();
  Catalogue catalogue;
  const ParkedSaleRules rules = Rules(catalogue.veldo());
  const std::string sale = ParkedSale(static_cast<int>(state.range(0)), rules);
  for (auto _ : state) {
    const ParkedSaleFileReading reading = ReadParkedSaleFile(sale, rules);
    if (reading.damaged || !reading.reading.refusal.empty()) state.SkipWithError(reading.reading.refusal.c_str());
    benchmark::DoNotOptimize(reading);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadParkedSale)->Arg(BenchSize(1000))->Arg(BenchSize(10000))->Arg(BenchSize(30000))->Unit(benchmark::kMillisecond)->Complexity();

// The reading and the plain program taking turns, each on the thread's own
// clock; the plain program's output checked against the reading's once.
void BM_ReadingBesidePlainProgram(benchmark::State& state) {
  FixAllocatorThresholds();
  Catalogue catalogue;
  const ParkedSaleRules rules = Rules(catalogue.veldo());
  const std::string sale = ParkedSale(static_cast<int>(state.range(0)), rules);
  PlainCatalogue plain_catalogue(catalogue.plain_copy());
  if (!plain_catalogue.ready()) state.SkipWithError("the plain program's query was not prepared");
  {
    // The reading's look-ups counted, once, on a copy of its rules.
    int look_ups = 0;
    ParkedSaleRules counted = rules;
    counted.find_product = [&look_ups, find = rules.find_product](double number) {
      ++look_ups;
      return find(number);
    };
    const ParkedSaleFileReading reading = ReadParkedSaleFile(sale, counted);
    if (reading.damaged || !reading.reading.refusal.empty()) state.SkipWithError("the parked sale was refused");
    const PlainReading plain = ReadPlainly(sale, plain_catalogue);
    if (plain.looked_up == 0) state.SkipWithError("the plain program found no product");
    if (plain.look_ups != look_ups) state.SkipWithError("the plain program makes other look-ups than the reading");
    state.counters["look_ups"] = look_ups;
    if (reading.reading.rows != plain.rows) state.SkipWithError("the plain program's rows differ");
    if (reading.reading.sale_new_text != plain.sale_new_text) state.SkipWithError("the plain SALE.NEW text differs");
    // The file as the till writes it is written out again as it stands.
    if (reading.reading.sale_new_text != sale) state.SkipWithError("the SALE.NEW text is not the parked file");
  }
  ThreadCpuTime reading_time;
  ThreadCpuTime plain_time;
  for (auto _ : state) {
    reading_time.Start();
    benchmark::DoNotOptimize(ReadParkedSaleFile(sale, rules));
    reading_time.Stop();
    plain_time.Start();
    benchmark::DoNotOptimize(ReadPlainly(sale, plain_catalogue));
    plain_time.Stop();
  }
  const double rounds = static_cast<double>(state.iterations());
  state.counters["reading_ms"] = reading_time.Total() / rounds / 1000;
  state.counters["plain_ms"] = plain_time.Total() / rounds / 1000;
  state.counters["times_plain"] = reading_time.Total() / plain_time.Total();
}
BENCHMARK(BM_ReadingBesidePlainProgram)->Arg(BenchSize(1000))->Arg(BenchSize(10000))->Arg(BenchSize(30000))->Unit(benchmark::kMillisecond);

// The heap `read` takes at its peak and keeps in its result.
template <typename Read>
std::pair<double, double> PeakAndKept(const Read& read) {
  const std::size_t before = heap_count::live;
  heap_count::peak = before;
  double kept = 0;
  {
    const auto result = read();
    kept = static_cast<double>(heap_count::live - before);
    benchmark::DoNotOptimize(result);
  }
  return {static_cast<double>(heap_count::peak - before), kept};
}

// The heap one reading takes at its peak and keeps in its result, against
// the file's size; the plain program's beside it, its rows and text being
// the same.
void BM_ReadingMemory(benchmark::State& state) {
  FixAllocatorThresholds();
  Catalogue catalogue;
  const ParkedSaleRules rules = Rules(catalogue.veldo());
  const std::string sale = ParkedSale(static_cast<int>(state.range(0)), rules);
  PlainCatalogue plain_catalogue(catalogue.plain_copy());
  std::pair<double, double> reading;
  std::pair<double, double> plain;
  for (auto _ : state) {
    reading = PeakAndKept([&] { return ReadParkedSaleFile(sale, rules); });
    plain = PeakAndKept([&] { return ReadPlainly(sale, plain_catalogue); });
  }
  const double file = static_cast<double>(sale.size());
  state.counters["file_MB"] = file / 1e6;
  state.counters["file_lines"] = static_cast<double>(std::count(sale.begin(), sale.end(), '\n'));
  state.counters["peak_MB"] = reading.first / 1e6;
  state.counters["kept_MB"] = reading.second / 1e6;
  state.counters["peak_per_file"] = reading.first / file;
  state.counters["plain_peak_MB"] = plain.first / 1e6;
}
BENCHMARK(BM_ReadingMemory)->Arg(BenchSize(1000))->Arg(BenchSize(10000))->Arg(BenchSize(30000))->Unit(benchmark::kMillisecond)->Iterations(BenchRounds(3));

// A till with the sale screen shown and clerk 1 logged on, which recalls a
// parked sale from its own storage folder (`localhost`) with the STORAGE
// key, as a clerk does: the file read and checked, taken, SALE.NEW
// written, the sale screen's grid filled.
class RecallingTill {
 public:
  explicit RecallingTill(benchmark::State& state) : data_(folder_.path()) {
    if (!OpenFreshBenchTill(data_, bench_)) state.SkipWithError("CONFIG.INI not written");
    AddSoldProducts(till().veldo());
    // The rate the bench's lines were rung up at.
    db::Recordset media = till().media().OpenRecordset("media");
    media.Edit();
    media.SetField("VAT", basic::Variant(basic::Currency::FromInt(static_cast<int>(kVatRate))));
    media.Update();
    till().pinger = &pinger_;
    form_.emplace(bench_->app, till());
    form_->Show();
    LogOnClerkOne(till());
    std::filesystem::create_directories(LocalStorageFolder(data_));
  }

  Till& till() { return bench_->till; }

  // Outside the measure: the sale parked on this till as "11".
  bool Park(const std::string& sale) {
    return files::WriteFileAtomically(ParkedSaleFile(LocalStorageFolder(data_), "11"), sale);
  }

  // STORAGE with "11" typed and no sale open: whether the sale is open again.
  bool Recall() {
    form_->Frame5.SetVisible(true);
    form_->Text5.SetText("11");
    form_->storage_Click();
    return till().state.sale_active;
  }

  // Outside the measure: the recalled sale cancelled as CLEAR would leave it.
  void CloseRecalled() {
    std::filesystem::remove(SaleNewPath(data_));
    form_->ResetSaleGrid();
    form_->ResetSaleState(0);
    LogOnClerkOne(till());
  }

 private:
  BenchTempFolder folder_;
  files::DataDirectory data_;
  devices::FakePinger pinger_{{"localhost"}};
  std::optional<BenchTill> bench_;
  std::optional<Form1> form_;
};

// The most the whole recall may take at its peak, in times the file: it
// holds the file, the sale as SALE.NEW will hold it and the sale screen's
// rows at once, and nothing of the sale a second time.
constexpr double kRecallPeakPerFile = 4;

// The heap the whole recall takes at its peak, and keeps once the sale is
// shown, against the file's size. It fails past kRecallPeakPerFile, except
// in the run under the tests, whose sales of a few lines are mostly the
// screen's own heap; a test of its own runs it at its sizes.
void BM_RecallMemory(benchmark::State& state) {
  FixAllocatorThresholds();
  RecallingTill till(state);
  const std::string sale = ParkedSale(static_cast<int>(state.range(0)), Rules(till.till().veldo()));
  std::pair<double, double> recall;
  for (auto _ : state) {
    if (!till.Park(sale)) {
      state.SkipWithError("the sale was not parked");
      break;
    }
    bool recalled = false;
    recall = PeakAndKept([&] { return recalled = till.Recall(); });
    if (!recalled) {
      state.SkipWithError("the sale was not recalled");
      break;
    }
    till.CloseRecalled();
  }
  const double file = static_cast<double>(sale.size());
  state.counters["file_MB"] = file / 1e6;
  state.counters["peak_MB"] = recall.first / 1e6;
  state.counters["kept_MB"] = recall.second / 1e6;
  state.counters["peak_per_file"] = recall.first / file;
  if (!BenchSmokeRun() && recall.first > kRecallPeakPerFile * file) {
    state.SkipWithError("the recall's peak heap passes 4 times the parked file");
  }
}
BENCHMARK(BM_RecallMemory)->Arg(BenchSize(1000))->Arg(BenchSize(10000))->Arg(BenchSize(30000))->Unit(benchmark::kMillisecond)->Iterations(BenchRounds(3));


}  // namespace
