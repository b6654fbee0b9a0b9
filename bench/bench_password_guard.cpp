// The supervisor password check: an entry that is nobody's password is
// compared with the hashed authorisation password of all 100 clerk rows
// before it is refused. It runs while the clerk waits at the counter.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_temp_folder.h"
#include "app/clerk_passwords.h"
#include "common/database_files.h"
#include "common/fresh_databases.h"
#include "common/password_hash.h"
#include "platform/db/database.h"

namespace {

// Every one of the 100 clerks with an authorisation password of his own.
void GiveEveryClerkAPassword(db::Database& media) {
  db::Transaction work(media);
  for (db::Recordset clerks = media.OpenRecordset("clerk"); !clerks.Eof(); clerks.MoveNext()) {
    clerks.Edit();
    clerks.SetField("pass_auth", basic::Variant(HashPassword(std::to_string(5000 + clerks.AbsolutePosition()))));
    clerks.Update();
  }
  work.Commit();
}

void BM_RefuseAfterAllHundredRows(benchmark::State& state) {
  BenchTempFolder folder;
  CreateFreshDatabases(folder.data());
  db::Database media = db::Database::Open(MediaDatabasePath(folder.data()));
  GiveEveryClerkAPassword(media);
  for (auto _ : state) {
    if (CheckAuthorizationPassword(media, "4321")) state.SkipWithError("a wrong password was accepted");
  }
}
BENCHMARK(BM_RefuseAfterAllHundredRows)->Unit(benchmark::kMillisecond);

}  // namespace
