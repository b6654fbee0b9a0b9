// Every key of the counter stands once or not at all across a kill and a
// refused write: for each kind of key the program is killed at each file
// call and after each commit the key makes, or meets an I/O error at each
// file call (before or after doing it), then starts again. What the start
// leaves must be what the key's rules say the key done once leaves
// (tests/every_key/key_effects.h), or what the rules say stood before the
// key; and besides the figures the model speaks of, every row of both
// databases and every file must be what an unbroken run of the key leaves,
// or what the program left before it. A kill never leaves a third state: a
// key counted twice, a line without its count, a transaction filed and
// still open.
//
// Each key's runs are a test case, or a few where its points are many
// (each case a share of every fault's points), so that no test entry runs
// long while the shop and the key's unbroken runs are made once a case.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/fresh_databases.h"
#include "platform/files/text_file.h"
#include "tests/app/counter_program.h"
#include "tests/app/file_call_faults.h"
#include "tests/app/killed_key.h"
#include "tests/common/temp_data_dir.h"
#include "tests/every_key/counter_keys.h"
#include "tests/every_key/key_effects.h"
#include "tests/every_key/shop_books.h"
#include "tests/tabs/closed_sale_books.h"
#include "tests/tabs/sale_products.h"

namespace {

using counter_test::Program;
using counter_test::Ring;
using counter_test::Start;
using counter_test::Typed;
using every_key::Books;
using every_key::Key;
using every_key::kKeys;
using every_key::Literal;
using every_key::BuildShop;
using every_key::Copy;
using every_key::FindBooks;
using every_key::Found;
using every_key::ModelName;


// The model's line patterns, each made once: most are a line as it stands
// (every_key::Literal), compared as text; the rest are regular expressions,
// compiled once rather than at each line of each point.
class LinePatterns {
 public:
  bool Matches(const std::string& line, const std::string& pattern) {
    auto [made, fresh] = made_.try_emplace(pattern);
    if (fresh) made->second = Make(pattern);
    if (const std::string* text = std::get_if<std::string>(&made->second)) return line == *text;
    return std::regex_match(line, std::get<std::regex>(made->second));
  }

 private:
  // The text `pattern` matches when it holds no special character but
  // escaped ones; else the pattern compiled.
  static std::variant<std::string, std::regex> Make(const std::string& pattern) {
    static constexpr std::string_view kSpecial = "\\^$.|?*+()[]{}";
    std::string text;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
      const bool escaped = pattern[at] == '\\' && at + 1 < pattern.size() &&
                           kSpecial.find(pattern[at + 1]) != std::string_view::npos;
      if (escaped) {
        text += pattern[++at];
      } else if (kSpecial.find(pattern[at]) != std::string_view::npos) {
        return std::regex(pattern);
      } else {
        text += pattern[at];
      }
    }
    return text;
  }

  std::map<std::string, std::variant<std::string, std::regex>> made_;
};

// Where the found books part from the model's (`shop`: the books as the
// shop was built; `model`: the changes and lines the rules give); empty
// when they agree.
std::string ApartFromModel(const Found& found, const Found& shop, const Books& model, LinePatterns& patterns) {
  std::ostringstream apart;
  const auto figures_apart = [&apart](const char* what, const std::map<std::string, double>& found_figures,
                                      const std::map<std::string, double>& shop_figures,
                                      const std::map<std::string, double>& changes) {
    for (const auto& [figure, value] : found_figures) {
      const auto change = changes.find(figure);
      const auto before = shop_figures.find(figure);
      const double wanted =
          (before == shop_figures.end() ? 0 : before->second) + (change == changes.end() ? 0 : change->second);
      if (std::fabs(value - wanted) > 0.00005) apart << what << " " << figure << " " << value << ", wanted " << wanted << "\n";
    }
  };
  figures_apart("media", found.media, shop.media, model.media);
  figures_apart("product", found.products, shop.products, model.products);
  figures_apart("account", found.accounts, shop.accounts, model.accounts);
  figures_apart("clerk", found.clerk, shop.clerk, model.clerk);
  const auto lines_apart = [&apart, &patterns](const std::string& name, const std::vector<std::string>& lines,
                                               const std::vector<std::string>& wanted) {
    for (std::size_t n = 0; n < std::max(lines.size(), wanted.size()); ++n) {
      const bool matches = n < lines.size() && n < wanted.size() && patterns.Matches(lines[n], wanted[n]);
      if (matches) continue;
      apart << name << " line " << n + 1 << ": " << (n < lines.size() ? lines[n] : "(none)") << ", wanted "
            << (n < wanted.size() ? wanted[n] : "(none)") << "; it holds:\n";
      for (const std::string& line : lines) apart << "  " << line << "\n";
      return;
    }
  };
  if (found.sale_new.has_value() != model.sale_new.has_value()) {
    apart << "SALE.NEW " << (found.sale_new ? "there" : "gone") << ", wanted " << (model.sale_new ? "there" : "gone")
          << "\n";
  } else if (found.sale_new) {
    lines_apart("SALE.NEW", *found.sale_new, *model.sale_new);
  }
  for (const auto& [name, lines] : found.files) {
    const auto modelled = model.files.find(name);
    if (modelled == model.files.end()) {
      apart << name << " there, wanted none\n";
    } else {
      lines_apart(name, lines, modelled->second);
    }
  }
  for (const auto& [name, lines] : model.files) {
    if (!found.files.contains(name)) apart << name << " none, wanted one\n";
  }
  return apart.str();
}

// `rows` with each "pending_work <row> id=<number>" cut to
// "pending_work <row> id=" (a plain scan: a regular expression over every
// row costs more than the rest of the comparison).
std::string WithoutWaitingPartIds(const std::string& rows) {
  static constexpr std::string_view kTable = "pending_work ";
  static constexpr std::string_view kId = " id=";
  const auto digits_from = [&rows](std::size_t at) {
    while (at < rows.size() && std::isdigit(static_cast<unsigned char>(rows[at]))) ++at;
    return at;
  };
  std::string out;
  std::size_t copied = 0;
  for (std::size_t at = rows.find(kTable); at != std::string::npos; at = rows.find(kTable, at + 1)) {
    const std::size_t row_start = at + kTable.size();
    const std::size_t row_end = digits_from(row_start);
    if (row_end == row_start || rows.compare(row_end, kId.size(), kId) != 0) continue;
    const std::size_t id_start = row_end + kId.size();
    const std::size_t id_end = digits_from(id_start);
    if (id_end == id_start) continue;
    out.append(rows, copied, id_start - copied);
    copied = id_end;
    at = id_end - 1;
  }
  out.append(rows, copied, std::string::npos);
  return out;
}

// Every row of both databases and every file but the logs and the
// printer's note of its last receipt (a kill may cost a printout). A waiting
// part's row number says only how often it was recorded and removed, not
// what it owes: it is left out.
std::string EveryRowAndFile(Program& program, const std::filesystem::path& root) {
  std::vector<std::string> left_out = {"log/", "DBCLOSED.DAT", "reports/curr_rcpt.txt"};
  for (const auto& entry : std::filesystem::directory_iterator(root)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("SALE.NEW.") && entry.is_regular_file() && entry.file_size() == 0) left_out.push_back(name);
  }
  return WithoutWaitingPartIds(sale_test::DatabasesText(program.till.veldo(), {})) +
         sale_test::FilesText(root, left_out);
}

// What a start leaves: the model's figures, and every row and file.
struct AfterStart {
  Found books;
  std::string everything;
};
AfterStart StartAndRead(const common_test::TempDataDir& dir) {
  std::unique_ptr<Program> program = Start(dir.data());
  return {FindBooks(*program, dir.data().root()), EveryRowAndFile(*program, dir.data().root())};
}

// The lines of `found` that `wanted` lacks, and the reverse, so a failure
// shows what differs rather than both whole books.
std::string LinesApart(const std::string& found, const std::string& wanted) {
  const auto lines = [](const std::string& text) {
    std::multiset<std::string> set;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) set.insert(line);
    return set;
  };
  if (found == wanted) return "";
  const std::multiset<std::string> a = lines(found), b = lines(wanted);
  std::string apart;
  for (const std::string& line : a) if (!b.contains(line)) apart += "+ " + line + "\n";
  for (const std::string& line : b) if (!a.contains(line)) apart += "- " + line + "\n";
  return apart;
}

// ---------------------------------------------------------------------------
// The runs.

enum class Fault { kKilledAtFileCall, kKilledAfterCommit, kKilledAfterCommitThenTheWayCleared, kFailedAtFileCall,
                   kFailedAfterDoingFileCall };

// The faults a test case runs: a key with a folder in the way is compared
// with the folder still there after a kill, and once it is gone after a
// kill past a commit or a refused call; the books each is compared with
// differ, so the two are cases of their own. Other keys run every fault in
// one case.
struct Faults {
  const char* name;
  bool way_cleared;  // the folder in the way gone before the books are compared
  std::vector<Fault> faults;
};
const Faults kEveryFault = {"killed_or_failed_at_each_point", false,
                            {Fault::kKilledAtFileCall, Fault::kKilledAfterCommit, Fault::kFailedAtFileCall,
                             Fault::kFailedAfterDoingFileCall}};
const Faults kKilledTheFolderLeft = {"killed_the_folder_left", false,
                                     {Fault::kKilledAtFileCall, Fault::kKilledAfterCommit}};
const Faults kTheWayClearedAfter = {"killed_after_commits_or_failed_then_way_cleared", true,
                                    {Fault::kKilledAfterCommitThenTheWayCleared, Fault::kFailedAtFileCall,
                                     Fault::kFailedAfterDoingFileCall}};

// The points of a case's faults in shares, a test case each: a key that
// files a transaction (it writes files besides SALE.NEW) makes many more
// calls, and each of its points costs a start or two more; one that writes
// an account's files (tab/) more again, and what comes before it is the
// longest; with the way cleared a point costs two starts.
int SharesOf(const Key& key, const Faults& faults) {
  Books before;
  key.stood(before);
  Books after = before;
  key.done(after);
  if (key.folder_at) return faults.way_cleared ? 6 : 3;
  if (after.files == before.files) return 1;
  for (const auto& [name, lines] : after.files) {
    const auto stood = before.files.find(name);
    if (name.starts_with("tab/") && (stood == before.files.end() || stood->second != lines)) return 5;
  }
  return 3;
}

struct Run {
  const Key* key;
  const Faults* faults;
  int share;   // the points share + 1, share + 1 + shares, ... of each fault
  int shares;
};

std::vector<Run> Runs();

class EveryKeyAcrossAKill : public ::testing::TestWithParam<Run> {
 protected:
  // A fault here ends the program, never the machine: what a flush would
  // keep, the kernel keeps for the next start anyway, and the flushes are
  // still each a point to fault.
  static void SetUpTestSuite() { app_test::LeaveFlushesToTheKernel(); }

  const Key& key() const { return *GetParam().key; }
  bool way_cleared() const {
    return key().compared_once_the_way_clears || (key().folder_at && GetParam().faults->way_cleared);
  }

  void SetUp() override {
    // A case an entry (tests/CMakeLists.txt): two in one would run past
    // the entry's time.
    if (const char* shards = std::getenv("GTEST_TOTAL_SHARDS")) {
      ASSERT_EQ(std::stoul(shards), Runs().size()) << "test_every_key's entries are not a test case each";
    }
    BuildShop(shop_, key().folder_at);
    {
      common_test::TempDataDir dir;
      Copy(shop_, dir);
      std::unique_ptr<Program> program = Start(dir.data());
      shop_books_ = FindBooks(*program, dir.data().root());
    }
    // The files as the shop holds them, then what the rules add.
    for (const auto& [name, lines] : shop_books_.files) {
      for (const std::string& line : lines) model_stood_.files[name].push_back(Literal(line));
    }
    key().stood(model_stood_);
    model_done_ = model_stood_;
    key().done(model_done_);
    for (Books* model : {&model_stood_, &model_done_}) {
      // A start sets an account's open sale aside.
      if (model->sale_new && !model->sale_new->empty() && model->sale_new->front().find("OPENED") != std::string::npos) {
        model->files["sale.new.aside"] = *model->sale_new;
        model->sale_new.reset();
      }
      // A folder in the way holds no file's lines.
      if (key().folder_at && !way_cleared()) model->files.erase(ModelName(key().folder_at));
    }
    not_done_ = Read([](Program&) {});
    done_once_ = Read(key().press);
    EXPECT_EQ(ApartFromModel(not_done_.books, shop_books_, model_stood_, patterns_), "")
        << key().name << ": the books before the key are not what the rules give";
    ASSERT_EQ(ApartFromModel(done_once_.books, shop_books_, model_done_, patterns_), "")
        << key().name << ": the books after the key done once are not what the rules give";
  }

  // The books after a start (or once the way clears), when the program did
  // what came before the key and then `then`, and ended.
  AfterStart Read(const std::function<void(Program&)>& then) {
    common_test::TempDataDir dir;
    Copy(shop_, dir);
    {
      std::unique_ptr<Program> program = Start(dir.data());
      key().before(*program);
      then(*program);
    }
    return ReadAfter(dir);
  }
  AfterStart ReadAfter(const common_test::TempDataDir& dir) {
    if (!way_cleared()) return StartAndRead(dir);
    // A start may leave a done part still listed as waiting: what counts
    // is the books once the folder in the way is gone.
    (void)StartAndRead(dir);
    std::filesystem::remove_all(dir.data().root() / key().folder_at);
    return StartAndRead(dir);
  }

  // Done once or not at all, by the rules' books and by every row and file;
  // once a commit is through and the way cleared, done once.
  void ExpectOnceOrNotAtAll(const AfterStart& found, Fault fault, const std::string& where) {
    const std::string apart_done = ApartFromModel(found.books, shop_books_, model_done_, patterns_);
    const std::string apart_stood = ApartFromModel(found.books, shop_books_, model_stood_, patterns_);
    std::string third;
    if (apart_done.empty()) {
      third = LinesApart(found.everything, done_once_.everything);
    } else if (apart_stood.empty() && fault != Fault::kKilledAfterCommitThenTheWayCleared) {
      third = LinesApart(found.everything, not_done_.everything);
    } else {
      third = "neither done once nor not at all; against done once:\n" + apart_done + "against not at all:\n" +
              apart_stood;
    }
    if (third.empty()) return;
    if (key().fault_left) {
      third_state_ = where;
    } else {
      ADD_FAILURE() << key().name << " " << where << ": " << third;
    }
  }

  // A child does what comes before the key and is killed at point `at` of
  // the key (a file call, or after a commit); false when the key ran
  // through it.
  bool KilledInTheKey(const common_test::TempDataDir& dir, int at, bool at_commit) {
    Copy(shop_, dir);
    std::unique_ptr<Program> program;
    return app_test::KilledInKey(
        at, at_commit,
        [&]() -> Till& {
          program = Start(dir.data());
          key().before(*program);
          return program->till;
        },
        [&] { key().press(*program); });
  }
  // A child does what comes before the key, meets an I/O error at the
  // `at`th file call of the key and ends there; false when the key made
  // fewer calls.
  bool FailedInTheKey(const common_test::TempDataDir& dir, int at, app_test::FileCallFault fault) {
    Copy(shop_, dir);
    const pid_t child = fork();
    if (child == 0) {
      std::unique_ptr<Program> program = Start(dir.data());
      key().before(*program);
      app_test::ArmFileCallFault(at, fault);
      key().press(*program);
      _exit(app_test::DisarmFileCallFault() >= at ? 3 : 4);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << key().name << " ended by signal at file call " << at;
    return WIFEXITED(status) && WEXITSTATUS(status) == 3;
  }
  // True when the key still reached point `at`.
  bool Broken(const common_test::TempDataDir& dir, Fault fault, int at) {
    switch (fault) {
      case Fault::kKilledAtFileCall: return KilledInTheKey(dir, at, false);
      case Fault::kKilledAfterCommit:
      case Fault::kKilledAfterCommitThenTheWayCleared: return KilledInTheKey(dir, at, true);
      case Fault::kFailedAtFileCall: return FailedInTheKey(dir, at, app_test::FileCallFault::kFail);
      case Fault::kFailedAfterDoingFileCall: return FailedInTheKey(dir, at, app_test::FileCallFault::kFailAfterDoing);
    }
    return false;
  }

  LinePatterns patterns_;
  Books model_stood_;
  Books model_done_;
  Found shop_books_;
  common_test::TempDataDir shop_;
  AfterStart not_done_;
  AfterStart done_once_;
  std::string third_state_;  // where a key with a fault left met it
};

const char* FaultName(Fault fault) {
  switch (fault) {
    case Fault::kKilledAtFileCall: return "killed at file call";
    case Fault::kKilledAfterCommit: return "killed after commit";
    case Fault::kKilledAfterCommitThenTheWayCleared: return "killed after commit, the way then cleared,";
    case Fault::kFailedAtFileCall: return "failed at file call";
    case Fault::kFailedAfterDoingFileCall: return "failed after doing file call";
  }
  return "";
}

TEST_P(EveryKeyAcrossAKill, StandsOnceOrNotAtAll) {
  std::string third_states;
  for (const Fault fault : GetParam().faults->faults) {
    int at = GetParam().share + 1;
    for (;; at += GetParam().shares) {
      common_test::TempDataDir dir;
      if (!Broken(dir, fault, at)) break;
      ExpectOnceOrNotAtAll(ReadAfter(dir), fault, std::string(FaultName(fault)) + " " + std::to_string(at));
      if (HasFailure()) return;
      if (third_state_.empty()) continue;
      third_states += key().name + std::string(" ") + third_state_ + ": " + key().fault_left + "\n";
      third_state_.clear();
      break;
    }
    if (fault == Fault::kKilledAtFileCall && GetParam().share == 0) {
      EXPECT_GT(at, 1) << key().name << " was killed somewhere";
    }
  }
  if (!third_states.empty()) GTEST_SKIP() << third_states;
}

std::vector<Run> Runs() {
  std::vector<Run> runs;
  for (const Key& key : kKeys) {
    for (const Faults* faults : key.folder_at ? std::vector<const Faults*>{&kKilledTheFolderLeft, &kTheWayClearedAfter}
                                              : std::vector<const Faults*>{&kEveryFault}) {
      const int shares = SharesOf(key, *faults);
      for (int share = 0; share < shares; ++share) runs.push_back({&key, faults, share, shares});
    }
  }
  return runs;
}

std::string RunName(const ::testing::TestParamInfo<Run>& info) {
  std::string name;
  for (const char c : std::string(info.param.key->name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  name += std::string("__") + info.param.faults->name;
  if (info.param.shares > 1) name += "_" + std::to_string(info.param.share + 1) + "_of_" + std::to_string(info.param.shares);
  return name;
}

INSTANTIATE_TEST_SUITE_P(EachKey, EveryKeyAcrossAKill, ::testing::ValuesIn(Runs()), RunName);

}  // namespace
