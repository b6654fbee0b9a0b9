// The Z PLU report with its day roll on a catalogue of 100,000 products, a
// day's sales on 5,000 of them: the report printed and filed in the day's
// zplu file (flushed to disk), the day's counters rolled into the sales
// history and the Z2 period in a commit of each database file. Each run is
// the first Z PLU of its date, so every product with a history shifts it.
// Beside it, in turns, a plain program doing the same file work; the
// counters "*_flushes" are the disk flushes (fsync, fdatasync) of one
// report. Run on a disk-backed folder (ORVEX_BENCH_DIR, else the system's
// temporary folder). The Z2 PLU report and its clear of the period are
// measured beside their own plain file work the same way.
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
#include "bench/bench_size.h"
#include "bench/bench_flushes.h"
#include "bench/bench_memory.h"
#include "bench/bench_page_cache.h"
#include "bench/bench_temp_folder.h"
#include "bench/bench_thread_cpu.h"
#include "bench/bench_till.h"
#include "bench/main/repetitions.h"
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

const int kProducts = static_cast<int>(BenchSize(100000));
const int kSold = static_cast<int>(BenchSize(5000));

// The till's side of a round: its bookings, as the sales and the Z PLU
// reports make them, and the report's key.
struct TillReport {
  std::string set;                 // what a booked product holds
  int media_row;                   // the row of the PLU totals the report takes
  forms::CommandButton Reports::*key;
};

const TillReport kZPlu{"sales_today = ?1, qty_sold_P1 = 3, sales_today_p2 = ?2, qty_sold_P2 = 1, price_or = ?3,"
                       " price_or_qty = 1",
                       1, &Reports::ZPLU};
const TillReport kZ2Plu{"z2sales_p1 = ?1, z2qtyP1 = 3, z2sales_p2 = ?2, z2qtyP2 = 1, z2sales_or = ?3, z2qty_or = 1", 2,
                        &Reports::Z2plu};

// The PLU totals the report takes: the rounding and the discounts.
void BookPluTotals(db::Database& databases, const TillReport& report) {
  db::Transaction media(databases, db::TransactionSpan::kOneFile);
  databases.Execute("UPDATE media SET rounding_plu = ?1, disctot_plu = ?2, disc_vat = ?2 WHERE rowid = ?3",
                    {basic::CCur(1.2), basic::CCur(35.0), basic::Variant(std::int32_t{report.media_row})});
  media.Commit();
}

// A product's sales at both prices and at an overridden price, ?1 to ?3 of
// a booking's statement.
std::vector<basic::Variant> SoldFigures() { return {basic::CCur(37.5), basic::CCur(14.0), basic::CCur(10.0)}; }

// Every 20th product sold. Booked as the sales book them: a commit a
// database file, through its write-ahead log.
void BookTheDay(db::Database& databases) {
  db::Transaction products(databases, db::TransactionSpan::kOneFile);
  databases.Execute("UPDATE Products SET " + kZPlu.set + " WHERE rowid % 20 = 0", SoldFigures());
  products.Commit();
  BookPluTotals(databases, kZPlu);
}

// 500 products sold, spread over the catalogue, each written alone, so that
// the booking reads none of the others.
void BookFiveHundred(db::Database& databases, int products, const TillReport& report) {
  db::Transaction transaction(databases, db::TransactionSpan::kOneFile);
  for (int n = 1; n <= 500; ++n) {
    std::vector<basic::Variant> values = SoldFigures();
    values.emplace_back(std::int32_t{n * (products / 500)});
    databases.Execute("UPDATE Products SET " + report.set + " WHERE rowid = ?4", values);
  }
  transaction.Commit();
  BookPluTotals(databases, report);
}

void BM_ZPluReportWithTheDayRoll(benchmark::State& state) {
  if (EarlierRepetitionFailed(state)) return;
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
      FailRepetition(state, "the day was not rolled");
      break;
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ZPluReportWithTheDayRoll)->Unit(benchmark::kMillisecond)->Repetitions(BenchRounds(3))->ReportAggregatesOnly(true);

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
    BookFiveHundred(till.media(), products, kZPlu);
    bench->clock.Set(basic::DateTime(2026, 3, 1 + day++, 22, 30, 0));
    ResetPeakResident();
    state.ResumeTiming();
    menu.ZPLU.Click.Raise();
    state.PauseTiming();
    peak = std::max(peak, PeakResidentMegabytes());
    if (!bench->dialogs.Messages().empty()) {
      state.SkipWithError("the day was not rolled");
      break;  // the library aborts on timing resumed after an error
    }
    state.ResumeTiming();
  }
  state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_ZPluReportFiveHundredSold)
    ->Arg(BenchSize(10000))
    ->Arg(BenchSize(100000))
    ->Arg(BenchSize(1000000))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchRounds(10));

// --- The Z PLU and Z2 PLU reports beside a plain program doing their file work ---

// The plain program's files: veldo.mdb with media.mdb attached, each on
// its write-ahead log, as durable as the till makes it and with the till's
// page cache, and the plain calls both reports' file work is made of.
class PlainFiles {
 public:
  explicit PlainFiles(const files::DataDirectory& data) : data_(data) {
    sqlite3_open(VeldoDatabasePath(data).c_str(), &db_);
    Exec("PRAGMA synchronous=FULL; PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL;"
         " PRAGMA wal_autocheckpoint=0; " + TillPageCache("main"));
    Exec("ATTACH DATABASE '" + MediaDatabasePath(data).string() + "' AS media");
    Exec("PRAGMA media.synchronous=FULL; PRAGMA media.locking_mode=EXCLUSIVE; PRAGMA media.journal_mode=WAL; " +
         TillPageCache("media"));
    sqlite3_wal_hook(db_, &PlainFiles::OnLogWritten, &log_pages_);
  }
  ~PlainFiles() {
    sqlite3_finalize(listed_);
    sqlite3_close(db_);
  }
  PlainFiles(const PlainFiles&) = delete;
  PlainFiles& operator=(const PlainFiles&) = delete;

  // As the till's idle tick: a log written back once it holds 1,000 pages,
  // and its new header flushed then rather than at the next commit.
  void WriteBackGrownLogs() {
    for (auto& [file, pages] : log_pages_) {
      if (pages <= 1000) continue;
      Exec("PRAGMA " + file + ".wal_checkpoint(PASSIVE); PRAGMA " + file + ".user_version = 0");
      pages = 0;
    }
  }

  bool failed() const { return failed_; }

 protected:
  void Exec(const std::string& sql) {
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) failed_ = true;
  }

  // 500 products spread over the catalogue, each written alone, given `set`.
  void BookFiveHundred(int products, const std::string& set) {
    Exec("BEGIN");
    for (int n = 1; n <= 500; ++n) {
      Exec("UPDATE Products SET " + set + " WHERE rowid = " + std::to_string(n * (products / 500)));
    }
    Exec("COMMIT");
  }

  // The report's listing: product number, name, then the P1 quantity, price
  // and amount, the P2 ones and the O/R quantity and amount, through the
  // index of the report's rows.
  void ListFrom(const std::string& index, const std::string& figures) {
    sqlite3_prepare_v2(db_,
                       ("SELECT PRODUCTID, ProductName, " + figures + " FROM Products INDEXED BY " + index).c_str(),
                       -1, &listed_, nullptr);
  }

  // The listed products' lines made with snprintf, and their total.
  std::string ListedLines() {
    std::string lines;
    char line[160];
    double total = 0;
    while (sqlite3_step(listed_) == SQLITE_ROW) {
      const double p1 = Amount(listed_, 4);
      const double p2 = Amount(listed_, 7);
      const double overridden = Amount(listed_, 9);
      std::snprintf(line, sizeof line, "%.0f\r\n%s\r\nP1%g  @  %.2f      %.2f\r\nP2%g  @  %.2f      %.2f\r\n"
                    "O/R%g  @            %.2f\r\n",
                    sqlite3_column_double(listed_, 0),
                    reinterpret_cast<const char*>(sqlite3_column_text(listed_, 1)),
                    sqlite3_column_double(listed_, 2), Amount(listed_, 3), p1, sqlite3_column_double(listed_, 5),
                    Amount(listed_, 6), p2, sqlite3_column_double(listed_, 8), overridden);
      lines += line;
      total += p1 + p2 + overridden;
    }
    sqlite3_reset(listed_);
    std::snprintf(line, sizeof line, "----------------------------------------\r\nTOTAL SALES      %.2f\r\n", total);
    return lines + line;
  }

  // Appended and flushed; a file made new has its folder flushed too.
  bool Append(const std::string& name, const std::string& bytes) {
    const std::filesystem::path file = data_.Resolve(name);
    const bool is_new = !std::filesystem::exists(file);
    files::FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600));
    if (!fd.valid() || files::WriteAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) return false;
    if (!is_new) return true;
    files::FileDescriptor folder(::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folder.valid() && ::fsync(folder.get()) == 0;
  }

 private:
  static int OnLogWritten(void* log_pages, sqlite3*, const char* file, int pages) {
    (*static_cast<std::map<std::string, int>*>(log_pages))[file] = pages;
    return SQLITE_OK;
  }

  static double Amount(sqlite3_stmt* row, int column) { return sqlite3_column_double(row, column) / 10000; }

  files::DataDirectory data_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* listed_ = nullptr;
  std::map<std::string, int> log_pages_;
  bool failed_ = false;
};

// The Z PLU's file work: media.mdb's PLU totals rolled, the roll's date and
// the report's number in one commit; the products' day counters shifted
// into the history and added into the Z2 period in another; the sold
// products read and their lines made, appended to the day's zplu file and
// flushed; the log line appended and flushed.
class PlainZPlu : public PlainFiles {
 public:
  explicit PlainZPlu(const files::DataDirectory& data) : PlainFiles(data) {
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
    ListFrom("Products_day_activity WHERE (" + active + ") AND (sales_today <> 0 OR qty_sold_P1 <> 0 OR"
             " qty_sold_P2 <> 0 OR price_or_qty <> 0)",
             "qty_sold_P1, price1, sales_today, qty_sold_P2, price2, sales_today_p2, price_or_qty, price_or");
  }

  // The day's sales, booked a commit a file as the till's sales book them.
  void Book(int products) {
    BookFiveHundred(products, "sales_today = 375000, qty_sold_P1 = 3, sales_today_p2 = 140000, qty_sold_P2 = 1,"
                              " price_or = 100000, price_or_qty = 1");
    Exec("BEGIN; UPDATE media SET rounding_plu = 12000, disctot_plu = 350000, disc_vat = 350000 WHERE rowid = 1;"
         " COMMIT");
  }

  bool Close(basic::Date now) {
    Exec("BEGIN; UPDATE media SET disctot_plu = disctot_plu + (SELECT disctot_plu FROM media WHERE rowid = 1),"
         " rounding_plu = rounding_plu + (SELECT rounding_plu FROM media WHERE rowid = 1),"
         " disc_vat = disc_vat + (SELECT disc_vat FROM media WHERE rowid = 1),"
         " disc_nvat = disc_nvat + (SELECT disc_nvat FROM media WHERE rowid = 1) WHERE rowid = 2;"
         " UPDATE media SET disctot_plu = 0, rounding_plu = 0, disc_vat = 0, disc_nvat = 0, z_plu_num = z_plu_num + 1,"
         " zplu_roll_day = " + std::to_string(static_cast<int>(basic::DateOnly(now).serial)) + " WHERE rowid = 1;"
         " COMMIT");
    const std::string lines = ListedLines();
    Exec("BEGIN; " + roll_sql_ + "; COMMIT");
    return Append(ZPluFileName(now), lines) && Append(ActivityLogName(now), "Z PLU Report Number 1 taken at 22:30:00\r\n");
  }

 private:
  std::string roll_sql_;
};

// The Z2 PLU's file work: media.mdb's period PLU totals cleared and the
// report's number raised in one commit; the products of the period read and
// their lines made; their Z2 totals cleared in another commit; the log line
// appended and flushed.
class PlainZ2Plu : public PlainFiles {
 public:
  explicit PlainZ2Plu(const files::DataDirectory& data) : PlainFiles(data) {
    const std::string held = ProductsWithPeriodActivity().where;
    clear_sql_ = "UPDATE Products INDEXED BY Products_period_activity SET z2sales_p1 = 0, z2sales_p2 = 0,"
                 " z2qtyP1 = 0, z2qtyP2 = 0, z2sales_or = 0, z2qty_or = 0 WHERE " + held;
    ListFrom("Products_period_activity WHERE (" + held + ") AND (z2sales_p1 <> 0 OR z2sales_p2 <> 0 OR"
             " z2qtyP1 <> 0 OR z2qtyP2 <> 0 OR z2sales_or <> 0)",
             "z2qtyP1, price1, z2sales_p1, z2qtyP2, price2, z2sales_p2, z2qty_or, z2sales_or");
  }

  // The period's sales, as the Z PLU reports of its days add them up.
  void Book(int products) {
    BookFiveHundred(products, "z2sales_p1 = 375000, z2qtyP1 = 3, z2sales_p2 = 140000, z2qtyP2 = 1,"
                              " z2sales_or = 100000, z2qty_or = 1");
    Exec("BEGIN; UPDATE media SET rounding_plu = 12000, disctot_plu = 350000, disc_vat = 350000 WHERE rowid = 2;"
         " COMMIT");
  }

  bool Close(basic::Date now) {
    Exec("BEGIN; UPDATE media SET disctot_plu = 0, rounding_plu = 0, disc_vat = 0, disc_nvat = 0 WHERE rowid = 2;"
         " UPDATE media SET z2_plu_num = z2_plu_num + 1 WHERE rowid = 1; COMMIT");
    const std::string lines = ListedLines();
    Exec("BEGIN; " + clear_sql_ + "; COMMIT");
    benchmark::DoNotOptimize(lines);  // the report's lines, as the till's printer takes them
    return Append(ActivityLogName(now), "Z2 PLU Report Number 1 taken at 22:30:00\r\n");
  }

 private:
  std::string clear_sql_;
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

// The report (500 products sold in 10,000, 100,000 or 1,000,000; a Z PLU
// is the first roll of its date) and the plain program's file work on a
// copy of the same files, taking turns round by round (each first in every
// other round), so both meet the same disk and the same neighbours. Each
// round is a new day, booked untimed, with the logs written back as the
// idle tick does. The till runs with the C library's memory thresholds it
// fixes at its start, and its test printer forgets each report after the
// round, as a printer keeps none. The time column holds both sides and the
// bookings; the counters are what it measures, a round's average.
template <class Plain>
void ReportBesidePlainFileWork(benchmark::State& state, const TillReport& report) {
  const int products = static_cast<int>(state.range(0));
  BenchTempFolder folder;
  const files::DataDirectory till_data(folder.path() / "VELDO");
  const files::DataDirectory plain_data(folder.path() / "PLAIN");
  FixAllocatorThresholds();
  MakeCatalogue(till_data, products);
  std::filesystem::copy(till_data.root(), plain_data.root(), std::filesystem::copy_options::recursive);
  for (const char* made : {"reports", "log"}) std::filesystem::create_directories(plain_data.root() / made);
  malloc_trim(0);
  auto report_till = std::make_unique<ReportTill>(till_data);
  BenchTill* bench = &report_till->bench;
  Till& till = bench->till;
  Reports& menu = report_till->menu;
  Plain plain(plain_data);

  // The first report of its kind also makes what the till keeps from then
  // on: taken first, uncounted, on the day before the rounds, so a round
  // counts what every later report costs.
  const basic::Date first_day = basic::DateTime(2026, 2, 28, 22, 30, 0);
  bench->clock.Set(first_day);
  BookFiveHundred(till.media(), products, report);
  plain.Book(products);
  (menu.*report.key).Click.Raise();
  if (!plain.Close(first_day) || !bench->dialogs.Messages().empty()) state.SkipWithError("the first report failed");
  bench->printers.ForgetDocuments();

  Side ours;
  Side theirs;
  int round = 0;
  for (auto _ : state) {
    const basic::Date now = basic::DateTime(2026, 3, 1 + round, 22, 30, 0);
    bench->clock.Set(now);
    BookFiveHundred(till.media(), products, report);
    plain.Book(products);
    till.WriteBackGrownLogs();
    plain.WriteBackGrownLogs();
    const auto take_report = [&] { (menu.*report.key).Click.Raise(); };
    const auto file_work = [&] {
      if (!plain.Close(now)) state.SkipWithError("the plain file work failed");
    };
    if (round++ % 2 == 0) {
      ours.Time(take_report);
      theirs.Time(file_work);
    } else {
      theirs.Time(file_work);
      ours.Time(take_report);
    }
    if (!bench->dialogs.Messages().empty() || plain.failed()) state.SkipWithError("the report's work was not done");
    bench->printers.ForgetDocuments();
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

// 30 rounds in each of the three catalogues.
void InThreeCatalogues(benchmark::internal::Benchmark* rounds) {
  rounds->ArgName("products")->Arg(BenchSize(10000))->Arg(BenchSize(100000))->Arg(BenchSize(1000000))->Unit(benchmark::kMillisecond)->Iterations(BenchRounds(30));
}

void BM_ZPluBesidePlainFileWork(benchmark::State& state) { ReportBesidePlainFileWork<PlainZPlu>(state, kZPlu); }
BENCHMARK(BM_ZPluBesidePlainFileWork)->Apply(InThreeCatalogues);

// The Z2 PLU report and its clear, the same way: each round a period of
// 500 products sold, cleared by the round's report.
void BM_Z2PluBesidePlainFileWork(benchmark::State& state) { ReportBesidePlainFileWork<PlainZ2Plu>(state, kZ2Plu); }
BENCHMARK(BM_Z2PluBesidePlainFileWork)->Apply(InThreeCatalogues);

}  // namespace
