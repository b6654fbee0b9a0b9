// The close of a 30-line cash sale on a catalogue of 100,000 products, with
// no receipt copies stored before and with 100,000 of them: the
// tender, the closing rows, the posting and the bookings in a commit of each
// database file, the receipt to the test printer, the receipt copy, the day
// journal and SALE.OLD, all durable on the disk (the rename as the close
// keeps it: see tender/sale_files.h). Run on a disk-backed folder
// (ORVEX_BENCH_DIR, else the system's temporary folder). The counter
// "flushes" is the disk flushes (fsync, fdatasync) of one close: on the
// slow flash disks of many tills the close's time follows it. Beside it,
// the minimum program: the same reads and writes in plain SQL and system
// calls on copies of the same files, each as durable as the close makes it
// (CONFIG.INI read for the settings, the day journal's lines added since
// the last close read for the receipt numbers it holds and the receipt
// copy's name looked at, the sale file read for the lines it posts, the
// closing rows flushed, the
// products, groups and sub groups of its lines posted with the close's
// record in one commit of veldo.mdb, the takings, the clerk's and the
// close's record in one of media.mdb, each through its write-ahead log, the
// receipt copy and the journal flushed, the last receipt number rewritten
// without a flush, SALE.NEW renamed over SALE.OLD), every statement checked.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string_view>
#include <optional>
#include <vector>
#include <string>

#include "bench/bench_size.h"
#include "bench/bench_flushes.h"
#include "bench/bench_close_turns.h"
#include "bench/bench_plain_files.h"
#include "bench/bench_plain_sql.h"
#include "bench/bench_temp_folder.h"
#include "bench/bench_till.h"
#include "app/form1.h"
#include "app/till.h"
#include "common/config_file.h"
#include "common/fresh_databases.h"
#include "common/sale_record.h"
#include "platform/basic/date.h"
#include "platform/db/database.h"
#include "platform/files/posix_file.h"
#include "platform/files/text_file.h"

namespace {

const int kProducts = static_cast<int>(BenchSize(100000));
constexpr int kLinesPerSale = 30;

void AddProducts(db::Database& veldo) {
  AddNumberedProducts(veldo, kProducts, [](db::Recordset& products, int n) {
    products.SetField("preset_item", true);
    products.SetField("VAT", true);
    products.SetField("main_stk_item", static_cast<double>(n));
    products.SetField("ratio2", std::int32_t{1});
    products.SetField("soh", 100.0f);
    products.SetField("group_number", static_cast<std::int16_t>(1 + n % 20));
    products.SetField("groupb_num", static_cast<std::int16_t>(1 + n % 10));
  });
}

// SALE.NEW of an open sale of 30 products spread over the catalogue.
std::string OpenSale(int& code) {
  std::string lines;
  for (int line = 1; line <= kLinesPerSale; ++line) {
    code = code * 7919 % kProducts + 1;
    if (code == 1) code = 2;  // product 1 is the open-price department
    lines += "\"" + std::to_string(code) + "\",\"PRODUCT " + std::to_string(code) + "\",1,12.5,3,0,0\r\n";
    lines += "\"0\",\"VAT\",0," + std::to_string(line) + ".5351,3,0,0\r\n";
    lines += "\"0\",\"ITEMS\",0," + std::to_string(line) + ",3,0,0\r\n";
  }
  return lines;
}

// The till, its catalogue and `stored_receipts` receipt copies of earlier
// days, ready for closes of 30-line sales.
class TillCloses {
 public:
  TillCloses(benchmark::State& state, std::int64_t stored_receipts) : data_(folder_.path()) {
    if (!OpenFreshBenchTill(data_, bench_)) FailRepetition(state, "CONFIG.INI not written");
    AddProducts(till().veldo());
    form_.emplace(bench_->app, till());
    // As the sale screen's load leaves it: no quantity keyed, no mode armed.
    form_->ResetSaleState(0);
    till().state.receipts_on = true;
    till().state.pos_number = 1;
    // The receipt copies of earlier days, as a till has them after months.
    const std::filesystem::path receipts = data_.Resolve("RECEIPT");
    std::filesystem::create_directories(receipts);
    for (std::int64_t n = 0; n < stored_receipts; ++n) {
      files::FileDescriptor(::open((receipts / (std::to_string(500000 + n) + ".txt")).c_str(),
                                   O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    }
    // The first close after a fresh catalogue does work of its own, once.
    if (!OpenNextSale() || !Close()) FailRepetition(state, "the first sale was not closed");
  }

  // Outside the timing: the idle tick's work, then the next sale rung up,
  // its reading held as the keys that ring a sale up leave it (the close
  // reads the sale again only when the file changed since).
  bool OpenNextSale() {
    till().WriteBackGrownLogs();  // as the idle tick between sales does
    form_->ResetSaleGrid();
    if (!files::WriteFileAtomically(SaleNewPath(data_), OpenSale(code_))) return false;
    form_->RecoverInterruptedSale();
    (void)form_->SaleSoFarNow();
    return true;
  }

  // The close itself; false when the sale stayed open.
  bool Close() {
    form_->TenderCash(basic::Currency::FromInt(1000));
    return !till().state.sale_active && !std::filesystem::exists(SaleNewPath(data_));
  }

 private:
  Till& till() { return bench_->till; }

  BenchTempFolder folder_;
  files::DataDirectory data_;
  std::optional<BenchTill> bench_;
  std::optional<Form1> form_;
  int code_ = 2;
};

void BM_CashCloseOf30Lines(benchmark::State& state) {
  if (EarlierRepetitionFailed(state)) return;
  TillCloses closes(state, state.range(0));
  TimeCloses(state, closes);
}

// The product codes of a sale file's item lines, read as the close reads
// them: each line's first field, but for the running lines ("0") and the
// information lines ("-1").
std::vector<int> ItemCodes(const std::string& sale) {
  std::vector<int> codes;
  for (std::size_t at = 0; at < sale.size();) {
    const std::size_t end = sale.find('\n', at);
    const std::string_view line(sale.data() + at, (end == std::string::npos ? sale.size() : end) - at);
    at = end == std::string::npos ? sale.size() : end + 1;
    if (line.size() < 3 || line[0] != '"') continue;
    const int code = std::atoi(line.data() + 1);
    if (code > 0) codes.push_back(code);
  }
  return codes;
}

// The minimum program's close: plain system calls and SQL, each checked.
struct PlainClose {
  explicit PlainClose(const std::filesystem::path& files_folder) : folder(files_folder) {
    const std::string attach = "ATTACH DATABASE '" + (folder / "media.mdb").string() + "' AS media";
    ready = sqlite3_open((folder / "veldo.mdb").c_str(), &db) == SQLITE_OK &&
            plain::Exec(db, "PRAGMA synchronous=FULL; PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL;"
                            " PRAGMA wal_autocheckpoint=0") &&
            plain::Exec(db, attach) &&
            plain::Exec(db, "PRAGMA media.synchronous=FULL; PRAGMA media.locking_mode=EXCLUSIVE;"
                            " PRAGMA media.journal_mode=WAL") &&
            Prepare("UPDATE Products SET qty_sold_P1 = COALESCE(qty_sold_P1, 0) + 1,"
                    " sales_today = COALESCE(sales_today, 0) + 125000, soh = soh - ratio2"
                    " WHERE PRODUCTID = ?1 AND main_stk_item = PRODUCTID",
                    product) &&
            Prepare("UPDATE \"Group\" SET GroupTotal = COALESCE(GroupTotal, 0) + 125000"
                    " WHERE groupid = (SELECT group_number FROM Products WHERE PRODUCTID = ?1)",
                    group) &&
            Prepare("UPDATE Group_B SET GroupTotal = COALESCE(GroupTotal, 0) + 125000"
                    " WHERE groupid = (SELECT groupb_num FROM Products WHERE PRODUCTID = ?1)",
                    group_b) &&
            Prepare("INSERT INTO posted_close (receipt_number, sale_hash, stock_place) VALUES (?1, ?2, 0)",
                    posted) &&
            Prepare("INSERT INTO media.booked_close (receipt_number, sale_hash) VALUES (?1, ?2)", booked);
  }
  ~PlainClose() {
    for (sqlite3_stmt* statement : {product, group, group_b, posted, booked}) sqlite3_finalize(statement);
    sqlite3_close(db);
  }

  bool Prepare(const char* sql, sqlite3_stmt*& statement) {
    return sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK;
  }

  // A close's record: its receipt number and the closed file's fingerprint.
  static bool Record(sqlite3* db, sqlite3_stmt* statement, int receipt, const std::string& hash) {
    return sqlite3_bind_int(statement, 1, receipt) == SQLITE_OK &&
           sqlite3_bind_text(statement, 2, hash.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
           plain::StepToEnd(db, statement, 1);
  }

  // Each database file's part in a commit of its own, with its record of the sale.
  bool Post(const std::vector<int>& codes, int receipt, const std::string& hash) {
    if (!plain::Exec(db, "BEGIN")) return false;
    for (const int code : codes) {
      if (!plain::StepChangingOne(db, product, code) || !plain::StepChangingOne(db, group, code) ||
          !plain::StepChangingOne(db, group_b, code)) {
        (void)plain::Exec(db, "ROLLBACK");
        return false;
      }
    }
    return plain::Exec(db, "DELETE FROM posted_close") && Record(db, posted, receipt, hash) &&
           plain::Exec(db, "COMMIT");
  }

  bool Book(int receipt, const std::string& hash) {
    return plain::Exec(db, "BEGIN") &&
           plain::ExecChanging(db,
                               "UPDATE media.media SET receipt_number = receipt_number + 1,"
                               " Cash = COALESCE(Cash, 0) + 3750000, vat_total = COALESCE(vat_total, 0) + 460000"
                               " WHERE rowid = 1",
                               1) &&
           plain::ExecChanging(db, "UPDATE media.clerk SET clerk_total = COALESCE(clerk_total, 0) + 3750000 WHERE clerknum = 1",
                               1) &&
           plain::Exec(db, "DELETE FROM media.booked_rows; DELETE FROM media.booked_close") &&
           Record(db, booked, receipt, hash) && plain::Exec(db, "COMMIT");
  }

  // Whether the receipt number is free, as the till's close asks before its
  // rows: no receipt-number line of the day journal holds it (the lines
  // added since the last look read), and no receipt copy stands at its name.
  bool ReceiptNumberFree(int receipt) {
    const std::string journal = folder.string() + "/JNL/5032026.TXT";
    const int fd = ::open(journal.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno != ENOENT) return false;
    if (fd >= 0) {
      struct stat status {};
      bool read = ::fstat(fd, &status) == 0;
      const auto size = static_cast<std::size_t>(status.st_size);
      if (read && size > journal_read) {
        std::string added(size - journal_read, '\0');
        read = ::pread(fd, added.data(), added.size(), static_cast<off_t>(journal_read)) ==
               static_cast<ssize_t>(added.size());
        const std::string blanks(35, ' ');
        for (std::size_t at = added.find(blanks); read && at != std::string::npos; at = added.find(blanks, at + 35)) {
          journal_receipts.push_back(std::atoi(added.c_str() + at + 35));
        }
        journal_read = size;
      }
      ::close(fd);
      if (!read) return false;
    }
    for (const int held : journal_receipts) {
      if (held == receipt) return false;
    }
    struct stat copy {};
    const std::string name = folder.string() + "/RECEIPT/" + std::to_string(receipt) + ".txt";
    return ::stat(name.c_str(), &copy) != 0 && errno == ENOENT;
  }

  bool Close(const std::string& closing_rows, int receipt) {
    if (!ReceiptNumberFree(receipt)) return false;
    const std::string sale_new = folder.string() + "/SALE.NEW";
    // The settings the close reads: the receipt's copies and its words.
    const std::optional<std::string> config = plain::ReadAll(folder.string() + "/CONFIG.INI");
    if (!config) return false;
    receipts = plain::IniValue(*config, "RECEIPT_COPIES").value_or("1");
    // The lines posted are the sale file's, read before the rows go on.
    const std::optional<std::string> open = plain::ReadAll(sale_new);
    if (!open || !plain::AppendDurably(sale_new, closing_rows)) return false;
    const std::optional<std::string> sale = plain::ReadAll(sale_new);
    if (!sale) return false;
    const std::string hash = std::to_string(std::hash<std::string>{}(*sale));
    return Post(ItemCodes(*open), receipt, hash) && Book(receipt, hash) &&
           plain::Replace(folder.string() + "/RECEIPT", std::to_string(receipt) + ".txt", *sale) &&
           plain::AppendDurably(folder.string() + "/JNL/5032026.TXT", *sale) &&
           plain::RewriteInPlace(folder.string() + "/reports/curr_rcpt.txt", std::to_string(receipt)) &&
           ::rename(sale_new.c_str(), (folder.string() + "/SALE.OLD").c_str()) == 0;
  }

  std::filesystem::path folder;
  std::string receipts;  // the setting read at the last close
  std::size_t journal_read = 0;        // the day journal's bytes looked at
  std::vector<int> journal_receipts;  // the receipt numbers found in them
  sqlite3* db = nullptr;
  bool ready = false;
  sqlite3_stmt* product = nullptr;
  sqlite3_stmt* group = nullptr;
  sqlite3_stmt* group_b = nullptr;
  sqlite3_stmt* posted = nullptr;
  sqlite3_stmt* booked = nullptr;
};

// The minimum program over copies of the same files, ready for closes.
class PlainCloses {
 public:
  PlainCloses() : data_(folder_.path()) {
    CreateFreshDatabases(data_);
    {
      BenchTill bench(data_);
      AddProducts(bench.till.veldo());
    }
    for (const char* made : {"RECEIPT", "JNL", "reports"}) std::filesystem::create_directories(folder_.path() / made);
    ready_ = AppendMissingConfigBlocks(data_);  // the settings as the till's
    plain_.emplace(folder_.path());
  }

  bool ready() const { return ready_ && plain_->ready; }

  // Outside the timing: the next sale's SALE.NEW, and every 50 sales the
  // logs written back, as the till does between sales.
  bool OpenNextSale() {
    const std::string sale = OpenSale(code_);
    if (receipt_ % 50 == 0 &&
        !plain::Exec(plain_->db, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA media.wal_checkpoint(TRUNCATE)")) {
      return false;
    }
    return plain::Replace(folder_.path().string(), "SALE.NEW", sale);
  }

  bool Close() {
    char number[8];
    std::snprintf(number, sizeof number, "%05d", receipt_ % 100000);
    const std::string rows = "\"0\",\"TOTAL\",0,375,3,0,0\r\n\"0\",\"CASH\",0,1000,3,0,0\r\n"
                             "\"0\",\"CHANGE\",0,625,3,0,0\r\n\"-1\",\"                                   " +
                             std::string(number) + "\",0,0,3,0,0\r\n";
    return plain_->Close(rows, receipt_++);
  }

 private:
  BenchTempFolder folder_;
  files::DataDirectory data_;
  std::optional<PlainClose> plain_;
  bool ready_ = false;
  int code_ = 2;
  int receipt_ = 1;
};

void BM_MinimumProgramClose(benchmark::State& state) {
  if (EarlierRepetitionFailed(state)) return;
  PlainCloses closes;
  if (!closes.ready()) FailRepetition(state, "the plain program's files were not opened");
  TimeCloses(state, closes);
}

// The two closes taking turns, so both meet the same disk and the same
// neighbours: the ratio of their processor times, close by close. Its time
// column holds both closes and the sales rung up between them; the counters
// are what it measures.
void BM_CloseBesideMinimumProgram(benchmark::State& state) {
  if (EarlierRepetitionFailed(state)) return;
  TillCloses till(state, 0);
  PlainCloses plain;
  if (!plain.ready()) FailRepetition(state, "the plain program's files were not opened");
  LetTheSettingsSettle();
  TimeClosesInTurns(state, till, plain);
}
BENCHMARK(BM_CloseBesideMinimumProgram)->Unit(benchmark::kMicrosecond)->Iterations(BenchRounds(30))->Repetitions(BenchRounds(5))->ReportAggregatesOnly(true);

BENCHMARK(BM_MinimumProgramClose)->Unit(benchmark::kMicrosecond)->Repetitions(BenchRounds(5))->ReportAggregatesOnly(true);

BENCHMARK(BM_CashCloseOf30Lines)->ArgName("stored_receipts")->Arg(BenchSize(0))->Arg(BenchSize(100000))->Unit(benchmark::kMicrosecond)->Repetitions(BenchRounds(5))->ReportAggregatesOnly(true);

}  // namespace
