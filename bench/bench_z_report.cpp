// The Z financial report with the day's close after a day of 5,000 sales on
// a catalogue of 100,000 products: the report printed and filed, the day's
// totals rolled into the Z2 period in one transaction, the day summary and
// the weekday backup of both databases and the TAB folder, all durable on
// the disk. The day is set up as the sales leave it: the takings, counts
// and VAT in media row 1, every main and sub group with sales, the clerks'
// takings and tips, 5,000 sales counted in the products' totals and the
// tab files of 100 accounts. Each round is the Z of the same weekday a week
// after the one before it, on a till that has taken a Z before: the day's
// activity log is there from its start, the report file of the day is new,
// and the weekday's copy of a week ago is replaced. Beside it, the
// reference: the file work the Z report cannot do without, measured on the
// same day: the roll (one commit a database file), the report's lines in a
// new file with its flush and its folder's, and a new copy of each
// database file, its write-ahead log written back into it first, and of
// the TAB folder, each file flushed, then the copy's folders. Run on a
// disk-backed folder (ORVEX_BENCH_DIR, else the system's temporary folder).
// The counter "flushes" is the disk flushes (fsync, fdatasync) of one
// report, or of the file work beside it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/clerk_passwords.h"
#include "app/clerk_rights.h"
#include "app/till.h"
#include "app/till_activity_log.h"
#include "bench/bench_flushes.h"
#include "bench/bench_size.h"
#include "bench/bench_temp_folder.h"
#include "bench/bench_till.h"
#include "common/fresh_databases.h"
#include "platform/basic/currency.h"
#include "platform/basic/date.h"
#include "common/database_files.h"
#include "platform/db/database.h"
#include "platform/files/posix_file.h"
#include "platform/files/text_file.h"
#include "reports/backup_folders.h"
#include "reports/day_close.h"
#include "reports/report_menu.h"

namespace {

const int kProducts = static_cast<int>(BenchSize(100000));
const int kSales = static_cast<int>(BenchSize(5000));

void AddProducts(db::Database& veldo) {
  AddNumberedProducts(veldo, kProducts, [](db::Recordset& products, int n) {
    products.SetField("group_number", static_cast<std::int16_t>(1 + n % 20));
    products.SetField("groupb_num", static_cast<std::int16_t>(1 + n % 10));
  });
}

void WriteTabFiles(const std::filesystem::path& root) {
  std::filesystem::create_directories(root / "TAB");
  for (int account = 1; account <= 100; ++account) {
    std::string lines;
    for (int line = 0; line < 20; ++line) lines += "\"101\",\"PRODUCT 101\",1,12.5,3,0,0\r\n";
    std::ofstream(root / "TAB" / ("TAB" + std::to_string(account) + ".NEW"), std::ios::binary) << lines;
  }
}

// What 5,000 sales of about R 250 leave in the day's totals, booked as the
// sales book them: a commit a file, through its write-ahead log.
void BookTheDay(db::Database& databases) {
  const basic::Currency sale = basic::Currency::FromInt(250);
  db::Transaction media(databases, db::TransactionSpan::kOneFile);
  databases.Execute("UPDATE media SET Cash = ?1, credit_card = ?2, EFT = ?2, other_media = ?2, voidcount = 120,"
                    " voidtotal = ?3, refundcount = 30, refundtotal = ?3, POcount = 12, POtotal = ?4,"
                    " NoSaleCount = 40, vat_total = ?4, discount_total = ?4, tip = ?4 WHERE rowid = 1",
                    {sale * kSales, sale * 500, -sale * 10, sale * 20});
  databases.Execute("UPDATE clerk SET clerk_total = ?1, tip = ?2", {sale * 50, basic::Currency::FromInt(20)});
  media.Commit();
  db::Transaction veldo(databases, db::TransactionSpan::kOneFile);
  databases.Execute("UPDATE \"Group\" SET GroupTotal = ?1", {sale * (kSales / 100)});
  databases.Execute("UPDATE Group_B SET GroupTotal = ?1", {sale * (kSales / 200)});
  databases.Execute("UPDATE Products SET qty_sold_P1 = 1 WHERE rowid <= ?1", {basic::Variant(std::int32_t{kSales})});
  veldo.Commit();
}

// The till of the day, its clerk logged on with every right.
struct ZDay {
  ZDay() {
    std::filesystem::create_directories(data.root());
    CreateFreshDatabases(data);
    WriteTabFiles(data.root());
    bench = std::make_unique<BenchTill>(data);
    bench->clock.Set(basic::DateTime(2026, 3, 5, 22, 30, 0));
    Till& till = bench->till;
    AddProducts(till.veldo());
    db::Recordset clerks = OpenClerkTable(till.media());
    FindClerkRow(clerks, 1);
    CopyClerkRights(clerks, till.state);
    till.state.clerk_logged_on = true;
    till.state.clerk_number = 1;
  }
  BenchTempFolder folder;
  const files::DataDirectory data{folder.path() / "VELDO"};  // the backup goes beside it
  std::unique_ptr<BenchTill> bench;
};

// The next week's day as the till starts it, booked as its sales book it.
void StartTheNextWeek(BenchTill& bench) {
  Till& till = bench.till;
  bench.clock.Set(basic::Date{bench.clock.Now().serial + 7});
  (void)AppendActivityLog(till, "POWER UP");
  BookTheDay(till.media());
  // The drawer was counted at an earlier report of this visit.
  till.state.cash_declared = true;
}

// The day closed, with no message shown.
bool ZTaken(Reports& menu, BenchTill& bench) {
  menu.ZFIN.Click.Raise();
  db::Recordset media = bench.till.media().OpenRecordset("media");
  return media.Field("Cash").ToCurrency() == basic::Currency() && bench.dialogs.Messages().empty();
}

void BM_ZReportWithTheDayClose(benchmark::State& state) {
  ZDay day;
  BenchTill& bench = *day.bench;
  Reports menu(bench.app, bench.till);
  menu.Load();
  // The Z of a week before: the backup folders, the weekday's copy and the
  // files' marks there.
  StartTheNextWeek(bench);
  if (!ZTaken(menu, bench)) state.SkipWithError("the first day was not closed");
  long report_flushes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    StartTheNextWeek(bench);
    const long before = flushes;
    state.ResumeTiming();
    const bool closed = ZTaken(menu, bench);
    state.PauseTiming();
    report_flushes += flushes - before;
    if (!closed) state.SkipWithError("the day was not closed");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["flushes"] = benchmark::Counter(static_cast<double>(report_flushes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ZReportWithTheDayClose)->Unit(benchmark::kMillisecond)->Repetitions(BenchRounds(3))->ReportAggregatesOnly(true);

// The plain copy of the day: each database file, whole once its log is
// written back, and each file of the TAB folder, every one flushed, then
// the TAB folder, the copy's folder and the folder it is made in.
bool CopyTheDay(const ZDay& day, const std::filesystem::path& copy) {
  std::filesystem::create_directories(copy / "TAB");
  for (const std::filesystem::directory_entry& tab : std::filesystem::directory_iterator(day.data.Resolve("TAB"))) {
    if (files::CopyFileDurably(tab.path(), copy / "TAB" / tab.path().filename())) return false;
  }
  return !files::SyncFolder(copy / "TAB") && !files::CopyFileDurably(VeldoDatabasePath(day.data), copy / "veldo.mdb") &&
         !files::CopyFileDurably(MediaDatabasePath(day.data), copy / "media.mdb") && !files::SyncFolder(copy) &&
         !files::SyncFolder(copy.parent_path());
}

// The reference: the roll, the report's 60 lines in a new file with its
// flush and its folder's, and the plain copy of the day.
void BM_ZReportFileWork(benchmark::State& state) {
  ZDay day;
  Till& till = day.bench->till;
  const std::filesystem::path copies = day.folder.path() / "copies";
  std::filesystem::create_directories(copies);
  const std::vector<std::string> lines(60, "Cash                               1250000.00");
  long work_flushes = 0;
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BookTheDay(till.media());
    const std::filesystem::path copy = copies / std::to_string(++round);
    const long before = flushes;
    state.ResumeTiming();
    RollDay(till.media(), DayClose{});
    till.media().Checkpoint();
    if (!files::AppendLines(copies / ("zfin" + std::to_string(round) + ".txt"), lines) || !CopyTheDay(day, copy)) {
      state.SkipWithError("the file work failed");
    }
    state.PauseTiming();
    work_flushes += flushes - before;
    // The copy of a week before goes, untimed, as the Z removes it.
    if (!RemoveBackupFolder(copy)) state.SkipWithError("the copy was not removed");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["flushes"] = benchmark::Counter(static_cast<double>(work_flushes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ZReportFileWork)->Unit(benchmark::kMillisecond)->Repetitions(BenchRounds(3))->ReportAggregatesOnly(true);

}  // namespace
