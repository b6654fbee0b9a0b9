// The master's pass killed after any step of the collection or the
// application of a till's stock batch: after the next passes every batch is
// applied to the master's stock exactly once, and no file is left over.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <string>

#include "tests/exchange/exchange_world.h"

namespace {

using exchange_test::ExchangeWorld;
using exchange_test::Names;
using exchange_test::WriteFile;
using Files = std::set<std::string>;

class StockBatchCrash : public ::testing::TestWithParam<BatchStep>, public ExchangeWorld {
 protected:
  StockBatchCrash() {
    pinger.SetAnswering("10.0.0.2", true);
    const auto program = Start();
    SetTill(program->till, 2, true, "10.0.0.2");
    AddProduct(program->till, 101, 100);
    AddProduct(program->till, 500, 40);
    WriteFile(TillOut() / "MSTOCK.TXT", "101,3\r\n500,2\r\n101,2\r\n");
  }

  std::filesystem::path TillOut() const { return TillFolder("10.0.0.2") / "OUT"; }

  // The till closes its next batch once its last one has gone.
  bool CloseNextBatch() {
    if (std::filesystem::exists(TillOut() / "MSTOCK.TXT")) return false;
    WriteFile(TillOut() / "MSTOCK.TXT", "101,10\r\n");
    return true;
  }

  // Starts the master again and runs `passes` passes.
  void Passes(int passes) {
    const auto program = Start();
    for (int n = 0; n < passes; ++n) EXPECT_EQ(program->Pass().end, PassEnd::kDone) << "pass " << n;
  }
};

TEST_P(StockBatchCrash, EveryBatchIsAppliedOnceAfterTheMasterIsKilled) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    const auto program = Start();
    const BatchStep stop = GetParam();
    const auto kill_at = [stop](BatchStep step) {
      if (step == stop) std::raise(SIGKILL);
    };
    for (int n = 0; n < 2; ++n) program->Pass(kill_at);
    _exit(3);  // not killed: the step was never reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);

  // A new batch closed on the till at once, where it can be, must not be
  // taken for the one whose collection was cut short.
  bool next_closed = CloseNextBatch();
  Passes(3);
  if (!next_closed) next_closed = CloseNextBatch();
  ASSERT_TRUE(next_closed);
  Passes(3);

  const auto program = Start();
  EXPECT_EQ(Soh(program->till, 101), "85");
  EXPECT_EQ(Soh(program->till, 500), "38");
  EXPECT_EQ(Names(TillOut()), Files{});
  EXPECT_EQ(Names(dir.path("NEW/POS2")), Files{});
  EXPECT_EQ(program->till.media().OpenRecordset(kStockBatchTable).RecordCount(), 0);
}

std::string StepName(const ::testing::TestParamInfo<BatchStep>& info) {
  static constexpr std::array<const char*, 6> kNames = {"CollectRecorded", "TakenFromTill", "Copied",
                                                        "TillCopyDeleted", "Applied",       "BatchDeleted"};
  return kNames.at(static_cast<std::size_t>(info.param));
}

INSTANTIATE_TEST_SUITE_P(EachStep, StockBatchCrash,
                         ::testing::Values(BatchStep::kCollectRecorded, BatchStep::kTakenFromTill, BatchStep::kCopied,
                                           BatchStep::kTillCopyDeleted, BatchStep::kApplied,
                                           BatchStep::kBatchDeleted),
                         StepName);

}  // namespace
