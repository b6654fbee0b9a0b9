// The close of an account's bill (TAB PRINT): the bill's bookings, the
// account's billed mark and the record of its copies in one commit of
// media.mdb through its write-ahead log, then the copies (with the account,
// as the receipt copy, as SALE.OLD) each replaced whole and durable, SALE.NEW
// removed and its folder flushed, the records removed. Run on a disk-backed
// folder (ORVEX_BENCH_DIR, else the system's temporary folder). The counter
// "flushes" is the disk flushes (fsync, fdatasync) of one bill. Beside it,
// the minimum program: the same reads and writes in plain SQL and system
// calls on copies of the same files, as durable (CONFIG.INI, SALE.NEW and
// the account's file read, the bill's lines made from the account's file; one commit of
// the takings, the clerk's row, the account's row and the records of the
// bill's copies, each holding the state of the file it replaces; three
// files written to a temporary name, flushed and renamed, SALE.NEW removed,
// and the three folders flushed, SALE.OLD's and SALE.NEW's once; then the
// records removed in a commit of their own, as the till must: a record left
// for a later commit would have a crash before it write the bill's copies
// again over the files the keys since wrote), every statement checked.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string_view>
#include <optional>
#include <string>

#include "app/form1.h"
#include "app/till.h"
#include "bench/bench_size.h"
#include "bench/bench_flushes.h"
#include "bench/bench_temp_folder.h"
#include "bench/bench_close_turns.h"
#include "bench/bench_plain_files.h"
#include "bench/bench_plain_sql.h"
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
    if (!OpenFreshBenchTill(data_, bench_)) FailRepetition(state, "CONFIG.INI not written");
    AddNumberedProducts(till().veldo(), 2);
    till().media().Execute("UPDATE Tabs SET active = -1, Tab_Total = 2500000, cust_name = 'ANNA' WHERE ID = 5");
    till().media().Execute("UPDATE Flags SET TABS = -1");
    std::filesystem::create_directories(folder_.path() / "TAB");
    if (!files::WriteFileAtomically(data_.Resolve("TAB\\TAB5.NEW"), SavedVisit())) {
      FailRepetition(state, "TAB5.NEW not written");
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
  if (EarlierRepetitionFailed(state)) return;
  TillBills bills(state);
  TimeCloses(state, bills);
}

// The printed lines of an account's file: each line's description and
// amount, as the bill prints the visits.
std::string BillDocument(const std::string& visits) {
  std::string document;
  char line[160];
  for (std::size_t at = 0; at < visits.size();) {
    const std::size_t end = visits.find('\n', at);
    const std::string_view record(visits.data() + at, (end == std::string::npos ? visits.size() : end) - at);
    at = end == std::string::npos ? visits.size() : end + 1;
    // "code","description",quantity,amount,...
    const std::size_t open = record.find("\",\"");
    const std::size_t close = open == std::string_view::npos ? open : record.find('"', open + 3);
    if (close == std::string_view::npos) continue;
    const std::string description(record.substr(open + 3, close - open - 3));
    const std::size_t amount_at = record.find(',', record.find(',', close + 2) + 1);
    const double amount = amount_at == std::string_view::npos ? 0 : std::atof(record.data() + amount_at + 1);
    const int length = std::snprintf(line, sizeof line, "%-32s%10.2f\n", description.c_str(), amount);
    if (length > 0) document.append(line, static_cast<std::size_t>(std::min<int>(length, sizeof line - 1)));
  }
  return document;
}

// What a record of a file's replacement keeps of the file it replaces: its
// fingerprint, or "-" when there is none.
std::string StateOf(const std::string& path) {
  const std::optional<std::string> bytes = plain::ReadAll(path);
  return bytes ? std::to_string(std::hash<std::string>{}(*bytes)) : "-";
}

// The minimum program's bill: plain system calls and SQL, none of the
// till's own helpers, every statement checked.
class PlainBills {
 public:
  PlainBills() : data_(folder_.path()), root_(folder_.path().string()) {
    CreateFreshDatabases(data_);
    {
      BenchTill bench(data_);
      bench.till.media().Execute("UPDATE Tabs SET active = -1, Tab_Total = 2500000, cust_name = 'ANNA' WHERE ID = 5");
    }
    for (const char* made : {"RECEIPT", "TAB"}) std::filesystem::create_directories(folder_.path() / made);
    ready_ = AppendMissingConfigBlocks(data_) && plain::Replace(root_ + "/TAB", "TAB5.NEW", SavedVisit()) &&
             sqlite3_open((root_ + "/media.mdb").c_str(), &db_) == SQLITE_OK &&
             plain::Exec(db_, "PRAGMA synchronous=FULL; PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL") &&
             sqlite3_prepare_v2(db_, "INSERT INTO pending_work (kind, path, offset, content, before) VALUES (?1, ?2, 0, ?3, ?4)",
                                -1, &record_, nullptr) == SQLITE_OK;
    // A first bill, untimed, as the till's run has committed before its
    // bills: the run's first commit also makes the write-ahead log.
    ready_ = ready_ && OpenNextSale() && Close();
  }
  ~PlainBills() {
    sqlite3_finalize(record_);
    sqlite3_close(db_);
  }

  bool ready() const { return ready_; }

  bool OpenNextSale() {
    ++receipt_;
    return plain::Replace(root_, "SALE.NEW",
                          "\"-1\",\"TAB 5 OPENED...(ANNA)\",0,0,1,0,0\r\n"
                          "\"0\",\"Balance B/F...\",0,250,1,0,0\r\n");
  }

  bool Close() {
    const std::string sale_new = root_ + "/SALE.NEW";
    // The settings the bill reads: how it is laid out and who it is for.
    const std::optional<std::string> config = plain::ReadAll(root_ + "/CONFIG.INI");
    if (!config) return false;
    consolidated_ = plain::IniValue(*config, "CONSOLIDATE_BILL") == "YES";
    tables_ = plain::IniValue(*config, "TABLE_FUNCTION") == "YES";
    const std::optional<std::string> sale = plain::ReadAll(sale_new);
    // The account's file, whose visits the bill prints.
    const std::optional<std::string> visits = plain::ReadAll(root_ + "/TAB/TAB5.NEW");
    if (!sale || !visits) return false;
    printed_ = BillDocument(*visits);
    const std::string receipt = std::to_string(receipt_);
    const std::string bill = *sale +
                             "\"0\",\"NEW BALANCE\",0,250,1,0,0\r\n"
                             "\"-1\",\"Sign_____________________________\",0,0,1,0,0\r\n"
                             "\"0\",\"VAT INCL\",0,0,1,0,0\r\n\"0\",\"ITEMS\",0,0,1,0,0\r\n"
                             "\"-1\",\"                                   " + receipt + "\",0,0,1,0,0\r\n"
                             "\"-1\",\"#001  ANNA  2026/03/05  14:32:05\",0,0,1,0,0\r\n";
    const std::string copies[] = {"TAB/TAB5.BIL", "RECEIPT/" + receipt + ".txt", "SALE.OLD"};
    // The bookings, the billed mark and the record of the bill's copies in
    // one commit.
    bool booked = plain::Exec(db_, "BEGIN") &&
                  plain::ExecChanging(db_,
                                      "UPDATE media SET account = COALESCE(account, 0) + 0,"
                                      " vat_total = COALESCE(vat_total, 0) + 0 WHERE rowid = 1",
                                      1) &&
                  plain::ExecChanging(db_, "UPDATE clerk SET clerk_total = COALESCE(clerk_total, 0) + 0 WHERE clerknum = 1", 1) &&
                  plain::ExecChanging(db_, "UPDATE Tabs SET Tab_Total = 2500000, bill_prnt = -1 WHERE ID = 5", 1) &&
                  plain::Exec(db_, "DELETE FROM booked_rows");
    for (const std::string& copy : copies) {
      booked = booked && Record("REPLACE_FILE", copy, bill, StateOf(root_ + "/" + copy));
    }
    booked = booked && Record("DELETE_FILE", "SALE.NEW", *sale, "") && plain::Exec(db_, "COMMIT");
    if (!booked) return false;
    return plain::Replace(root_ + "/TAB", "TAB5.BIL", bill) &&
           plain::Replace(root_ + "/RECEIPT", receipt + ".txt", bill) &&
           plain::ReplaceLeavingFolder(root_ + "/SALE.OLD", bill) && ::unlink(sale_new.c_str()) == 0 &&
           plain::SyncFolder(root_) && plain::ExecChanging(db_, "DELETE FROM pending_work", 4);
  }

 private:
  bool Record(const char* kind, const std::string& path, const std::string& content, const std::string& before) {
    return sqlite3_bind_text(record_, 1, kind, -1, SQLITE_STATIC) == SQLITE_OK &&
           sqlite3_bind_text(record_, 2, path.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
           sqlite3_bind_text(record_, 3, content.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
           sqlite3_bind_text(record_, 4, before.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
           plain::StepToEnd(db_, record_, 1);
  }

  BenchTempFolder folder_;
  files::DataDirectory data_;
  std::string root_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* record_ = nullptr;
  bool ready_ = false;
  int receipt_ = 41;
  std::string printed_;  // the last bill's printed lines
  bool consolidated_ = false;
  bool tables_ = false;
};

void BM_MinimumProgramBill(benchmark::State& state) {
  if (EarlierRepetitionFailed(state)) return;
  PlainBills bills;
  if (!bills.ready()) FailRepetition(state, "the plain program's files were not made");
  TimeCloses(state, bills);
}

// The two taking turns, so both meet the same disk and the same neighbours.
void BM_BillBesideMinimumProgram(benchmark::State& state) {
  if (EarlierRepetitionFailed(state)) return;
  TillBills till(state);
  PlainBills plain;
  if (!plain.ready()) FailRepetition(state, "the plain program's files were not made");
  LetTheSettingsSettle();
  TimeClosesInTurns(state, till, plain);
}

BENCHMARK(BM_BillBesideMinimumProgram)->Unit(benchmark::kMicrosecond)->Iterations(BenchRounds(30))->Repetitions(BenchRounds(5))->ReportAggregatesOnly(true);
BENCHMARK(BM_MinimumProgramBill)->Unit(benchmark::kMicrosecond)->Repetitions(BenchRounds(5))->ReportAggregatesOnly(true);
BENCHMARK(BM_TabBillClose)->Unit(benchmark::kMicrosecond)->Repetitions(BenchRounds(5))->ReportAggregatesOnly(true);

}  // namespace
