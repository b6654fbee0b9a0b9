// Record-set speed on a Products table of 100,000 rows: a look-up by product
// number and by name (the two finds of every sale line), and adding rows in
// one transaction (imports, transfers).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_size.h"
#include "common/fresh_databases.h"
#include "common/schema_upgrade.h"
#include "platform/db/database.h"

namespace {

const int kRows = static_cast<int>(BenchSize(100'000));

// Builds the Products layout: eight named fields plus sixty Currency counters, 68 in all, and
// three indexes over PRODUCTID, ProductName and group_number.
db::TableDef ProductsTable() {
  using db::JetType;
  using basic::Variant;
  db::TableDef table{"Products", {}, {}};
  table.fields = {
      {"PRODUCTID", JetType::Double, 0, Variant(0.0)},
      {"ProductName", JetType::Text, 30, Variant("")},
      {"group", JetType::Text, 20, Variant("")},
      {"price1", JetType::Currency, 0, Variant(basic::Currency())},
      {"price2", JetType::Currency, 0, Variant(basic::Currency())},
      {"VAT", JetType::YesNo, 0, Variant(false)},
      {"group_number", JetType::Integer, 0, Variant(std::int16_t{0})},
      {"soh", JetType::Single, 0, Variant(0.0f)},
  };
  // The rest of a product row: about sixty more fields, as the real table has.
  for (int i = 0; i < 60; ++i) table.fields.push_back({"counter" + std::to_string(i), JetType::Currency, 0, Variant(basic::Currency())});
  table.indexes = {{"idx_products_productid", "PRODUCTID", true, false},
                   {"idx_products_productname", "ProductName", false, true},
                   {"idx_products_group_number", "group_number", false, false}};
  return table;
}

std::string NameOf(int n) { return "PRODUCT " + std::to_string(n); }

// Each n gets its own number, so a find for NumberOf(n) can match only row n: n = 3 gives
// 6001000000021. n * 7 is int arithmetic, and stays below 700,000 for 100,000 rows.
double NumberOf(int n) { return 6001000000000.0 + n * 7; }  // barcode-like numbers

void AddRows(db::Database& database, int rows) {
  // All rows go in as one transaction, and they are only kept once Commit runs after the last
  // Update.
  db::Transaction transaction(database);
  auto products = database.OpenRecordset("Products");
  for (int n = 0; n < rows; ++n) {
    products.AddNew();
    products.SetField("PRODUCTID", NumberOf(n));
    products.SetField("ProductName", NameOf(n));
    // The raw price differs for each row (125000 + n).
    products.SetField("price1", basic::Currency::FromRaw(125000 + n));
    // Groups cycle from 1 to 100: n = 0 gives 1, n = 99 gives 100, and n = 100 gives 1 again.
    products.SetField("group_number", static_cast<std::int16_t>(1 + n % 100));
    products.Update();
  }
  transaction.Commit();
}

std::filesystem::path FreshFile(const char* name) {
  // mkdtemp fills in the XXXXXX of the string in place, making a new folder for each call. With no
  // folder there is nothing to measure, so the run aborts.
  std::string folder = (std::filesystem::temp_directory_path() / "orvex-bench-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) std::abort();
  return std::filesystem::path(folder) / name;
}

// One file of 100,000 products shared by the look-up benchmarks, opened the
// ordinary way or holding its lock (OpenOptions::exclusive_lock).
const std::filesystem::path& FullFile() {
  // The lambda runs once, on the first call, so both openings share one built file. The folder is
  // not removed afterwards.
  static const std::filesystem::path file = [] {
    auto path = FreshFile("veldo.mdb");
    auto created = db::Database::Create(path);
    created.CreateTable(ProductsTable());
    AddRows(created, kRows);
    return path;
  }();
  return file;
}

db::Database& FullDatabase() {
  // Opened on first use, this connection stays open until the program ends.
  static db::Database database = db::Database::Open(FullFile());
  return database;
}

db::Database& ExclusiveDatabase() {
  static db::Database database = [] {
    db::OpenOptions options;
    options.exclusive_lock = true;
    return db::Database::Open(FullFile(), options);
  }();
  return database;
}

void FindByNumber(benchmark::State& state, db::Database& database) {
  auto products = database.OpenRecordset("Products");
  int n = 0;
  for (auto _ : state) {
    // The row steps by 7919 modulo kRows, so successive finds jump across the table (0, 7919,
    // 15838, …). 7919 is prime and does not divide 100,000, so with 100,000 rows every row is
    // visited before any repeats.
    n = (n + 7919) % kRows;
    products.FindFirst("PRODUCTID", db::CompareOp::Like, NumberOf(n));
    // Reading the found row's field keeps the find from being optimized away.
    benchmark::DoNotOptimize(products.Field("price1"));
  }
  // Only the last find's result is checked.
  if (products.NoMatch()) state.SkipWithError("not found");
}

void FindByName(benchmark::State& state, db::Database& database) {
  auto products = database.OpenRecordset("Products");
  int n = 0;
  for (auto _ : state) {
    n = (n + 7919) % kRows;
    products.FindFirst("ProductName", db::CompareOp::Like, NameOf(n));
    benchmark::DoNotOptimize(products.Field("price1"));
  }
  if (products.NoMatch()) state.SkipWithError("not found");
}

void BM_FindFirstByProductNumber(benchmark::State& state) { FindByNumber(state, FullDatabase()); }
BENCHMARK(BM_FindFirstByProductNumber);
void BM_FindFirstByProductName(benchmark::State& state) { FindByName(state, FullDatabase()); }
BENCHMARK(BM_FindFirstByProductName);

void BM_OpenAndFindByProductNumber(benchmark::State& state) {
  int n = 0;
  for (auto _ : state) {
    n = (n + 7919) % kRows;
    // The recordset is reopened in each iteration, so the time includes opening it as well as the
    // find.
    auto products = FullDatabase().OpenRecordset("Products");
    products.FindFirst("PRODUCTID", db::CompareOp::Like, NumberOf(n));
    benchmark::DoNotOptimize(products.Field("ProductName"));
  }
}
BENCHMARK(BM_OpenAndFindByProductNumber);

// The start-up upgrade on files that are already up to date: what every
// start of the till pays.
void BM_UpgradeOfUpToDateFiles(benchmark::State& state) {
  // Only the fresh folder is used: the databases are created there by CreateFreshDatabases, and
  // the folder is removed at the end.
  const files::DataDirectory data(FreshFile("veldo.mdb").parent_path());
  CreateFreshDatabases(data);
  for (auto _ : state) {
    const auto report = UpgradeDatabases(data);
    // Files that are already up to date must come back with no change reported.
    if (report.Changed()) state.SkipWithError("the upgrade changed up-to-date files");
  }
  std::filesystem::remove_all(data.root());
}
BENCHMARK(BM_UpgradeOfUpToDateFiles)->Unit(benchmark::kMillisecond);

// The exclusive file lock must be the file's only connection: these run last.
void BM_FindFirstByProductNumber_ExclusiveLock(benchmark::State& state) { FindByNumber(state, ExclusiveDatabase()); }
void BM_FindFirstByProductName_ExclusiveLock(benchmark::State& state) { FindByName(state, ExclusiveDatabase()); }

void BM_AddNewUpdate100000InATransaction(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    // Each round gets a new folder and an empty table outside the timing, so the time is that of
    // the 100,000 inserts alone. The removal afterwards is also untimed.
    const auto file = FreshFile("veldo.mdb");
    auto database = db::Database::Create(file);
    database.CreateTable(ProductsTable());
    state.ResumeTiming();
    AddRows(database, kRows);
    state.PauseTiming();
    std::filesystem::remove_all(file.parent_path());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddNewUpdate100000InATransaction)->Unit(benchmark::kMillisecond)->Iterations(BenchRounds(3));
// These are registered after every other benchmark, so they run after all the ordinary connections
// are done.
BENCHMARK(BM_FindFirstByProductNumber_ExclusiveLock);
BENCHMARK(BM_FindFirstByProductName_ExclusiveLock);

}  // namespace
