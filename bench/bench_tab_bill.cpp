// The close of an account's bill (TAB PRINT): the bill's bookings, the
// account's billed mark and the record of its copies in one commit of
// media.mdb through its write-ahead log, then the copies (with the account,
// as the receipt copy, as SALE.OLD) each replaced whole and durable, SALE.NEW
// removed and its folder flushed, the records removed. Run on a disk-backed
// folder (ORVEX_BENCH_DIR, else the system's temporary folder). The counter
// "flushes" is the disk flushes (fsync, fdatasync) of one bill. Beside it,
// the minimum program: the same writes in plain SQL and system calls on
// copies of the same files, as durable (one commit, three files written to a temporary name,
// flushed and renamed, SALE.NEW removed, and the three folders flushed,
// SALE.OLD's and SALE.NEW's once).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/form1.h"
#include "app/till.h"
#include "bench/bench_size.h"
#include "bench/bench_flushes.h"
#include "bench/bench_temp_folder.h"
#include "bench/bench_close_turns.h"
#include "bench/bench_plain_files.h"
#include "bench/bench_till.h"
#include "common/config_file.h"
#include "common/fresh_databases.h"
#include "common/sale_record.h"
#include "platform/basic/date.h"
#include "platform/files/text_file.h"

namespace {

constexpr int kAccount = 5;

// A saved visit of 20 items.
std::string SavedVisit() {
  std::string lines = "\"-1\",\"TAB 5 OPENED...(ANNA)\",0,0,1,0,0\r\n";
  for (int item = 0; item < 20; ++item) lines += "\"2\",\"PRODUCT 2\",1,12.5,1,0,0\r\n";
  lines += "\"0\",\"NEW BALANCE\",0,250,1,0,0\r\n\"-1\",\"                                   00041\",0,0,1,0,0\r\n";
  return lines;
}

// The till with account 5 owing 250.00 from its saved visit, reopened for
// each bill.
class TillBills {
 public:
  explicit TillBills(benchmark::State& state) : data_(folder_.path()) {
    if (!OpenFreshBenchTill(data_, bench_)) state.SkipWithError("CONFIG.INI not written");
    AddNumberedProducts(till().veldo(), 2);
    till().media().Execute("UPDATE Tabs SET active = -1, Tab_Total = 2500000, cust_name = 'ANNA' WHERE ID = 5");
    till().media().Execute("UPDATE Flags SET TABS = -1");
    std::filesystem::create_directories(folder_.path() / "TAB");
    if (!files::WriteFileAtomically(data_.Resolve("TAB\\TAB5.NEW"), SavedVisit())) {
      state.SkipWithError("TAB5.NEW not written");
    }
    form_.emplace(bench_->app, till());
    form_->Show();
    LogOnClerkOne(till());
  }

  // Outside the timing: another receipt given since the last bill (so each
  // bill's copies are new files), the idle tick's work, then the account
  // reopened.
  bool OpenNextSale() {
    till().media().Execute("UPDATE media SET receipt_number = receipt_number + 1 WHERE rowid = 1");
    till().WriteBackGrownLogs();
    form_->Command14_Click();
    form_->Command1_Click(kAccount - 1);
    return till().state.sale_active;
  }

  // The bill printed and closed; false when its sale stayed open.
  bool Close() {
    form_->Command11_Click();
    return !till().state.sale_active && !std::filesystem::exists(SaleNewPath(data_));
  }

 private:
  Till& till() { return bench_->till; }

  BenchTempFolder folder_;
  files::DataDirectory data_;
  std::optional<BenchTill> bench_;
  std::optional<Form1> form_;
};

void BM_TabBillClose(benchmark::State& state) {
  TillBills bills(state);
  TimeCloses(state, bills);
}

// The minimum program's bill: plain system calls and SQL, none of the
// till's own helpers.
class PlainBills {
 public:
  PlainBills() : data_(folder_.path()), root_(folder_.path().string()) {
    CreateFreshDatabases(data_);
    { BenchTill bench(data_); }
    for (const char* made : {"RECEIPT", "TAB"}) std::filesystem::create_directories(folder_.path() / made);
    sqlite3_open((root_ + "/media.mdb").c_str(), &db_);
    sqlite3_exec(db_, "PRAGMA synchronous=FULL; PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL", nullptr,
                 nullptr, nullptr);
  }
  ~PlainBills() { sqlite3_close(db_); }

  bool OpenNextSale() {
    ++receipt_;
    return plain::Replace(root_, "SALE.NEW",
                          "\"-1\",\"TAB 5 OPENED...(ANNA)\",0,0,1,0,0\r\n"
                          "\"0\",\"Balance B/F...\",0,250,1,0,0\r\n");
  }

  bool Close() {
    const std::string sale_new = root_ + "/SALE.NEW";
    const std::optional<std::string> sale = plain::ReadAll(sale_new);
    if (!sale) return false;
    const std::string receipt = std::to_string(receipt_);
    const std::string bill = SavedVisit() + *sale + "\"0\",\"NEW BALANCE\",0,250,1,0,0\r\n\"-1\",\"" + receipt + "\",0,0,1,0,0\r\n";
    sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_exec(db_,
                 "UPDATE media SET account = COALESCE(account, 0) + 2500000 WHERE rowid = 1;"
                 "UPDATE Tabs SET Tab_Total = 2500000, bill_prnt = -1 WHERE ID = 5",
                 nullptr, nullptr, nullptr);
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    if (sqlite3_changes(db_) != 1) return false;
    return plain::Replace(root_ + "/TAB", "TAB5.BIL", bill) &&
           plain::Replace(root_ + "/RECEIPT", receipt + ".txt", bill) &&
           plain::ReplaceLeavingFolder(root_ + "/SALE.OLD", bill) && ::unlink(sale_new.c_str()) == 0 &&
           plain::SyncFolder(root_);
  }

 private:
  BenchTempFolder folder_;
  files::DataDirectory data_;
  std::string root_;
  sqlite3* db_ = nullptr;
  int receipt_ = 41;
};

void BM_MinimumProgramBill(benchmark::State& state) {
  PlainBills bills;
  TimeCloses(state, bills);
}

// The two taking turns, so both meet the same disk and the same neighbours.
void BM_BillBesideMinimumProgram(benchmark::State& state) {
  TillBills till(state);
  PlainBills plain;
  TimeClosesInTurns(state, till, plain);
}

BENCHMARK(BM_BillBesideMinimumProgram)->Unit(benchmark::kMicrosecond)->Repetitions(BenchRounds(5))->ReportAggregatesOnly(true);
BENCHMARK(BM_MinimumProgramBill)->Unit(benchmark::kMicrosecond)->Repetitions(BenchRounds(5))->ReportAggregatesOnly(true);
BENCHMARK(BM_TabBillClose)->Unit(benchmark::kMicrosecond)->Repetitions(BenchRounds(5))->ReportAggregatesOnly(true);

}  // namespace
