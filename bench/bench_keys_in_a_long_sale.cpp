// VOID, REFUND and a part payment in cash in an open sale of 20 lines and
// of 10,000 lines, each right after an item rung into the same sale, so
// that the key and the item meet the sale at the same length (the first
// item after the sale is read, which grows the grid's room and makes the
// sale screen's first look-ups, is left out of the measure). Each of
// these keys books at once and records what it booked from the lines it
// writes itself: none reads the sale before them again, so each costs about
// what an item costs, whatever the sale's length. The benchmark fails when a
// key takes more than twice the item's processor time in the same sale, or
// more than 1.5 times in the 10,000-line sale what it takes in the 20-line
// one (the median of the rounds, on the thread's own clock, the sales and
// the keys taking turns). Each round starts over from the same sale, read
// again by the sale screen as a start reads it (outside the measure).
//
// Under these keys lies a floor no needless work makes: the item's own
// append, flushed, and beside it one SQLite commit of what the key books,
// left unflushed in the log as the till leaves it (the lines, flushed
// first, are what the start books from when a power cut loses it). A plain program does just that in bare calls, the item's append
// alone and the append inside the commit, taking turns with the till's
// keys; the benchmark states what the keys would cost at that floor
// (floor_per_item_*: the till's item plus the plain commit, against the
// till's item). "<key>_flushes" is the disk flushes of the key's press in
// the long sale, which a round takes after the short one: the run's first
// commit of media.mdb, which also flushes the run's mark, is behind it.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/form1.h"
#include "bench/bench_flushes.h"
#include "bench/bench_plain_files.h"
#include "bench/bench_plain_sql.h"
#include "bench/bench_size.h"
#include "bench/bench_temp_folder.h"
#include "bench/bench_thread_cpu.h"
#include "bench/bench_till.h"
#include "common/database_files.h"
#include "common/media_tables.h"
#include "platform/files/own_files.h"
#include "platform/files/text_file.h"
#include "sale/product_lookup.h"
#include "tabs/parked_sale_reading.h"

namespace {

constexpr int kVatRate = 14;

// The keys measured, in the order they take turns in each sale.
enum Key { kItem, kVoid, kRefund, kPartCash, kKeys };
constexpr std::array<const char*, kKeys> kKeyNames = {"item", "void", "refund", "part_cash"};

// A till at the sale screen over an open sale of about `lines` lines, as
// its keys write them: burgers and chips, their running VAT and ITEMS lines.
class OpenSaleOfLines {
 public:
  explicit OpenSaleOfLines(benchmark::State& state, int lines) : data_(folder_.path()) {
    if (!OpenFreshBenchTill(data_, bench_)) state.SkipWithError("CONFIG.INI not written");
    db::Database& files = bench_->till.veldo();
    files.Execute("UPDATE media SET VAT = " + std::to_string(kVatRate * 10000) + " WHERE rowid = 1");
    AddNumberedProducts(files, 102, [](db::Recordset& products, int n) {
      products.SetField("ProductName", n == 101 ? "BURGER" : "CHIPS");
      products.SetField("price1", basic::Variant(basic::CCur(n == 101 ? 45 : 12.5)));
      products.SetField("preset_item", true);
      products.SetField("VAT", true);
    });
    sale_ = SaleOf(lines);
    if (sale_.empty()) state.SkipWithError("the sale's lines were refused");
    lines_ = static_cast<int>(std::count(sale_.begin(), sale_.end(), '\n'));
  }

  int lines() const { return lines_; }

  // Outside the measure: the sale as it was, read by a new sale screen as
  // the start reads it; no record of an earlier round's keys.
  bool Reopen() {
    form_.reset();
    bench_->till.media().Execute("DELETE FROM " + std::string(kBookedRowsTable));
    if (!files::WriteFileAtomically(SaleNewPath(data_), sale_)) return false;
    form_.emplace(bench_->app, bench_->till);
    form_->Show();
    LogOnClerkOne(bench_->till);
    (void)form_->SaleSoFarNow();
    // The start leaves media.mdb's log to be made anew, which the run's
    // next commit of the file pays for (the log's header and folder
    // flushed): a write of nothing pays for it here.
    bench_->till.media().Execute("UPDATE " + std::string(kMediaAlias) + "." + std::string(kMediaTable) +
                                 " SET rowid = rowid WHERE rowid = 1");
    return bench_->till.state.sale_active;
  }

  // The key page asked for again, as a cash tender ends, on the thread's
  // own clock: a part of the part payment's floor. The catalogue unchanged,
  // the page stands as drawn.
  void RedrawKeys(ThreadCpuTime& cpu) {
    cpu.Start();
    form_->LoadSaleKeys();
    cpu.Stop();
  }

  // The key, measured on the thread's own clock; false when it did not
  // take (no line written, or a box came up).
  bool Press(Key key, ThreadCpuTime& cpu) {
    Form1& form = *form_;
    const std::uintmax_t before = SaleSize();
    try {
      cpu.Start();
      switch (key) {
        case kItem:
          Ring("101");
          break;
        case kVoid:
          form.Command6_Click();
          Ring("101");
          break;
        case kRefund:
          form.Refund1_Click();
          Ring("102");
          break;
        case kPartCash:
          form.info.SetText("5");
          form.Cash_Click();
          break;
        case kKeys:
          break;
      }
      cpu.Stop();
    } catch (const forms::UnexpectedDialog&) {
      return false;
    }
    return SaleSize() > before;
  }

 private:
  void Ring(const char* code) {
    form_->info.SetText(code);
    std::int16_t item_ref = -3;
    form_->RingUpItem(item_ref);
  }

  std::uintmax_t SaleSize() const { return files::OwnFileSize(SaleNewPath(data_)).value_or(0); }

  // The sale's text as the keys write it: its items read through their
  // decisions, the running lines worked out (as a recall writes SALE.NEW).
  std::string SaleOf(int lines) {
    std::string keyed;
    for (int n = 0; n * 3 < lines; ++n) {
      keyed += n % 2 == 0 ? "\"101\",\"BURGER\",1,45,1,0,0\r\n" : "\"102\",\"CHIPS\",1,12.5,1,0,0\r\n";
    }
    ParkedSaleRules rules;
    rules.find_product = ProductsByNumber(bench_->till.veldo());
    rules.vat_rate = basic::Currency::FromInt(kVatRate);
    rules.clerk = 1;
    const ParkedSaleFileReading reading = ReadParkedSaleFile(keyed, rules);
    if (reading.damaged || !reading.reading.refusal.empty()) return "";
    return reading.reading.sale_new_text;
  }

  BenchTempFolder folder_;
  files::DataDirectory data_;
  std::optional<BenchTill> bench_;
  std::optional<Form1> form_;
  std::string sale_;
  int lines_ = 0;
};

// The lines an item and a VOID of the benchmark append, as the till
// writes them.
constexpr std::string_view kItemLines =
    "\"101\",\"BURGER\",1,45,1,0,0\r\n\"0\",\"VAT\",0,5.53,1,0,0\r\n\"0\",\"ITEMS\",0,1,1,0,0\r\n";
constexpr std::string_view kVoidLines =
    "\"-1\",\"VOID\",0,0,1,0,0\r\n\"101\",\"BURGER\",-1,-45,1,0,0\r\n\"0\",\"VAT\",0,-5.53,1,0,0\r\n"
    "\"0\",\"ITEMS\",0,-1,1,0,0\r\n";

// The floor in bare calls: a sale file and a media database kept as the
// till keeps its own (a write-ahead log, the file locked for the program,
// commits flushed but the key's), each statement checked.
class PlainBookedAppend {
 public:
  explicit PlainBookedAppend(benchmark::State& state) : sale_((folder_.path() / "SALE.NEW").string()) {
    const std::string file = (folder_.path() / "media.mdb").string();
    const bool ready =
        sqlite3_open(file.c_str(), &db_) == SQLITE_OK && plain::Exec(db_, "PRAGMA locking_mode=EXCLUSIVE") &&
        plain::Exec(db_, "PRAGMA journal_mode=WAL") && plain::Exec(db_, "PRAGMA synchronous=FULL") &&
        plain::Exec(db_, "PRAGMA wal_autocheckpoint=10000") &&
        plain::Exec(db_, "CREATE TABLE media (voidcount INTEGER, voidtotal INTEGER)") &&
        plain::Exec(db_, "INSERT INTO media VALUES (0, 0)") &&
        plain::Exec(db_, "CREATE TABLE booked_rows (end_offset REAL, row_lines TEXT)") &&
        Prepare("UPDATE media SET voidcount = voidcount + 1, voidtotal = voidtotal - 450000 WHERE rowid = 1",
                update_) &&
        Prepare("INSERT INTO booked_rows (end_offset, row_lines) VALUES (?1, ?2)", insert_) &&
        plain::AppendDurably(sale_, kItemLines);
    if (!ready) state.SkipWithError("the plain program's files were not made");
  }
  ~PlainBookedAppend() {
    sqlite3_finalize(update_);
    sqlite3_finalize(insert_);
    sqlite3_close(db_);
  }
  PlainBookedAppend(const PlainBookedAppend&) = delete;
  PlainBookedAppend& operator=(const PlainBookedAppend&) = delete;

  // The item's lines appended and flushed.
  bool Item(ThreadCpuTime& cpu) {
    cpu.Start();
    const bool done = plain::AppendDurably(sale_, kItemLines);
    cpu.Stop();
    return done;
  }

  // The VOID's lines appended and flushed inside the commit that books its
  // totals and records the lines, the commit left unflushed.
  bool Key(ThreadCpuTime& cpu) {
    length_ += kVoidLines.size();
    cpu.Start();
    const bool done = plain::Exec(db_, "PRAGMA synchronous=NORMAL") && plain::Exec(db_, "BEGIN") &&
                      plain::StepToEnd(db_, update_, 1) &&
                      plain::AppendDurably(sale_, kVoidLines) &&
                      sqlite3_bind_double(insert_, 1, static_cast<double>(length_)) == SQLITE_OK &&
                      sqlite3_bind_text(insert_, 2, kVoidLines.data(), static_cast<int>(kVoidLines.size()),
                                        SQLITE_STATIC) == SQLITE_OK &&
                      plain::StepToEnd(db_, insert_, 1) && plain::Exec(db_, "COMMIT") &&
                      plain::Exec(db_, "PRAGMA synchronous=FULL");
    cpu.Stop();
    return done;
  }

 private:
  bool Prepare(const char* sql, sqlite3_stmt*& statement) {
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK) return true;
    std::fprintf(stderr, "plain program: %s: %s\n", sql, sqlite3_errmsg(db_));
    return false;
  }

  BenchTempFolder folder_;
  std::string sale_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* update_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  std::size_t length_ = 0;
};

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void BM_KeysInASaleOf20And10000Lines(benchmark::State& state) {
  std::array<std::optional<OpenSaleOfLines>, 2> sales;
  sales[0].emplace(state, 20);
  sales[1].emplace(state, static_cast<int>(BenchSize(10000)));
  PlainBookedAppend plain(state);
  // Outside the measure: the settings written as the tills were set up
  // settle. A CONFIG.INI changed within the last 2 s is read again at every
  // question (common/config_cache.h), which no till at its counter does;
  // left so, the first rounds' items would cost what a day's do not.
  if (!BenchSmokeRun()) std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  // The processor time of each key in each sale, a round at a time.
  std::array<std::array<std::vector<double>, kKeys>, 2> times;
  std::array<std::vector<double>, 2> redraw;
  std::vector<double> plain_item;
  std::vector<double> plain_key;
  std::array<long, kKeys> key_flushes{};
  for (auto _ : state) {
    ThreadCpuTime item_cpu;
    ThreadCpuTime key_cpu;
    if (!plain.Item(item_cpu) || !plain.Key(key_cpu)) {
      state.SkipWithError("the plain program failed");
      return;
    }
    plain_item.push_back(item_cpu.Total() / 1000);
    plain_key.push_back(key_cpu.Total() / 1000);
    for (std::size_t sale = 0; sale < sales.size(); ++sale) {
      if (!sales[sale]->Reopen()) {
        state.SkipWithError("the sale was not read again");
        return;
      }
      // Unmeasured, the first item after the sale was read: it pays for
      // what the first key after a start pays for once (the grid's room
      // grown past the rows read, the sale screen's first look-ups).
      ThreadCpuTime first_item;
      if (!sales[sale]->Press(kItem, first_item)) {
        state.SkipWithError("the first item did not take");
        return;
      }
      // Each key right after an item of its own, so that the two meet the
      // same sale at the same length.
      for (int key = kVoid; key < kKeys; ++key) {
        for (const Key pressed : {kItem, static_cast<Key>(key)}) {
          ThreadCpuTime cpu;
          const long flushes_before = flushes;
          if (!sales[sale]->Press(pressed, cpu)) {
            state.SkipWithError((std::string("the key did not take: ") + kKeyNames[pressed]).c_str());
            return;
          }
          if (sale == 1) key_flushes[pressed] = flushes - flushes_before;
          times[sale][pressed].push_back(cpu.Total() / 1000);
        }
      }
      ThreadCpuTime redraw_cpu;
      sales[sale]->RedrawKeys(redraw_cpu);
      redraw[sale].push_back(redraw_cpu.Total() / 1000);
    }
  }
  std::array<std::array<double, kKeys>, 2> median{};
  for (std::size_t sale = 0; sale < sales.size(); ++sale) {
    state.counters[std::string("lines_") + (sale == 0 ? "short" : "long")] = sales[sale]->lines();
    for (int key = 0; key < kKeys; ++key) {
      if (sale == 1) state.counters[std::string(kKeyNames[key]) + "_flushes"] = static_cast<double>(key_flushes[key]);
      median[sale][key] = Median(times[sale][key]);
      state.counters[std::string(kKeyNames[key]) + (sale == 0 ? "_short_ms" : "_long_ms")] = median[sale][key];
    }
  }
  // The floor: the till's item plus the plain commit beside its append; a
  // part payment also asks for the key page again, as every cash tender ends.
  const double plain_commit = Median(plain_key) - Median(plain_item);
  state.counters["plain_item_ms"] = Median(plain_item);
  state.counters["plain_key_ms"] = Median(plain_key);
  state.counters["plain_key_per_item"] = Median(plain_key) / Median(plain_item);
  for (std::size_t sale = 0; sale < sales.size(); ++sale) {
    const std::string length = sale == 0 ? "short" : "long";
    const double item = median[sale][kItem];
    state.counters["redraw_" + length + "_ms"] = Median(redraw[sale]);
    state.counters["floor_per_item_" + length] = (item + plain_commit) / item;
    state.counters["part_cash_floor_per_item_" + length] = (item + plain_commit + Median(redraw[sale])) / item;
  }
  std::string failed;
  for (int key = 0; key < kKeys; ++key) {
    const double longer = median[1][key] / median[0][key];
    state.counters[std::string(kKeyNames[key]) + "_long_per_short"] = longer;
    // The item is the measure, not a key measured.
    if (key == kItem) continue;
    if (longer > 1.5) failed += std::string(kKeyNames[key]) + " grows with the sale; ";
    for (std::size_t sale = 0; sale < sales.size(); ++sale) {
      const double per_item = median[sale][key] / median[sale][kItem];
      state.counters[std::string(kKeyNames[key]) + (sale == 0 ? "_per_item_short" : "_per_item_long")] = per_item;
      if (per_item > 2) failed += std::string(kKeyNames[key]) + " costs more than two items; ";
    }
  }
  // One round of the sanitized build under the tests times nothing: there
  // the keys are only checked to take.
  if (failed.empty() || BenchSmokeRun()) return;
  // A failed run shows no counters: its figures go to the error output.
  for (const auto& [name, counter] : state.counters) std::fprintf(stderr, "%s %g\n", name.c_str(), counter.value);
  state.SkipWithError(failed.c_str());
}
BENCHMARK(BM_KeysInASaleOf20And10000Lines)->Unit(benchmark::kMillisecond)->Iterations(BenchRounds(21));

}  // namespace
