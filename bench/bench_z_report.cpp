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
// reference: a plain program (SQL and system calls, none of the till's own
// code, every statement checked) doing the work the Z report cannot do
// without on a copy of the same day: the day's figures read (groups,
// clerks, media row 1) and the report's lines made from them, the roll (one
// commit a database file, the Z number raised), the report's lines in a new
// file with its flush and its folder's, and a new copy of each database
// file, its write-ahead log written back into it first, and of the TAB
// folder, each file flushed, then the copy's folders; the copy takes the
// weekday's name in place of the copy of a week ago, which is removed. Run on a
// disk-backed folder (ORVEX_BENCH_DIR, else the system's temporary folder).
// The counter "flushes" is the disk flushes (fsync, fdatasync) of one
// report, or of the file work beside it.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/clerk_passwords.h"
#include "app/clerk_rights.h"
#include "app/till.h"
#include "app/till_activity_log.h"
#include "bench/bench_flushes.h"
#include "bench/bench_close_turns.h"
#include "bench/bench_plain_files.h"
#include "bench/bench_plain_sql.h"
#include "bench/bench_size.h"
#include "bench/bench_temp_folder.h"
#include "bench/bench_till.h"
#include "common/fresh_databases.h"
#include "platform/basic/currency.h"
#include "platform/basic/date.h"
#include "platform/db/database.h"
#include "reports/media_totals.h"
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
  if (EarlierRepetitionFailed(state)) return;
  ZDay day;
  BenchTill& bench = *day.bench;
  Reports menu(bench.app, bench.till);
  menu.Load();
  // The Z of a week before: the backup folders, the weekday's copy and the
  // files' marks there.
  StartTheNextWeek(bench);
  if (!ZTaken(menu, bench)) FailRepetition(state, "the first day was not closed");
  long report_flushes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    StartTheNextWeek(bench);
    const long before = flushes;
    TraceMark("-- the close begins --");
    state.ResumeTiming();
    const bool closed = ZTaken(menu, bench);
    state.PauseTiming();
    TraceMark("-- the close ends --");
    report_flushes += flushes - before;
    if (!closed) {
      FailRepetition(state, "the day was not closed");
      break;
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["flushes"] = benchmark::Counter(static_cast<double>(report_flushes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ZReportWithTheDayClose)->Unit(benchmark::kMillisecond)->Repetitions(BenchRounds(3))->ReportAggregatesOnly(true);

// The reference's own copy of the files, opened as the till opens them
// (each file on its write-ahead log, flushed at every commit, held
// exclusively), veldo.mdb with media.mdb attached, for plain SQL.
class PlainDay {
 public:
  PlainDay() : root_((folder_.path() / "VELDO").string()) {
    const files::DataDirectory data(root_);
    std::filesystem::create_directories(data.root());
    CreateFreshDatabases(data);
    WriteTabFiles(data.root());
    {
      BenchTill bench(data);
      AddProducts(bench.till.veldo());
    }
    sqlite3_open((root_ + "/veldo.mdb").c_str(), &db_);
    const std::string attach = "ATTACH DATABASE '" + root_ + "/media.mdb' AS media";
    ready_ = Run("PRAGMA synchronous=FULL; PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL;"
                 " PRAGMA wal_autocheckpoint=0") &&
             Run(attach) &&
             Run("PRAGMA media.synchronous=FULL; PRAGMA media.locking_mode=EXCLUSIVE; PRAGMA media.journal_mode=WAL") &&
             // The rows of the close counts, as the till's first Z leaves them.
             Run("INSERT INTO media.closed_days (closes) SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM media.closed_days);"
                 " INSERT INTO rolled_days (closes) SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM rolled_days)");
    std::tie(roll_into_period_, roll_cleared_) = MediaRollStatements();
  }
  ~PlainDay() { sqlite3_close(db_); }
  PlainDay(const PlainDay&) = delete;
  PlainDay& operator=(const PlainDay&) = delete;

  bool ready() const { return ready_; }
  const std::string& root() const { return root_; }
  std::filesystem::path copies() const { return folder_.path() / "copies"; }

  // Untimed: the day's totals as BookTheDay leaves them, a commit a file.
  bool BookTheDay() {
    const std::string sale = std::to_string(std::int64_t{250} * 10000);  // Currency's stored unit
    const auto times = [&sale](int n) { return "(" + sale + " * " + std::to_string(n) + ")"; };
    return plain::Exec(db_, "BEGIN; UPDATE media.media SET Cash = " + times(kSales) + ", credit_card = " + times(500) +
               ", EFT = " + times(500) + ", other_media = " + times(500) +
               ", voidcount = 120, voidtotal = -" + times(10) + ", refundcount = 30, refundtotal = -" + times(10) +
               ", POcount = 12, POtotal = " + times(20) + ", NoSaleCount = 40, vat_total = " + times(20) +
               ", discount_total = " + times(20) + ", tip = " + times(20) + " WHERE rowid = 1;"
               " UPDATE media.clerk SET clerk_total = " + times(50) + ", tip = 200000; COMMIT") &&
           Run("BEGIN; UPDATE \"Group\" SET GroupTotal = " + times(kSales / 100) + "; UPDATE Group_B SET GroupTotal = " +
               times(kSales / 200) + "; UPDATE Products SET qty_sold_P1 = 1 WHERE rowid <= " + std::to_string(kSales) +
               "; COMMIT");
  }

  // The day's roll: media.mdb's part in one commit (the Z number raised,
  // the totals into the period within their limits, the clerks', the
  // master's figures, the close counted), then veldo.mdb's (the groups, the
  // close recorded). Each statement checked: one row where one is meant.
  bool Roll() {
    return Run("BEGIN") &&
           plain::ExecChanging(db_, "UPDATE media.media SET z_number = COALESCE(z_number, 0) + 1 WHERE rowid = 1", 1) &&
           plain::ExecChanging(db_, roll_into_period_, 1) && plain::ExecChanging(db_, roll_cleared_, 1) &&
           Run("UPDATE media.clerk SET clerk_total_z2 = COALESCE(clerk_total_z2, 0) + COALESCE(clerk_total, 0),"
               " clerk_total = 0, tip_z2 = COALESCE(tip_z2, 0) + COALESCE(tip, 0), tip = 0") &&
           sqlite3_changes(db_) > 0 &&
           plain::ExecChanging(db_,
                               "UPDATE media.irc SET Cash = 1, credit_card = 1, other_media = 1, void_total = 1,"
                               " refund_total = 1, po_total = 1, reading_taken = 'True' WHERE rowid = 1",
                               1) &&
           plain::ExecChanging(db_,
                               "UPDATE media.closed_days SET closes = COALESCE(closes, 0) + 1,"
                               " close_mark_before = close_mark, close_mark = hex(randomblob(8))",
                               1) &&
           Run("COMMIT") && Run("BEGIN") &&
           Run("UPDATE \"Group\" SET Z2GroupTotal = COALESCE(Z2GroupTotal, 0) + COALESCE(GroupTotal, 0), GroupTotal = 0") &&
           sqlite3_changes(db_) > 0 &&
           Run("UPDATE Group_B SET Z2GroupTotal = COALESCE(Z2GroupTotal, 0) + COALESCE(GroupTotal, 0), GroupTotal = 0") &&
           sqlite3_changes(db_) > 0 &&
           plain::ExecChanging(db_, "UPDATE rolled_days SET closes = COALESCE(closes, 0) + 1, close_mark = hex(randomblob(8))",
                               1) &&
           Run("COMMIT");
  }

  // The report's lines from the day's figures, read as the Z reads them
  // before its roll: the groups with sales and their total, the clerks'
  // takings and tips, media row 1's totals; false when a read fails or
  // finds no media row.
  bool ReportLines(std::string& lines) {
    lines.clear();
    double groups = 0;
    bool totals = false;
    const bool read =
        Each("SELECT group_name, GroupTotal FROM \"Group\"",
             [&](sqlite3_stmt* row) {
               const double amount = Money(row, 1);
               if (amount == 0) return;
               groups += amount;
               Line(lines, Text(row, 0), amount);
             }) &&
        Each("SELECT clerk_name, clerk_total, tip FROM media.clerk",
             [&](sqlite3_stmt* row) {
               if (Money(row, 1) > 0) Line(lines, Text(row, 0), Money(row, 1));
               if (Money(row, 2) > 0) Line(lines, "TIP...", Money(row, 2));
             }) &&
        Each("SELECT z_number, Cash, credit_card, EFT, other_media, media_1, voidcount, voidtotal, refundcount,"
             " refundtotal, POcount, POtotal, NoSaleCount, cid, rounding, account, tab_payment, tip,"
             " discount_total, vat_total FROM media.media WHERE rowid = 1",
             [&](sqlite3_stmt* row) {
               totals = true;
               for (int column = 1; column < sqlite3_column_count(row); ++column) {
                 Line(lines, sqlite3_column_name(row, column), Money(row, column));
               }
             });
    Line(lines, "GROUP TOTAL", groups);
    return read && totals;
  }

  // Both logs written back into their files.
  bool WriteBackLogs() { return Run("PRAGMA main.wal_checkpoint(TRUNCATE); PRAGMA media.wal_checkpoint(TRUNCATE)"); }

 private:
  bool Run(const std::string& sql) { return plain::Exec(db_, sql); }

  // Each row of `sql`, handed to `row`; false when the statement fails.
  template <class Row>
  bool Each(const char* sql, Row row) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) return false;
    int stepped = SQLITE_ROW;
    while ((stepped = sqlite3_step(statement)) == SQLITE_ROW) row(statement);
    sqlite3_finalize(statement);
    return stepped == SQLITE_DONE;
  }
  static double Money(sqlite3_stmt* row, int column) { return static_cast<double>(sqlite3_column_int64(row, column)) / 10000; }
  static std::string Text(sqlite3_stmt* row, int column) {
    const unsigned char* text = sqlite3_column_text(row, column);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
  }
  static void Line(std::string& lines, const std::string& label, double amount) {
    char line[96];
    const int length = std::snprintf(line, sizeof line, "%-28.28s%14.2f\r\n", label.c_str(), amount);
    if (length > 0) lines.append(line, static_cast<std::size_t>(std::min<int>(length, sizeof line - 1)));
  }

  // Row 1's totals added into row 2 (past the limit: money 0, a count 1),
  // then row 1's cleared: the two statements.
  static std::pair<std::string, std::string> MediaRollStatements() {
    std::string into_period;
    std::string cleared;
    for (const RolledTotal& total : kRolledTotals) {
      const std::string field = total.field;
      const bool money = total.kind == TotalKind::kMoney;
      const std::string sum = "(COALESCE(" + field + ", 0) + (SELECT COALESCE(" + field + ", 0) FROM media.media WHERE rowid = 1))";
      const std::string over = money ? " > 9999999990000 THEN 0" : " > 9999 THEN 1";
      into_period += std::string(into_period.empty() ? "" : ", ") + field + " = CASE WHEN " + sum + over + " ELSE " + sum + " END";
      cleared += std::string(cleared.empty() ? "" : ", ") + field + " = 0";
    }
    return {"UPDATE media.media SET " + into_period + " WHERE rowid = 2",
            "UPDATE media.media SET " + cleared + " WHERE rowid = 1"};
  }

  BenchTempFolder folder_;
  std::string root_;
  sqlite3* db_ = nullptr;
  bool ready_ = false;
  std::string roll_into_period_;
  std::string roll_cleared_;
};

// The plain copy of the day, made under a new name in the backup folder:
// each database file, whole once its log is written back, and each file of
// the TAB folder, every one flushed, then the TAB folder and the copy's
// folder; the copy then takes the day's name in one exchange with the copy
// of a week ago, the backup folder is flushed, and the copy of a week ago
// (now under the new name) is removed.
bool CopyTheDay(const std::string& root, const std::string& backup) {
  const std::string fresh = backup + "/THURSDAY.new";
  const std::string day = backup + "/THURSDAY";
  return ::mkdir(fresh.c_str(), 0700) == 0 && ::mkdir((fresh + "/TAB").c_str(), 0700) == 0 &&
         plain::CopyFolderDurably(root + "/TAB", fresh + "/TAB") &&
         plain::CopyDurably(root + "/media.mdb", fresh + "/media.mdb") &&
         plain::CopyDurably(root + "/veldo.mdb", fresh + "/veldo.mdb") && plain::SyncFolder(fresh) &&
         ::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, day.c_str(), RENAME_EXCHANGE) == 0 &&
         plain::SyncFolder(backup) && plain::RemoveFolderTree(fresh);
}

// The reference, a plain program of SQL and system calls: the day's figures
// read and the report's lines made from them, the roll, the report's lines
// in a new file with its flush and its folder's, the logs written back and
// the plain copy of the day in place of the copy of a week ago.
void BM_ZReportFileWork(benchmark::State& state) {
  if (EarlierRepetitionFailed(state)) return;
  PlainDay day;
  if (!day.ready()) FailRepetition(state, "the plain program's files were not opened");
  const std::string backup = day.copies().string();
  const std::string reports = day.root() + "/reports";
  std::filesystem::create_directories(reports);
  std::filesystem::create_directories(backup + "/THURSDAY");  // the copy of a week ago
  long work_flushes = 0;
  int round = 0;
  std::string lines;
  for (auto _ : state) {
    state.PauseTiming();
    if (!day.BookTheDay()) {
      FailRepetition(state, "the day was not booked");
      break;
    }
    const std::string report = reports + "/zfin" + std::to_string(++round) + ".txt";
    const long before = flushes;
    TraceMark("-- the close begins --");
    state.ResumeTiming();
    const bool done = day.ReportLines(lines) && day.Roll() && plain::AppendDurably(report, lines) &&
                      plain::SyncFolder(reports) && day.WriteBackLogs() && CopyTheDay(day.root(), backup);
    state.PauseTiming();
    TraceMark("-- the close ends --");
    work_flushes += flushes - before;
    if (!done) {
      FailRepetition(state, "the file work failed");
      break;
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["flushes"] = benchmark::Counter(static_cast<double>(work_flushes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ZReportFileWork)->Unit(benchmark::kMillisecond)->Repetitions(BenchRounds(3))->ReportAggregatesOnly(true);

}  // namespace
