// Generated days of one till's stock moves file (OUT\STOCK.TXT), checked
// against a model of what kept appends must do: each sale's lines go to the
// place the commit recorded, once, whatever lines came before them (two
// like lines are two lines); a crash's tear of them (followed by nothing or
// zeros) is written again; other bytes at that place, or a file that ends
// before it, are never cut or written over: the work is left and logged.
// Days mix like and unlike lines, kills after a commit and during a start,
// torn writes and zeros, another writer's lines (one torn after its CR),
// the file handed over or replaced, and media.mdb put back from copies.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/pending_work_completion.h"
#include "app/till.h"
#include "common/pending_work.h"
#include "platform/basic/clock.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFile = "OUT/STOCK.TXT";
constexpr const char* kLeftLine = "WORK LEFT UNDONE (APPEND OUT\\STOCK.TXT): WRITTEN SINCE IT WAS RECORDED";

// Lines alike, and lines that start as others do.
const std::vector<std::string> kLines = {"\"200\",1", "\"101\",1", "\"1011\",1", "\"10\",1"};

// A kept append as the model knows it: its place and its bytes there.
struct ModelAppend {
  std::size_t place = 0;
  std::string bytes;
};

// What kept appends must do, on the model's file (nothing: missing) and its
// kept work.
struct Model {
  std::optional<std::string> file;
  std::vector<ModelAppend> waiting;
  int left = 0;  // appends left and logged so far

  std::string Bytes() const { return file.value_or(""); }

  // A commit's record: at the end of the file, or after the appends still
  // waiting; a last line without its end is ended first.
  void Record(const std::vector<std::string>& lines) {
    ModelAppend append;
    if (!waiting.empty()) {
      append.place = waiting.back().place + waiting.back().bytes.size();
    } else {
      append.place = Bytes().size();
      if (!Bytes().empty() && Bytes().back() == '\r') append.bytes = "\n";
      if (!Bytes().empty() && Bytes().back() != '\r' && Bytes().back() != '\n') append.bytes = "\r\n";
    }
    for (const std::string& line : lines) append.bytes += line + "\r\n";
    waiting.push_back(append);
  }

  // What a start does with one kept append.
  void Do(const ModelAppend& append) {
    const std::string bytes = Bytes();
    if ((!file && append.place > 0) || bytes.size() < append.place) return Leave();
    const std::string there = bytes.substr(append.place);
    const std::string ours = LineEndBefore(bytes, append) + append.bytes;
    if (there.starts_with(ours)) return;  // there already
    if (there.empty() || IsTearOf(there, ours)) {
      file = bytes.substr(0, append.place) + ours;
      return;
    }
    Leave();
  }

  // Lines never glue onto a line before their place that lacks its end
  // (another writer's, torn after its CR or before it), unless they start
  // with that end already.
  static std::string LineEndBefore(const std::string& bytes, const ModelAppend& append) {
    if (append.place == 0 || append.bytes.starts_with("\n") || append.bytes.starts_with("\r\n")) return "";
    const char last = bytes[append.place - 1];
    return last == '\n' ? "" : last == '\r' ? "\n" : "\r\n";
  }

  // A part of `bytes` cut short, then nothing or zeros where blocks never
  // reached the disk.
  static bool IsTearOf(const std::string& there, const std::string& bytes) {
    for (std::size_t i = 0; i < there.size(); ++i) {
      if (there[i] != '\0' && (i >= bytes.size() || there[i] != bytes[i])) return false;
    }
    return true;
  }

  void Leave() { ++left; }
};

// One run of the program: the till alone, its databases open.
struct Run {
  explicit Run(const files::DataDirectory& data) : till(data, clock, TillServices{printers, spooler}) {
    clock.Set(basic::DateTime(2026, 3, 5, 14, 32, 5));
    till.OpenDatabases();
  }
  basic::TestClock clock;
  print::TestPrinterBackend printers{{"Receipt Printer"}};
  print::RecordingSpooler spooler;
  Till till;
};

struct Killed {};

class Day {
 public:
  // On a copy of the fresh databases in `fresh`.
  Day(unsigned seed, const common_test::TempDataDir& fresh)
      : trace_("seed " + std::to_string(seed) + ":"), random_(seed) {
    for (const char* database : {"media.mdb", "veldo.mdb"}) fs::copy_file(fresh.path(database), dir_.path(database));
  }

  // One step drawn at random; a description of it for the trace.
  void Step() { trace_ += " " + DrawnStep() + ";"; }

  // The day's last start, run through.
  void Finish() {
    trace_ += " start";
    Start(std::nullopt);
  }

 private:
  std::string DrawnStep() {
    switch (Draw(10)) {
      case 0:
      case 1:
      case 2:
        return Sale();
      case 3:
      case 4:
        return Start();
      case 5:
        return Tear();
      case 6:
        return OtherWriter();
      case 7:
        return Draw(2) == 0 ? Replace() : HandOver();
      case 8:
        return TakeCopy();
      default:
        return PutBack();
    }
  }

  // The program as it runs now: one run until media.mdb is copied or put
  // back, which the till must be off for.
  ::Till& Till() {
    if (!run_) run_.emplace(dir_.data());
    return run_->till;
  }

  int Draw(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  std::optional<std::string> Read() const {
    if (!dir_.Exists(kFile)) return std::nullopt;
    return dir_.Read(kFile);
  }

  void Write(const std::optional<std::string>& bytes) {
    fs::remove(dir_.path(kFile));
    if (bytes) dir_.Write(kFile, *bytes);
  }

  int LoggedLeft() const {
    if (!dir_.Exists("log/5032026.txt")) return 0;
    const std::string log = dir_.Read("log/5032026.txt");
    int count = 0;
    for (std::size_t at = log.find(kLeftLine); at != std::string::npos; at = log.find(kLeftLine, at + 1)) ++count;
    return count;
  }

  // A sale's commit with one or two lines, like the last or not; its own
  // completion runs, or the till is killed first.
  std::string Sale() {
    std::vector<std::string> lines(static_cast<std::size_t>(1 + Draw(2)));
    for (std::string& line : lines) line = kLines[static_cast<std::size_t>(Draw(static_cast<int>(kLines.size())))];
    {
      db::Transaction transaction(Till().media());
      RecordPendingAppend(Till().media(), dir_.data(), "OUT\\STOCK.TXT", lines);
      transaction.Commit();
    }
    model_.Record(lines);
    if (Draw(3) == 0) return "sale of " + std::to_string(lines.size()) + ", killed after its commit";
    Start(std::nullopt);
    return "sale of " + std::to_string(lines.size());
  }

  // A start, killed after `after` works when given.
  std::string Start() {
    if (model_.waiting.empty() || Draw(2) == 0) {
      Start(std::nullopt);
      return "start";
    }
    const std::size_t after = static_cast<std::size_t>(1 + Draw(static_cast<int>(model_.waiting.size())));
    Start(after);
    return "start killed after work " + std::to_string(after);
  }

  void Start(std::optional<std::size_t> after) {
    std::size_t done = 0;
    const auto kill = [&](const PendingWork&) {
      if (after && ++done == *after) throw Killed{};
    };
    try {
      EXPECT_EQ(FinishPendingWork(Till(), kill), std::vector<std::string>{});
    } catch (const Killed&) {
    }
    // The records stay when the start is killed: its work is done again.
    const std::size_t count = after ? *after : model_.waiting.size();
    for (std::size_t i = 0; i < count; ++i) model_.Do(model_.waiting[i]);
    if (!after) {
      model_.waiting.clear();
      CheckAfterStart();
    }
  }

  // A start that ran through: the file is as the model has it, every
  // append left was logged, and no work waits.
  void CheckAfterStart() {
    EXPECT_EQ(Read(), model_.file) << trace_ << " then the step under way";
    EXPECT_EQ(LoggedLeft(), model_.left) << trace_;
    EXPECT_TRUE(ReadPendingWork(Till().media()).empty()) << trace_;
  }

  // A power cut in the first waiting append's write: a part of its bytes,
  // then nothing, a few zeros or a block of them.
  std::string Tear() {
    if (model_.waiting.empty() || model_.waiting.front().place != model_.Bytes().size()) return "no tear";
    const std::string& bytes = model_.waiting.front().bytes;
    const std::size_t part = static_cast<std::size_t>(Draw(static_cast<int>(bytes.size())));
    const std::size_t zeros = std::vector<std::size_t>{0, 3, 4096}[static_cast<std::size_t>(Draw(3))];
    model_.file = model_.Bytes() + bytes.substr(0, part) + std::string(zeros, '\0');
    Write(model_.file);
    return "tear of " + std::to_string(part) + " bytes, " + std::to_string(zeros) + " zeros";
  }

  // Another writer's line at the end, whole or torn after its CR.
  std::string OtherWriter() {
    const bool torn = Draw(3) == 0;
    const std::string line = kLines[static_cast<std::size_t>(Draw(static_cast<int>(kLines.size())))];
    model_.file = model_.Bytes() + line + (torn ? "\r" : "\r\n");
    Write(model_.file);
    return torn ? "another writer's torn line" : "another writer's line";
  }

  // The file written over by another hand.
  std::string Replace() {
    model_.file = kLines[static_cast<std::size_t>(Draw(static_cast<int>(kLines.size())))] + "\r\n";
    if (Draw(2) == 0) *model_.file += kLines[0] + "\r\n";
    Write(model_.file);
    return "file replaced";
  }

  // Taken by the master, as the till hands it over: never while lines for
  // it wait.
  std::string HandOver() {
    if (!model_.waiting.empty()) return "no hand-over";
    model_.file.reset();
    Write(model_.file);
    return "file handed over";
  }

  // fenmar's daily copy: media.mdb with the work it holds.
  std::string TakeCopy() {
    run_.reset();
    const fs::path copy = dir_.data().root().parent_path() / ("MEDIA" + std::to_string(copies_.size()) + ".MDB");
    fs::copy_file(dir_.path("media.mdb"), copy);
    copies_.push_back({copy, model_.waiting});
    return "copy " + std::to_string(copies_.size() - 1) + " taken";
  }

  // A copy put back by hand while the till is off.
  std::string PutBack() {
    if (copies_.empty()) return "no copy";
    const std::size_t which = static_cast<std::size_t>(Draw(static_cast<int>(copies_.size())));
    run_.reset();
    fs::copy_file(copies_[which].file, dir_.path("media.mdb"), fs::copy_options::overwrite_existing);
    for (const char* log : {"media.mdb-wal", "media.mdb-shm"}) fs::remove(dir_.path(log));
    model_.waiting = copies_[which].waiting;
    return "copy " + std::to_string(which) + " put back";
  }

  struct Copy {
    fs::path file;
    std::vector<ModelAppend> waiting;
  };

  std::string trace_;
  std::mt19937 random_;
  common_test::TempDataDir dir_;
  Model model_;
  std::vector<Copy> copies_;
  std::optional<Run> run_;
};

TEST(PendingAppendGenerated, KeptLinesLandAtTheirPlaceOnceAndNothingElseIsCut) {
  common_test::TempDataDir fresh;
  common_test::CopyOfFreshDatabases(fresh.data());
  for (unsigned seed = 1; seed <= 24 && !testing::Test::HasFailure(); ++seed) {
    Day day(seed, fresh);
    for (int step = 0; step < 14 && !testing::Test::HasFailure(); ++step) day.Step();
    day.Finish();
  }
}

}  // namespace
