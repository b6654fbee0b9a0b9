// The Z PLU report with its day roll on a catalogue of 100,000 products, a
// day's sales on 5,000 of them: the report printed and filed in the day's
// zplu file (flushed to disk), the day's counters rolled into the sales
// history and the Z2 period in a commit of each database file. Each run is
// the first Z PLU of its date, so every product with a history shifts it.
// Beside it, in turns, a plain program doing the same file work; the
// counters "*_flushes" are the disk flushes (fsync, fdatasync) of one
// report. Run on a disk-backed folder (ORVEX_BENCH_DIR, else the system's
// temporary folder).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/clerk_passwords.h"
#include "app/clerk_rights.h"
#include "bench/bench_flushes.h"
#include "bench/bench_memory.h"
#include "bench/bench_temp_folder.h"
#include "bench/bench_thread_cpu.h"
#include "bench/bench_till.h"
#include "common/activity_log.h"
#include "common/database_files.h"
#include "common/fresh_databases.h"
#include "common/veldo_tables.h"
#include "platform/basic/currency.h"
#include "platform/basic/date.h"
#include "platform/files/posix_file.h"
#include "programs/allocator_thresholds.h"
#include "reports/report_menu.h"
#include "reports/z_report_file.h"

namespace {

constexpr int kProducts = 100000;
constexpr int kSold = 5000;

// The media PLU totals: the day's rounding and discounts.
void BookTheDaysPluTotals(db::Database& databases) {
  db::Transaction media(databases, db::TransactionSpan::kOneFile);
  databases.Execute("UPDATE media SET rounding_plu = ?1, disctot_plu = ?2, disc_vat = ?2 WHERE rowid = 1",
                    {basic::CCur(1.2), basic::CCur(35.0)});
  media.Commit();
}

// Every 20th product sold some at both prices and one at an overridden
// price.
// Booked as the sales book them: a commit a database file, through its
// write-ahead log.
void BookTheDay(db::Database& databases) {
  db::Transaction products(databases, db::TransactionSpan::kOneFile);
  databases.Execute("UPDATE Products SET sales_today = ?1, qty_sold_P1 = 3, sales_today_p2 = ?2, qty_sold_P2 = 1,"
                    " price_or = ?3, price_or_qty = 1 WHERE rowid % 20 = 0",
                    {basic::CCur(37.5), basic::CCur(14.0), basic::CCur(10.0)});
  products.Commit();
  BookTheDaysPluTotals(databases);
}

void BM_ZPluReportWithTheDayRoll(benchmark::State& state) {
  BenchTempFolder folder;
  const files::DataDirectory data(folder.path() / "VELDO");
  std::filesystem::create_directories(data.root());
  CreateFreshDatabases(data);
  BenchTill bench(data);
  Till& till = bench.till;
  AddNumberedProducts(till.veldo(), kProducts, [](db::Recordset& products, int) {
    products.SetField("preset_item", true);
    products.SetField("VAT", true);
    products.SetField("price2", basic::Variant(basic::CCur(14.0)));
    products.SetField("cost", basic::Variant(basic::CCur(6.0)));
  });
  LogOnClerkOne(till);
  Reports menu(bench.app, till);
  menu.Load();

  int day = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BookTheDay(till.media());
    bench.clock.Set(basic::DateTime(2026, 3, 1 + day++, 22, 30, 0));
    state.ResumeTiming();
    menu.ZPLU.Click.Raise();
    state.PauseTiming();
    db::Recordset products = till.veldo().OpenRecordset("Products");
    products.SetAbsolutePosition(kSold);
    if (products.Field("sales_today").ToCurrency() != basic::Currency() || !bench.dialogs.Messages().empty()) {
      state.SkipWithError("the day was not rolled");
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ZPluReportWithTheDayRoll)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// 500 products sold, spread over the catalogue, each written alone, so that
// the booking reads none of the others.
void BookFiveHundredSales(db::Database& databases, int products) {
  db::Transaction transaction(databases, db::TransactionSpan::kOneFile);
  for (int n = 1; n <= 500; ++n) {
    databases.Execute("UPDATE Products SET sales_today = ?1, qty_sold_P1 = 3, sales_today_p2 = ?2, qty_sold_P2 = 1,"
                      " price_or = ?3, price_or_qty = 1 WHERE rowid = ?4",
                      {basic::CCur(37.5), basic::CCur(14.0), basic::CCur(10.0),
                       basic::Variant(std::int32_t{n * (products / 500)})});
  }
  transaction.Commit();
  BookTheDaysPluTotals(databases);
}

// The till on a data directory, clerk 1 logged on, its report menu loaded.
struct ReportTill {
  explicit ReportTill(const files::DataDirectory& data) : bench(data), menu(bench.app, bench.till) {
    LogOnClerkOne(bench.till);
    menu.Load();
  }
  BenchTill bench;
  Reports menu;
};

// A catalogue of `products`, made by a connection of its own and closed, so
// that the program opening it starts with none of it in memory.
void MakeCatalogue(const files::DataDirectory& data, int products) {
  std::filesystem::create_directories(data.root());
  CreateFreshDatabases(data);
  db::Database veldo = OpenTillDatabases(data, TillDatabaseOptions());
  AddNumberedProducts(veldo, products, [](db::Recordset& product, int) {
    product.SetField("preset_item", true);
    product.SetField("price2", basic::Variant(basic::CCur(14.0)));
    product.SetField("cost", basic::Variant(basic::CCur(6.0)));
  });
}

// The same report with 500 products sold in a catalogue of 10,000, 100,000
// or 1,000,000. The catalogue is made by a connection of its own, closed
// before the till opens the files, so the till starts with none of it in
// memory, as after a start; the peak of resident memory during the report
// is reported.
void BM_ZPluReportFiveHundredSold(benchmark::State& state) {
  const int products = static_cast<int>(state.range(0));
  BenchTempFolder folder;
  const files::DataDirectory data(folder.path() / "VELDO");
  MakeCatalogue(data, products);
  malloc_trim(0);
  auto report_till = std::make_unique<ReportTill>(data);
  BenchTill* bench = &report_till->bench;
  Till& till = bench->till;
  Reports& menu = report_till->menu;

  double peak = 0;
  int day = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BookFiveHundredSales(till.media(), products);
    bench->clock.Set(basic::DateTime(2026, 3, 1 + day++, 22, 30, 0));
    ResetPeakResident();
    state.ResumeTiming();
    menu.ZPLU.Click.Raise();
    state.PauseTiming();
    peak = std::max(peak, PeakResidentMegabytes());
    if (!bench->dialogs.Messages().empty()) state.SkipWithError("the day was not rolled");
    state.ResumeTiming();
  }
  state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_ZPluReportFiveHundredSold)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// --- The Z PLU report beside a plain program doing its file work ---

// The plain program: the Z PLU's file work in plain SQL and system calls,
// as durable as the till makes it. media.mdb's PLU totals rolled, the roll's
// date and the report's number in one commit; the products' day counters
// shifted into the history and added into the Z2 period in another (each
// through its file's write-ahead log); the sold products read and their
// lines made with snprintf, appended to the day's zplu file and flushed;
// the log line appended and flushed. A file made new has its folder flushed.
class PlainZPlu {
 public:
  explicit PlainZPlu(const files::DataDirectory& data) : data_(data) {
    sqlite3_open(VeldoDatabasePath(data).c_str(), &db_);
    Exec("PRAGMA synchronous=FULL; PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL;"
         " PRAGMA wal_autocheckpoint=0");
    Exec("ATTACH DATABASE '" + MediaDatabasePath(data).string() + "' AS media");
    Exec("PRAGMA media.synchronous=FULL; PRAGMA media.locking_mode=EXCLUSIVE; PRAGMA media.journal_mode=WAL");
    sqlite3_wal_hook(db_, &PlainZPlu::OnLogWritten, &log_pages_);
    const std::string active = ProductsWithDayActivity().where;
    roll_sql_ = "UPDATE Products INDEXED BY Products_day_activity SET ";
    for (int day = 7; day >= 3; --day) {
      const std::string to = "day" + std::to_string(day) + "_sales";
      const std::string from = "day" + std::to_string(day - 1) + "_sales";
      roll_sql_ += to + " = " + from + ", " + to + "_p2 = " + from + "_p2, ";
    }
    roll_sql_ += "day2_sales = sales_today, day2_sales_p2 = sales_today_p2,"
                 " z2sales_p1 = z2sales_p1 + sales_today, z2sales_p2 = z2sales_p2 + sales_today_p2,"
                 " z2sales_or = z2sales_or + price_or, z2qtyP1 = z2qtyP1 + qty_sold_P1,"
                 " z2qtyP2 = z2qtyP2 + qty_sold_P2, z2qty_or = z2qty_or + price_or_qty, sales_today = 0,"
                 " sales_today_p2 = 0, price_or = 0, qty_sold_P1 = 0, qty_sold_P2 = 0, price_or_qty = 0 WHERE " +
                 active;
    sqlite3_prepare_v2(db_,
                       ("SELECT PRODUCTID, ProductName, qty_sold_P1, price1, sales_today, qty_sold_P2, price2,"
                        " sales_today_p2, price_or_qty, price_or FROM Products INDEXED BY Products_day_activity"
                        " WHERE (" + active + ") AND (sales_today <> 0 OR qty_sold_P1 <> 0 OR qty_sold_P2 <> 0"
                        " OR price_or_qty <> 0)").c_str(),
                       -1, &sold_, nullptr);
  }
  ~PlainZPlu() {
    sqlite3_finalize(sold_);
    sqlite3_close(db_);
  }
  PlainZPlu(const PlainZPlu&) = delete;
  PlainZPlu& operator=(const PlainZPlu&) = delete;

  // The day's sales, booked a commit a file as the till's sales book them.
  void BookFiveHundredSales(int products) {
    Exec("BEGIN");
    for (int n = 1; n <= 500; ++n) {
      Exec("UPDATE Products SET sales_today = 375000, qty_sold_P1 = 3, sales_today_p2 = 140000, qty_sold_P2 = 1,"
           " price_or = 100000, price_or_qty = 1 WHERE rowid = " + std::to_string(n * (products / 500)));
    }
    Exec("COMMIT");
    Exec("BEGIN; UPDATE media SET rounding_plu = 12000, disctot_plu = 350000, disc_vat = 350000 WHERE rowid = 1;"
         " COMMIT");
  }

  // As the till's idle tick: a log written back once it holds 1,000 pages,
  // and its new header flushed then rather than at the next commit.
  void WriteBackGrownLogs() {
    for (auto& [file, pages] : log_pages_) {
      if (pages <= 1000) continue;
      Exec("PRAGMA " + file + ".wal_checkpoint(PASSIVE); PRAGMA " + file + ".user_version = 0");
      pages = 0;
    }
  }

  bool Roll(basic::Date now) {
    Exec("BEGIN; UPDATE media SET disctot_plu = disctot_plu + (SELECT disctot_plu FROM media WHERE rowid = 1),"
         " rounding_plu = rounding_plu + (SELECT rounding_plu FROM media WHERE rowid = 1),"
         " disc_vat = disc_vat + (SELECT disc_vat FROM media WHERE rowid = 1),"
         " disc_nvat = disc_nvat + (SELECT disc_nvat FROM media WHERE rowid = 1) WHERE rowid = 2;"
         " UPDATE media SET disctot_plu = 0, rounding_plu = 0, disc_vat = 0, disc_nvat = 0, z_plu_num = z_plu_num + 1,"
         " zplu_roll_day = " + std::to_string(static_cast<int>(basic::DateOnly(now).serial)) + " WHERE rowid = 1;"
         " COMMIT");
    const std::string lines = SoldProductLines();
    Exec("BEGIN; " + roll_sql_ + "; COMMIT");
    return Append(data_.Resolve(ZPluFileName(now)), lines) &&
           Append(data_.Resolve(ActivityLogName(now)), "Z PLU Report Number 1 taken at 22:30:00\r\n");
  }

 private:
  void Exec(const std::string& sql) {
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) failed_ = true;
  }

  static int OnLogWritten(void* log_pages, sqlite3*, const char* file, int pages) {
    (*static_cast<std::map<std::string, int>*>(log_pages))[file] = pages;
    return SQLITE_OK;
  }

  static double Amount(sqlite3_stmt* row, int column) { return sqlite3_column_double(row, column) / 10000; }

  std::string SoldProductLines() {
    std::string lines;
    char line[160];
    double total = 0;
    while (sqlite3_step(sold_) == SQLITE_ROW) {
      const double p1 = Amount(sold_, 4);
      const double p2 = Amount(sold_, 7);
      const double overridden = Amount(sold_, 9);
      std::snprintf(line, sizeof line, "%.0f\r\n%s\r\nP1%g  @  %.2f      %.2f\r\nP2%g  @  %.2f      %.2f\r\n"
                    "O/R%g  @            %.2f\r\n",
                    sqlite3_column_double(sold_, 0), reinterpret_cast<const char*>(sqlite3_column_text(sold_, 1)),
                    sqlite3_column_double(sold_, 2), Amount(sold_, 3), p1, sqlite3_column_double(sold_, 5),
                    Amount(sold_, 6), p2, sqlite3_column_double(sold_, 8), overridden);
      lines += line;
      total += p1 + p2 + overridden;
    }
    sqlite3_reset(sold_);
    std::snprintf(line, sizeof line, "----------------------------------------\r\nTOTAL SALES      %.2f\r\n", total);
    return lines + line;
  }

  // Appended and flushed; a file made new has its folder flushed too.
  static bool Append(const std::filesystem::path& file, const std::string& bytes) {
    const bool is_new = !std::filesystem::exists(file);
    files::FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600));
    if (!fd.valid() || files::WriteAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) return false;
    if (!is_new) return true;
    files::FileDescriptor folder(::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folder.valid() && ::fsync(folder.get()) == 0;
  }

 public:
  bool failed() const { return failed_; }

 private:
  files::DataDirectory data_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* sold_ = nullptr;
  std::string roll_sql_;
  std::map<std::string, int> log_pages_;
  bool failed_ = false;
};

// One side's rounds: wall and processor time and flushes, all rounds
// together, and each round's wall time.
struct Side {
  template <class Work>
  void Time(Work&& work) {
    const long flushes_before = flushes;
    const auto start = std::chrono::steady_clock::now();
    cpu.Start();
    work();
    cpu.Stop();
    rounds_us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    wall_us += rounds_us.back();
    flushed += flushes - flushes_before;
  }
  ThreadCpuTime cpu;
  double wall_us = 0;
  long flushed = 0;
  std::vector<double> rounds_us;
};

// The median of the rounds' wall time ratios: a flush that a neighbour on
// the disk holds up for a second weighs in one round only.
double MedianRoundRatio(const Side& ours, const Side& theirs) {
  std::vector<double> ratios;
  for (std::size_t n = 0; n < ours.rounds_us.size(); ++n) ratios.push_back(ours.rounds_us[n] / theirs.rounds_us[n]);
  std::sort(ratios.begin(), ratios.end());
  return ratios.empty() ? 0 : ratios[ratios.size() / 2];
}

// The Z PLU report (500 products sold in 10,000, 100,000 or 1,000,000, the
// first roll of its date) and the plain program's file work on a copy of
// the same files, taking turns round by round (each first in every other
// round), so both meet the same disk and the same neighbours. Each round is
// a new day, booked untimed as the sales book it, with the logs written
// back as the idle tick does. The time column holds both sides and the
// bookings; the counters are what it measures, a round's average.
void BM_ZPluBesidePlainFileWork(benchmark::State& state) {
  const int products = static_cast<int>(state.range(0));
  BenchTempFolder folder;
  const files::DataDirectory till_data(folder.path() / "VELDO");
  const files::DataDirectory plain_data(folder.path() / "PLAIN");
  FixAllocatorThresholds();  // as the till does from its start
  MakeCatalogue(till_data, products);
  std::filesystem::copy(till_data.root(), plain_data.root(), std::filesystem::copy_options::recursive);
  for (const char* made : {"reports", "log"}) std::filesystem::create_directories(plain_data.root() / made);
  malloc_trim(0);
  auto report_till = std::make_unique<ReportTill>(till_data);
  BenchTill* bench = &report_till->bench;
  Till& till = bench->till;
  Reports& menu = report_till->menu;
  PlainZPlu plain(plain_data);

  Side ours;
  Side theirs;
  int round = 0;
  for (auto _ : state) {
    const basic::Date now = basic::DateTime(2026, 3, 1 + round, 22, 30, 0);
    bench->clock.Set(now);
    BookFiveHundredSales(till.media(), products);
    plain.BookFiveHundredSales(products);
    till.WriteBackGrownLogs();
    plain.WriteBackGrownLogs();
    const auto report = [&] { menu.ZPLU.Click.Raise(); };
    const auto file_work = [&] {
      if (!plain.Roll(now)) state.SkipWithError("the plain file work failed");
    };
    if (round++ % 2 == 0) {
      ours.Time(report);
      theirs.Time(file_work);
    } else {
      theirs.Time(file_work);
      ours.Time(report);
    }
    if (!bench->dialogs.Messages().empty() || plain.failed()) state.SkipWithError("the day was not rolled");
    bench->printers.ForgetDocuments();  // a printer keeps no report it printed
  }
  const auto per_round = [&](double total) { return total / round; };
  state.counters["till_flushes"] = per_round(static_cast<double>(ours.flushed));
  state.counters["plain_flushes"] = per_round(static_cast<double>(theirs.flushed));
  state.counters["till_wall_ms"] = per_round(ours.wall_us) / 1000;
  state.counters["plain_wall_ms"] = per_round(theirs.wall_us) / 1000;
  state.counters["till_cpu_ms"] = per_round(ours.cpu.Total()) / 1000;
  state.counters["plain_cpu_ms"] = per_round(theirs.cpu.Total()) / 1000;
  state.counters["wall_ratio"] = ours.wall_us / theirs.wall_us;
  state.counters["wall_ratio_median"] = MedianRoundRatio(ours, theirs);
  state.counters["cpu_ratio"] = ours.cpu.Total() / theirs.cpu.Total();
}
BENCHMARK(BM_ZPluBesidePlainFileWork)
    ->ArgName("products")
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

}  // namespace
