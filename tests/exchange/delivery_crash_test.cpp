// The master killed at each step of delivering a staged PLU.TXT to POS 2,
// with POS 2 taking in what reached it before the master starts again, and
// a change staged meanwhile: after the master's next passes and POS 2's
// next intake, POS 2 has applied every staged line exactly once (a second
// application of the delete and add would be one more insert of the
// product), nothing is left staged, and neither till keeps a temporary file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <string>

#include "exchange/transfer_intake.h"
#include "platform/files/text_file.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/exchange/exchange_world.h"

namespace {

using exchange_test::ExchangeWorld;
using exchange_test::Names;
using exchange_test::WriteFile;
using Files = std::set<std::string>;

std::string ProductLine(int code, int product, const std::string& name) {
  std::string line = std::to_string(code) + "," + std::to_string(product) + "," + name;
  for (int value = 4; value <= 65; ++value) line += ",";
  return line;
}

class DeliveryCrash : public ::testing::TestWithParam<DeliveryStep>, public ExchangeWorld {
 protected:
  DeliveryCrash() {
    pinger.SetAnswering("10.0.0.2", true);
    {
      const auto master = Start();
      SetTill(master->till, 2, true, "10.0.0.2");
    }
    // POS 2, with its own databases: every product row it adds is counted.
    const files::DataDirectory pos2(TillsRoot() / "10.0.0.2");
    common_test::CopyOfFreshDatabases(pos2);
    std::filesystem::create_directories(pos2.root() / "IN");
    std::filesystem::create_directories(pos2.root() / "OUT");
    const auto till = StartPos2();
    till->till.veldo().Execute("UPDATE media SET posid = 2 WHERE rowid = 1");
    till->till.veldo().Execute("INSERT INTO Products (PRODUCTID, ProductName) VALUES (101, 'OLD')");
    till->till.veldo().Execute("CREATE TABLE added (product INTEGER)");
    till->till.veldo().Execute(
        "CREATE TRIGGER count_added AFTER INSERT ON Products BEGIN INSERT INTO added VALUES (NEW.PRODUCTID); END");
    WriteFile(dir.path("NEW/POS2/PLU.TXT"), common_test::CrLf({ProductLine(1, 101, "NEW"), ProductLine(0, 101, "NEW")}));
  }

  std::unique_ptr<exchange_test::MasterProgram> StartPos2() {
    return std::make_unique<exchange_test::MasterProgram>(files::DataDirectory(TillsRoot() / "10.0.0.2"),
                                                          dir.path("no-tills"), clock, pinger);
  }

  void Pos2Intake() {
    const auto till = StartPos2();
    TakeInTransferFiles(till->till);
  }

  // Each product row POS 2 added, in order.
  std::string Added() {
    const auto till = StartPos2();
    std::string added;
    for (const db::FieldRow row : till->till.veldo().ReadFields("added", {"product"})) {
      added += row[0].ToString() + ";";
    }
    return added;
  }
};

TEST_P(DeliveryCrash, EveryStagedLineIsTakenInOnceAfterTheMasterIsKilled) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    const auto master = Start();
    const DeliveryStep stop = GetParam();
    master->Pass({}, [stop](DeliveryStep step) {
      if (step == stop) std::raise(SIGKILL);
    });
    _exit(3);  // not killed: the step was never reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);

  // POS 2 takes in what reached it; the master stages one more change.
  Pos2Intake();
  ASSERT_TRUE(files::AppendLine(dir.path("NEW/POS2/PLU.TXT"), ProductLine(0, 102, "LATER")));
  for (int round = 0; round < 2; ++round) {
    const auto master = Start();
    EXPECT_EQ(master->Pass().end, PassEnd::kDone);
    Pos2Intake();
  }

  EXPECT_EQ(Added(), "101;102;");
  EXPECT_EQ(Names(dir.path("NEW/POS2")), Files{});
  EXPECT_EQ(Names(TillsRoot() / "10.0.0.2/IN"), (Files{".PLU.TXT.taken"}));
  const auto master = Start();
  EXPECT_EQ(master->till.media().OpenRecordset(kDeliveryTable).RecordCount(), 0);
}

std::string StepName(const ::testing::TestParamInfo<DeliveryStep>& info) {
  static constexpr std::array<const char*, 4> kNames = {"Recorded", "Written", "Published", "StagedDeleted"};
  return kNames.at(static_cast<std::size_t>(info.param));
}

INSTANTIATE_TEST_SUITE_P(EachStep, DeliveryCrash,
                         ::testing::Values(DeliveryStep::kRecorded, DeliveryStep::kWritten, DeliveryStep::kPublished,
                                           DeliveryStep::kStagedDeleted),
                         StepName);

}  // namespace
