// The supervisor password check: an entry that is nobody's password is
// compared with the hashed authorisation password of all 100 clerk rows
// before it is refused. It runs while the clerk waits at the counter.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/clerk_passwords.h"
#include "common/database_files.h"
#include "common/fresh_databases.h"
#include "common/password_hash.h"
#include "platform/db/database.h"

namespace {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvex-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  files::DataDirectory data() const { return files::DataDirectory(path_); }

 private:
  std::filesystem::path path_;
};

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
  TempFolder folder;
  CreateFreshDatabases(folder.data());
  db::Database media = db::Database::Open(MediaDatabasePath(folder.data()));
  GiveEveryClerkAPassword(media);
  for (auto _ : state) {
    if (CheckAuthorizationPassword(media, "4321")) state.SkipWithError("a wrong password was accepted");
  }
}
BENCHMARK(BM_RefuseAfterAllHundredRows)->Unit(benchmark::kMillisecond);

}  // namespace
