/*
 * Checks that VatRateCache's Rate matches a fresh ReadMediaVatRate of the media file after each
 * change in a table. The changes run in order against one folder, one cache and a till handle they
 * share: the till's own writes, another connection's writes, a rollback, a reopen, a switch to the
 * write-ahead log, a NULL rate and a removed row. A second test checks that a rate read inside a
 * transaction that is later rolled back is not kept.
 */
#include "common/vat_rate_cache.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "common/database_files.h"
#include "platform/basic/variant.h"
#include "tests/common/database_test_support.h"
#include "tests/common/fresh_database_copies.h"

namespace {

using basic::Currency;
using database_test::DataFolder;

Currency Units(std::int64_t units) { return Currency::FromInt(units); }

void SetRate(db::Database& database, Currency rate) {
  database.Execute("UPDATE media SET VAT = ?", {basic::Variant(rate)});
}

// The cache is asked after each way the rate can change; each answer must be
// what a fresh read of the file gives.
TEST(VatRateCache, EveryWayTheRateChangesIsSeenAtTheNextItem) {
  DataFolder folder;
  common_test::CopyOfFreshDatabases(folder.data());
  std::optional<db::Database> till = OpenTillDatabases(folder.data());
  VatRateCache cache;
  db::OpenOptions options;
  // Each call opens its own connection with the shared options and closes it when the lambda
  // returns. Setting options.journal at the WAL step therefore changes every later write by
  // another program.
  const auto by_another_connection = [&](Currency rate) {
    db::Database other = db::Database::Open(MediaDatabasePath(folder.data()), options);
    SetRate(other, rate);
  };
  const struct {
    const char* change;
    std::function<void()> apply;
    Currency expected;
  } steps[] = {
      {"written by the till", [&] { SetRate(*till, Units(15)); }, Units(15)},
      {"nothing changed", [] {}, Units(15)},
      {"written by another program", [&] { by_another_connection(Currency::FromRaw(141234)); },
       Currency::FromRaw(141234)},
      {"written then rolled back",
       [&] {
         // The transaction is never committed, so leaving the lambda undoes the 99. The expected
         // rate stays at raw 141234 from the step before.
         db::Transaction undone(*till);
         SetRate(*till, Units(99));
       },
       Currency::FromRaw(141234)},
      {"written while the till had the files closed, then opened again",
       [&] {
         // The till is closed first, so the other connection writes while no till connection is
         // open.
         till.reset();
         by_another_connection(Units(16));
         till = OpenTillDatabases(folder.data());
       },
       Units(16)},
      {"written by another program keeping a write-ahead log",
       [&] {
         till.reset();
         // The same options then reopen the till, so both sides keep the write-ahead log for the
         // remaining steps.
         options.journal = db::JournalMode::Wal;
         by_another_connection(Units(17));
         till = OpenTillDatabases(folder.data(), options);
       },
       Units(17)},
      {"written through that log again", [&] { by_another_connection(Units(18)); }, Units(18)},
      {"emptied", [&] { till->Execute("UPDATE media SET VAT = NULL"); }, Currency()},
      {"record removed", [&] { till->Execute("DELETE FROM media"); }, Currency()},
  };
  for (const auto& step : steps) {
    step.apply();
    EXPECT_EQ(cache.Rate(*till), step.expected) << step.change;
    EXPECT_EQ(cache.Rate(*till), ReadMediaVatRate(*till)) << step.change;
  }
}

// A rate read inside the till's own open transaction is the one the
// transaction sees; after its rollback the cache must not keep it.
TEST(VatRateCache, ARateReadInsideARolledBackTransactionIsNotKept) {
  DataFolder folder;
  common_test::CopyOfFreshDatabases(folder.data());
  db::Database till = OpenTillDatabases(folder.data());
  SetRate(till, Units(15));
  VatRateCache cache;
  {
    db::Transaction undone(till);
    SetRate(till, Units(20));
    // Inside the open transaction the cache sees the uncommitted 20. After the block ends, the
    // rolled-back file holds 15 again.
    EXPECT_EQ(cache.Rate(till), Units(20));
  }
  EXPECT_EQ(cache.Rate(till), Units(15));
}

}  // namespace
