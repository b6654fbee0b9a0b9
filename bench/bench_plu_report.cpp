// The X PLU report on a day's sales of 500 products spread over a catalogue
// of 100,000 or 1,000,000, with and without a week's sales history on a
// tenth of the catalogue (products that sold on the six days before, not
// today), printed on the 80 mm layout. The catalogue is made by a connection
// of its own, closed before the till opens the files, so the till starts
// with none of it in memory, as after a start.
//
// BM_XPluReport: the report alone, its processor time (the thread's own
// clock) and the peak of resident memory during it.
// BM_XPluReportBesidePlainProgram: the report and a plain program taking
// turns, over copies of the same files: the same clerk right read, the same
// report number taken and committed, the same rows read through the same
// index with plain SQLite calls, the same texts made with snprintf and
// placed at the same places in a document of its own. Each round checks
// that the two documents are the same, run for run (place, text, font), but
// for the report number each took. The till's printer here keeps a copy of
// each document; the plain program keeps its own.
// BM_XPluPageBesidePlainProgram: the same for the report's page alone
// (products, totals, footer), without the number's commit and the header.
// Run on a disk-backed folder (ORVEX_BENCH_DIR, else the temporary folder).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/clerk_passwords.h"
#include "app/clerk_rights.h"
#include "bench/bench_size.h"
#include "bench/bench_memory.h"
#include "bench/bench_page_cache.h"
#include "bench/bench_temp_folder.h"
#include "bench/bench_thread_cpu.h"
#include "bench/bench_till.h"
#include "bench/main/repetitions.h"
#include "common/fresh_databases.h"
#include "platform/basic/date.h"
#include "printing/printer_mode.h"
#include "programs/allocator_thresholds.h"
#include "reports/amount_offset.h"
#include "reports/plu_report.h"
#include "reports/report_menu.h"
#include "reports/report_page.h"

namespace {

// Products sold: five on the small world of a run under the tests.
const int kSold = BenchSmokeRun() ? 5 : 500;

// Products 2 to `last` (product 1 is the fresh files' open-price
// department), fixed-priced at 12.50 and 14.00, cost 6.00; every tenth sold
// on each of the six days before; 500 spread over the catalogue sold today
// at both prices and one at an overridden price.
void MakeCatalogue(const files::DataDirectory& data, int last, bool history) {
  CreateFreshDatabases(data);
  db::Database veldo = OpenTillDatabases(data, TillDatabaseOptions());
  db::Transaction transaction(veldo);
  veldo.Execute(
      "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
      "INSERT INTO Products (PRODUCTID, ProductName, price1, price2, cost, preset_item, VAT) "
      "SELECT i, 'PRODUCT ' || i, 125000, 140000, 60000, -1, 0 FROM n",
      {basic::Variant(std::int32_t{last})});
  if (history) {
    std::string days;
    for (int day = 2; day <= 7; ++day) {
      days += std::string(days.empty() ? "" : ", ") + "day" + std::to_string(day) + "_sales = 375000, day" +
              std::to_string(day) + "_sales_p2 = 140000";
    }
    veldo.Execute("UPDATE Products SET " + days + " WHERE PRODUCTID % 10 = 3");
  }
  veldo.Execute(
      "UPDATE Products SET sales_today = 375000, qty_sold_P1 = 3, sales_today_p2 = 140000, qty_sold_P2 = 1,"
      " price_or = 100000, price_or_qty = 1 WHERE PRODUCTID % ?1 = 0",
      {basic::Variant(std::int32_t{last / kSold})});
  veldo.Execute("UPDATE media SET rounding_plu = 12000, disctot_plu = 350000, disc_vat = 350000 WHERE rowid = 1");
  transaction.Commit();
}

// A till on the made catalogue, at the Reports menu.
struct TillAtReports {
  explicit TillAtReports(const files::DataDirectory& data) : bench(data), menu(bench.app, bench.till) {
    bench.clock.Set(basic::DateTime(2026, 3, 5, 22, 30, 0));
    LogOnClerkOne(bench.till);
    menu.Load();
  }
  bool Report() {
    menu.XPLU.Click.Raise();
    return bench.dialogs.Messages().empty() && !bench.printers.documents().empty();
  }
  BenchTill bench;
  Reports menu;
};

// --- The plain program ---

sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) std::abort();
  return statement;
}

// "###.00" / "###0.00" of an amount in ten-thousandths, halves away from 0.
std::string Money(long long raw, bool zero_before_point = false) {
  const long long cents = (std::llabs(raw) + 50) / 100;
  char text[32];
  const char* sign = raw < 0 && cents != 0 ? "-" : "";
  if (cents >= 100 || zero_before_point) {
    std::snprintf(text, sizeof text, "%s%lld.%02lld", sign, cents / 100, cents % 100);
  } else {
    std::snprintf(text, sizeof text, "%s.%02lld", sign, cents);
  }
  return text;
}

// A number as Print writes it: a sign place, no 0 before the point, a blank after.
std::string Printed(double value, int digits) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*g", digits, std::fabs(value));
  std::string shown = text;
  if (shown.rfind("0.", 0) == 0) shown.erase(0, 1);
  return (value < 0 ? "-" : " ") + shown + " ";
}

long long Cents(long long raw) { return (raw < 0 ? -1 : 1) * ((std::llabs(raw) + 50) / 100 * 100); }
long long RoundedRaw(double raw) { return std::llrint(raw); }
int Offset(long long raw) { return GetAmountOffset(basic::Currency::FromRaw(raw), PrinterMode::standard_80mm); }

class PlainXPluReport {
 public:
  PlainXPluReport(const std::filesystem::path& folder, print::TestPrinterBackend& printer) : printer_(printer) {
    sqlite3_open((folder / "veldo.mdb").c_str(), &db_);
    const std::string media = "ATTACH DATABASE '" + (folder / "media.mdb").string() + "' AS media";
    sqlite3_exec(db_,
                 ("PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; " +
                  TillPageCache("main") + " " + media + "; PRAGMA media.locking_mode=EXCLUSIVE;"
                  " PRAGMA media.journal_mode=WAL; PRAGMA media.synchronous=FULL; " + TillPageCache("media"))
                     .c_str(),
                 nullptr, nullptr, nullptr);
    rights_ = Prepare(db_, "SELECT xreport_access, zreport_access FROM clerk WHERE clerknum = 1");
    clerk_ = Prepare(db_, "SELECT clerk_name FROM clerk WHERE clerknum = 1");
    number_ = Prepare(db_, "SELECT x_plu_num FROM media WHERE rowid = 1");
    raise_ = Prepare(db_, "UPDATE media SET x_plu_num = ?1 WHERE rowid = 1");
    logo_ = Prepare(db_, "SELECT print_upper, logo1, logo2, logo3, logo4, logo5 FROM logo ORDER BY rowid LIMIT 1");
    totals_ = Prepare(db_,
                      "SELECT VAT, rounding_plu, disctot_plu, disc_vat, disc_nvat, posid FROM media WHERE rowid = 1");
    products_ = Prepare(db_,
                        "SELECT PRODUCTID, ProductName, preset_item, VAT, price1, price2, cost, sales_today,"
                        " sales_today_p2, price_or, qty_sold_P1, qty_sold_P2, price_or_qty FROM Products"
                        " INDEXED BY Products_sold_today WHERE COALESCE(sales_today, 0) <> 0 OR"
                        " COALESCE(sales_today_p2, 0) <> 0 OR COALESCE(price_or, 0) <> 0 OR"
                        " COALESCE(qty_sold_P1, 0) <> 0 OR COALESCE(qty_sold_P2, 0) <> 0 OR"
                        " COALESCE(price_or_qty, 0) <> 0 ORDER BY rowid");
  }
  ~PlainXPluReport() {
    for (sqlite3_stmt* statement : {rights_, clerk_, number_, raise_, logo_, totals_, products_}) {
      sqlite3_finalize(statement);
    }
    sqlite3_close(db_);
  }

  // The whole report: the clerk's right, the number taken and committed,
  // header, title and page.
  bool Run() {
    const int number = TakeNumber();
    if (number < 0) return false;
    StartDocument();
    Header();
    font_.size = 8;
    font_.bold = false;
    Line(0, std::string(10, ' '));
    Centred("X PLU REPORT");
    Centred("NUMBER..." + std::to_string(number));
    Page();
    return true;
  }

  // The page alone (products, totals, footer) in size 8.
  bool RunPage() {
    StartDocument();
    font_.size = 8;
    font_.bold = false;
    Page();
    return true;
  }

  // What the last run printed; kept here, where the till's printer keeps a
  // copy of what it was given.
  const print::Document& document() const { return document_; }

 private:
  // The number printed, raised in the file; -1 without the right.
  int TakeNumber() {
    const bool right = sqlite3_step(rights_) == SQLITE_ROW &&
                       (sqlite3_column_int(rights_, 0) != 0 || sqlite3_column_int(rights_, 1) != 0);
    sqlite3_reset(rights_);
    if (!right) return -1;
    sqlite3_step(number_);
    const int number = sqlite3_column_int(number_, 0);
    sqlite3_reset(number_);
    sqlite3_bind_int(raise_, 1, number + 1 == 10000 ? 1 : number + 1);
    const bool raised = sqlite3_step(raise_) == SQLITE_DONE;
    sqlite3_reset(raise_);
    return raised ? number : -1;
  }

  void StartDocument() {
    document_ = print::Document{};
    document_.device_name = printer_.DefaultPrinter();
    document_.page_size = printer_.PageSizeOf(document_.device_name);
    document_.pages.emplace_back();
    runs_ = &document_.pages.back().runs;
    y_ = 0;
  }

  void Page() {
    sqlite3_step(totals_);
    vat_ = sqlite3_column_int64(totals_, 0);
    Products();
    Totals();
    Footer();
    sqlite3_reset(totals_);
  }

  double Height() const { return font_.size * 23.0; }
  void Stay(double x, std::string text) { runs_->push_back(print::TextRun{x, y_, std::move(text), font_}); }
  void Line(double x, std::string text) {
    Stay(x, std::move(text));
    y_ += Height();
  }
  // x 0 after each line end, as the printer's position; a run's width is its
  // characters (here all ASCII) at the printer's metrics.
  double Width(const std::string& text) const { return printer_.TextWidth(font_, text); }
  void Centred(const std::string& text) { Line(static_cast<int>(std::nearbyint(4320 - Width(text))) / 2, text); }

  void Header() {
    sqlite3_step(logo_);
    Line(0, "");
    Line(0, "");
    font_.size = 12;
    for (int column = 1; column <= 5; ++column) {
      const unsigned char* text = sqlite3_column_text(logo_, column);
      const std::string line = text ? reinterpret_cast<const char*>(text) : "";
      if (!line.empty()) Line(static_cast<int>(std::nearbyint(4000 - Width(line))) / 2, line);
    }
    sqlite3_reset(logo_);
    Line(0, "");
    font_.size = 9;
    Line(0, std::string(30, ' ') + "5 Mar 2026");
    Line(0, "");
  }

  void Products() {
    while (sqlite3_step(products_) == SQLITE_ROW) {
      const long long p1 = sqlite3_column_int64(products_, 7), p2 = sqlite3_column_int64(products_, 8);
      const long long overridden = sqlite3_column_int64(products_, 9);
      const auto q1 = static_cast<float>(sqlite3_column_double(products_, 10));
      const auto q2 = static_cast<float>(sqlite3_column_double(products_, 11));
      const auto q_or = static_cast<float>(sqlite3_column_double(products_, 12));
      if (p1 == 0 && p2 == 0 && q1 == 0 && q2 == 0 && overridden == 0) continue;
      const bool fixed = sqlite3_column_int(products_, 2) != 0;
      const long long price1 = sqlite3_column_int64(products_, 4), price2 = sqlite3_column_int64(products_, 5);
      const long long cost = sqlite3_column_int64(products_, 6);
      Line(0, std::string(68, '-'));
      Line(0, Printed(sqlite3_column_double(products_, 0), 15));
      Line(0, reinterpret_cast<const char*>(sqlite3_column_text(products_, 1)));
      Items(200, "P1", 600, q1, 1500);
      if (fixed) UnitPrice(price1);
      LineAmount(p1, p1);
      if (q2 != 0 && fixed) {
        Items(200, "P2", 600, q2, 1500);
        UnitPrice(price2);
        LineAmount(p2, p2);
      }
      if (overridden > 0) {
        Items(200, "O/R", 600, q_or, 1500);
        LineAmount(overridden, overridden);
      }
      Line(0, "");
      sales_ += p1 + p2 + overridden;
      if (sqlite3_column_int(products_, 3) == 0) non_vat_ += p1 + p2 + overridden;
      cost_ += RoundedRaw(static_cast<double>(cost) * q1) + RoundedRaw(static_cast<double>(cost) * q2) +
               RoundedRaw(static_cast<double>(cost) * q_or);
    }
    sqlite3_reset(products_);
  }

  void Items(double label_x, const char* label, double quantity_x, float quantity, double at_x) {
    Stay(label_x, label);
    Stay(quantity_x, Printed(quantity, 7));
    Stay(at_x, "@");
  }
  void UnitPrice(long long price) {
    Stay(1700 + Offset(Cents(price)), Money(price));
  }
  void LineAmount(long long shown, long long placed_by) {
    Line(2950 + Offset(placed_by), Money(shown));
  }

  void TotalLine(const char* caption, long long amount, bool zero_before_point = false) {
    Stay(0, caption);
    Line(2950 + Offset(amount), Money(amount, zero_before_point));
  }

  void Totals() {
    const long long rounding = sqlite3_column_int64(totals_, 1), discounts = sqlite3_column_int64(totals_, 2);
    const long long disc_vat = sqlite3_column_int64(totals_, 3), disc_nvat = sqlite3_column_int64(totals_, 4);
    Line(0, "");
    Line(0, std::string(68, '-'));
    TotalLine("TOTAL SALES", sales_);
    TotalLine("LESS ROUNDING", rounding);
    TotalLine("LESS DISCOUNTS", discounts);
    Line(100, Money(disc_vat, true) + "(V)   +   " + Money(disc_nvat, true) + "(N/V)");
    TotalLine("TOTAL", sales_ - rounding - discounts);
    Line(0, "");
    TotalLine("COST OF SALES", cost_);
    const double divisor = static_cast<double>(vat_) / 1e6 + 1;
    const long long net_discounts = RoundedRaw(static_cast<double>(disc_nvat) + static_cast<double>(disc_vat) / divisor);
    const long long net = RoundedRaw(static_cast<double>(sales_ - non_vat_) / divisor) + non_vat_ - net_discounts;
    TotalLine("TOTAL(less vat & discounts)", net, true);
    const long long net_cents = Cents(net);
    const long long profit = net_cents - cost_;
    Line(0, "");
    Line(0, std::string(68, '-'));
    Stay(0, "GP    ( sales - cost of sales )");
    Line(2950 + Offset(profit), Money(profit, true));
    char percent[32];
    std::snprintf(percent, sizeof percent, "%.2f", static_cast<double>(profit) / static_cast<double>(net_cents) * 100);
    Stay(0, "GP% (sales - cost/sales)       ");
    Stay(Width("GP% (sales - cost/sales)       "), percent);
    Line(Width("GP% (sales - cost/sales)       ") + Width(percent), "%");
    std::snprintf(percent, sizeof percent, "%.2f", static_cast<double>(profit) / static_cast<double>(cost_) * 100);
    Stay(0, "MU% (sales - cost/cost)        ");
    Stay(Width("MU% (sales - cost/cost)        "), percent);
    Stay(Width("MU% (sales - cost/cost)        ") + Width(percent), "%");
    Line(Width("MU% (sales - cost/cost)        ") + Width(percent) + Width("%"), " ");
    Line(0, std::string(68, '-'));
    sales_ = non_vat_ = cost_ = 0;
  }

  void Footer() {
    Line(0, "");
    char posid[8];
    std::snprintf(posid, sizeof posid, "%03d", sqlite3_column_int(totals_, 5));
    sqlite3_step(clerk_);
    const unsigned char* clerk = sqlite3_column_text(clerk_, 0);
    Line(0, "#" + std::string(posid) + "  " + (clerk ? reinterpret_cast<const char*>(clerk) : "") +
                "  2026/03/05  22:30:00");
    sqlite3_reset(clerk_);
  }

  print::TestPrinterBackend& printer_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt *rights_ = nullptr, *clerk_ = nullptr, *number_ = nullptr, *raise_ = nullptr, *logo_ = nullptr, *totals_ = nullptr,
               *products_ = nullptr;
  print::Document document_;
  std::deque<print::TextRun>* runs_ = nullptr;
  print::Font font_;
  double y_ = 0;
  long long vat_ = 0, sales_ = 0, non_vat_ = 0, cost_ = 0;
};

// The same runs in the same places, but for the report numbers.
bool SameDocuments(const print::Document& plain, const print::Document& till) {
  if (plain.pages.size() != till.pages.size()) return false;
  for (std::size_t page = 0; page < plain.pages.size(); ++page) {
    const std::deque<print::TextRun>& ours = till.pages[page].runs;
    const std::deque<print::TextRun>& theirs = plain.pages[page].runs;
    if (ours.size() != theirs.size()) return false;
    for (std::size_t run = 0; run < ours.size(); ++run) {
      const bool number = ours[run].text.rfind("NUMBER...", 0) == 0 && theirs[run].text.rfind("NUMBER...", 0) == 0;
      if (ours[run].y != theirs[run].y || ours[run].font != theirs[run].font ||
          (!number && (ours[run].x != theirs[run].x || ours[run].text != theirs[run].text))) {
        std::fprintf(stderr, "run %zu: till {%g, %g, \"%s\", %g} plain {%g, %g, \"%s\", %g}\n", run, ours[run].x,
                     ours[run].y, ours[run].text.c_str(), ours[run].font.size, theirs[run].x, theirs[run].y,
                     theirs[run].text.c_str(), theirs[run].font.size);
        return false;
      }
    }
  }
  return true;
}

// --- The benchmarks ---

struct Catalogue {
  Catalogue(int products, bool history) : data(folder.path() / "VELDO") {
    FixAllocatorThresholds();  // as the till does from its start
    std::filesystem::create_directories(data.root());
    MakeCatalogue(data, products, history);
  }
  BenchTempFolder folder;
  files::DataDirectory data;
};

void BM_XPluReport(benchmark::State& state) {
  Catalogue catalogue(static_cast<int>(state.range(0)), state.range(1) != 0);
  malloc_trim(0);
  auto till = std::make_unique<TillAtReports>(catalogue.data);
  ThreadCpuTime cpu;
  double peak = 0;
  for (auto _ : state) {
    ResetPeakResident();
    cpu.Start();
    if (!till->Report()) state.SkipWithError("the report was not printed");
    cpu.Stop();
    peak = std::max(peak, PeakResidentMegabytes());
    till->bench.printers.ForgetDocuments();
  }
  state.counters["cpu_ms"] = benchmark::Counter(cpu.Total() / 1000, benchmark::Counter::kAvgIterations);
  state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_XPluReport)
    ->ArgNames({"products", "history"})
    ->Args({BenchSize(1000000), 0})
    ->Args({BenchSize(1000000), 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchRounds(10));

// The till's report and the plain program over a copy of its files.
struct SideBySide {
  explicit SideBySide(int products)
      : catalogue(products, true),
        copied(CopyFiles(catalogue, plain_folder)),
        till(catalogue.data),
        plain(plain_folder.path(), till.bench.printers) {}

  // Before the till opens them; then all the making's memory handed back.
  static bool CopyFiles(const Catalogue& made, const BenchTempFolder& to) {
    for (const char* file : {"veldo.mdb", "media.mdb"}) {
      std::filesystem::copy_file(made.data.root() / file, to.path() / file);
    }
    malloc_trim(0);
    return true;
  }

  Catalogue catalogue;
  BenchTempFolder plain_folder;
  bool copied;
  TillAtReports till;
  PlainXPluReport plain;
};

// The two take turns, so both meet the same disk and neighbours; the ratio
// is of their processor times, round by round.
template <typename Till, typename Plain>
void TakeTurns(benchmark::State& state, print::TestPrinterBackend& printer, const PlainXPluReport& plain,
               Till&& till_round, Plain&& plain_round) {
  ThreadCpuTime till_cpu;
  ThreadCpuTime plain_cpu;
  for (auto _ : state) {
    plain_cpu.Start();
    if (!plain_round()) FailRepetition(state, "the plain program failed");
    plain_cpu.Stop();
    till_cpu.Start();
    if (!till_round()) FailRepetition(state, "the report was not printed");
    till_cpu.Stop();
    const std::vector<print::Document>& printed = printer.documents();
    if (printed.size() != 1 || !SameDocuments(plain.document(), printed.back())) {
      FailRepetition(state, "the plain program printed another report");
    }
    printer.ForgetDocuments();
  }
  state.counters["till_ms"] = benchmark::Counter(till_cpu.Total() / 1000, benchmark::Counter::kAvgIterations);
  state.counters["plain_ms"] = benchmark::Counter(plain_cpu.Total() / 1000, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = till_cpu.Total() / plain_cpu.Total();
}

// 100 rounds, three times, in each of the two catalogues.
void InTwoCatalogues(benchmark::internal::Benchmark* rounds) {
  rounds->ArgName("products")->Arg(BenchSize(100000))->Arg(BenchSize(1000000))->Unit(benchmark::kMillisecond)->Iterations(BenchRounds(100))->Repetitions(BenchRounds(3));
}

// The whole X PLU key: right, number committed, header, title, page.
void BM_XPluReportBesidePlainProgram(benchmark::State& state) {
  if (EarlierRepetitionFailed(state)) return;
  SideBySide both(static_cast<int>(state.range(0)));
  TakeTurns(state, both.till.bench.printers, both.plain, [&both] { return both.till.Report(); }, [&both] { return both.plain.Run(); });
}
BENCHMARK(BM_XPluReportBesidePlainProgram)->Apply(InTwoCatalogues);

// The report's own work: its page (products, totals, footer) printed
// beside the plain program's, without the number's commit and the header.
void BM_XPluPageBesidePlainProgram(benchmark::State& state) {
  if (EarlierRepetitionFailed(state)) return;
  SideBySide both(static_cast<int>(state.range(0)));
  Till& till = both.till.bench.till;
  const ReportWords words;
  const PluPage what{PluReport::X, words, basic::Currency::FromInt(15), 1};
  const auto page = [&till, &what] {
    ReportPage report(till);
    report.SetFont(8, false);
    PrintPluPage(report, till.media(), what, nullptr);
    return report.EndDoc().ok();
  };
  TakeTurns(state, both.till.bench.printers, both.plain, page, [&both] { return both.plain.RunPage(); });
}
BENCHMARK(BM_XPluPageBesidePlainProgram)->Apply(InTwoCatalogues);

}  // namespace
