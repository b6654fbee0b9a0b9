// The master's pass over the other tills: which tills are served, what is
// delivered, collected and applied, and what a failure leaves.
#include "exchange/master_distribution.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/exchange/exchange_world.h"

namespace {

using exchange_test::ExchangeWorld;
using exchange_test::Names;
using exchange_test::ReadFile;
using exchange_test::WriteFile;
using Files = std::set<std::string>;

class MasterDistributionTest : public ::testing::Test, public ExchangeWorld {
 protected:
  MasterDistributionTest() : program(Start()) {}

  Till& till() { return program->till; }
  std::filesystem::path Staged(int k, const std::string& name) const {
    return dir.path("NEW/POS" + std::to_string(k) + "/" + name);
  }

  std::unique_ptr<exchange_test::MasterProgram> program;
};

// Four tills, one case each: POS 2 is active and answers, POS 3 answers but is not active, POS 4
// is active but silent, and POS 5 is reached by a host name rather than a numeric address. POS 5
// already has a GROUPB.TXT waiting in its IN, so only its other four staged files are delivered.
TEST_F(MasterDistributionTest, ActiveAnsweringTillsGetEveryStagedFileThatIsNotWaitingThere) {
  SetTill(till(), 2, true, "10.0.0.2");
  SetTill(till(), 3, false, "10.0.0.3");
  SetTill(till(), 4, true, "10.0.0.4");  // does not answer
  SetTill(till(), 5, true, "pos5");
  pinger.SetAnswering("10.0.0.2", true);
  pinger.SetAnswering("10.0.0.3", true);
  pinger.SetAnswering("pos5", true);
  for (int k : {2, 3, 4, 5}) {
    for (const char* file : {"PLU.TXT", "GROUP.TXT", "GROUPB.TXT", "PREP.TXT", "CLERK.TXT"}) {
      WriteFile(Staged(k, file), std::string(file) + " for " + std::to_string(k) + "\r\n");
    }
  }
  const std::filesystem::path pos2 = TillFolder("10.0.0.2");
  TillFolder("10.0.0.3");
  TillFolder("10.0.0.4");
  const std::filesystem::path pos5 = TillFolder("pos5");
  WriteFile(pos5 / "IN/GROUPB.TXT", "1,WAITING\r\n");

  EXPECT_EQ(program->Pass().end, PassEnd::kDone);

  // Delivery keeps each file's name and content, and a delivered file leaves NEW/POS2, so its
  // staging folder ends empty.
  EXPECT_EQ(Names(pos2 / "IN"), (Files{"PLU.TXT", "GROUP.TXT", "GROUPB.TXT", "PREP.TXT", "CLERK.TXT"}));
  EXPECT_EQ(ReadFile(pos2 / "IN/PREP.TXT"), "PREP.TXT for 2\r\n");
  EXPECT_EQ(Names(dir.path("NEW/POS2")), Files{});
  EXPECT_EQ(Names(dir.path("NEW/POS3")).size(), 5u) << "not active";
  EXPECT_EQ(Names(dir.path("NEW/POS4")).size(), 5u) << "does not answer";
  EXPECT_EQ(Names(TillsRoot() / "10.0.0.3" / "IN"), Files{});
  EXPECT_EQ(Names(TillsRoot() / "10.0.0.4" / "IN"), Files{});
  EXPECT_EQ(ReadFile(pos5 / "IN/GROUPB.TXT"), "1,WAITING\r\n") << "a waiting file is never replaced";
  EXPECT_EQ(Names(dir.path("NEW/POS5")), Files{"GROUPB.TXT"});
  // Only active tills are pinged, in till order. POS 3 is never asked even though it would answer.
  EXPECT_EQ(pinger.asked(), (std::vector<std::string>{"10.0.0.2", "10.0.0.4", "pos5"}));
}

// Both refused addresses appear in the log once, although two passes run, and neither is ever
// pinged. POS 4 is pinged in each pass and gets its file.
TEST_F(MasterDistributionTest, AnAddressThatIsNoAddressIsNeverPingedNorUsedAndLoggedOnce) {
  SetTill(till(), 2, true, "../../etc");
  SetTill(till(), 3, true, "10.0.0.3; rm -rf /");
  SetTill(till(), 4, true, "10.0.0.4");
  pinger.SetAnswering("10.0.0.4", true);
  TillFolder("10.0.0.4");
  WriteFile(Staged(2, "PLU.TXT"), "x\r\n");
  WriteFile(Staged(4, "PLU.TXT"), "y\r\n");
  EXPECT_EQ(program->Pass().end, PassEnd::kDone);
  EXPECT_EQ(program->Pass().end, PassEnd::kDone);
  EXPECT_EQ(pinger.asked(), (std::vector<std::string>{"10.0.0.4", "10.0.0.4"}));
  // The file staged for the refused till stays where it was.
  EXPECT_TRUE(MasterHas("NEW/POS2/PLU.TXT"));
  EXPECT_EQ(ReadFile(TillsRoot() / "10.0.0.4/IN/PLU.TXT"), "y\r\n");
  const std::string log = Master("log/5032026.txt");
  EXPECT_EQ(log, "TILL ADDRESS REFUSED POS 2 ../../etc  14:32:05\r\n"
                 "TILL ADDRESS REFUSED POS 3 10.0.0.3; rm -rf /  14:32:05\r\n");
}

TEST_F(MasterDistributionTest, AnUnmountedShareIsReportedAndTheOtherTillsAreStillServed) {
  SetTill(till(), 2, true, "10.0.0.2");  // answers, but its share is not there
  SetTill(till(), 3, true, "10.0.0.3");
  pinger.SetAnswering("10.0.0.2", true);
  pinger.SetAnswering("10.0.0.3", true);
  TillFolder("10.0.0.3");
  WriteFile(Staged(2, "PLU.TXT"), "x\r\n");
  WriteFile(Staged(3, "PLU.TXT"), "y\r\n");
  const PassOutcome outcome = program->Pass();
  EXPECT_EQ(outcome.end, PassEnd::kTillOffline);
  EXPECT_FALSE(std::filesystem::exists(TillsRoot() / "10.0.0.2")) << "nothing is made under the mount point";
  EXPECT_TRUE(MasterHas("NEW/POS2/PLU.TXT"));
  EXPECT_EQ(ReadFile(TillsRoot() / "10.0.0.3/IN/PLU.TXT"), "y\r\n");
}

// Unmounted, the mount point is an empty folder of the tills root's own
// disk: it is no till's data directory, and nothing is made in it. Nor is
// a folder that lacks the till's IN folder or its media.mdb.
TEST_F(MasterDistributionTest, AFolderThatIsNoTillsDataDirectoryIsNeverDeliveredInto) {
  SetTill(till(), 2, true, "10.0.0.2");
  pinger.SetAnswering("10.0.0.2", true);
  WriteFile(Staged(2, "PLU.TXT"), "x\r\n");
  // Each step adds to what the previous one left: first a bare folder, then a media.mdb in it,
  // then a plain file named IN. None of these makes a till's data directory.
  const std::filesystem::path mount_point = TillsRoot() / "10.0.0.2";
  const auto write = [](const std::filesystem::path& file) { WriteFile(file, ""); };
  const std::vector<std::function<void()>> not_a_till = {
      [&] { std::filesystem::create_directories(mount_point); },
      [&] { write(mount_point / "media.mdb"); },
      [&] { write(mount_point / "IN"); },
  };
  // After every step the pass reports the till offline, the folder's listing is unchanged and the
  // staged file is still on the master.
  for (const auto& make : not_a_till) {
    make();
    const Files before = Names(mount_point);
    EXPECT_EQ(program->Pass().end, PassEnd::kTillOffline);
    EXPECT_EQ(Names(mount_point), before) << "nothing is made there";
    EXPECT_EQ(Master("NEW/POS2/PLU.TXT"), "x\r\n");
  }
  // Only once IN is a folder beside media.mdb is the file delivered and removed from staging.
  std::filesystem::remove(mount_point / "IN");
  std::filesystem::create_directories(mount_point / "IN");
  EXPECT_EQ(program->Pass().end, PassEnd::kDone);
  EXPECT_EQ(ReadFile(mount_point / "IN/PLU.TXT"), "x\r\n");
  EXPECT_FALSE(MasterHas("NEW/POS2/PLU.TXT"));
}

TEST_F(MasterDistributionTest, ACopyThatFailsKeepsTheStagedFile) {
  SetTill(till(), 2, true, "10.0.0.2");
  pinger.SetAnswering("10.0.0.2", true);
  // A folder where the file would go: nothing can be copied there.
  std::filesystem::create_directories(TillFolder("10.0.0.2") / "IN" / "GROUP.TXT");
  WriteFile(Staged(2, "GROUP.TXT"), "1,SALES\r\n");
  const PassOutcome outcome = program->Pass();
  // A failed copy ends the pass kFailed with an error text, and the staged file stays for a later
  // pass.
  EXPECT_EQ(outcome.end, PassEnd::kFailed);
  EXPECT_FALSE(outcome.error.empty());
  EXPECT_EQ(Master("NEW/POS2/GROUP.TXT"), "1,SALES\r\n");
}

// In the first pass the till's closed batch OUT/MSTOCK.TXT is moved to NEW/POS2 and nothing is
// applied. In the second pass it is applied: 101 goes 100 - 3 - 1.5 = 95.5 and 102 goes 10 -
// (-2.5) = 12.5.
TEST_F(MasterDistributionTest, AStockBatchIsCollectedInOnePassAndAppliedInTheNext) {
  SetTill(till(), 2, true, "10.0.0.2");
  pinger.SetAnswering("10.0.0.2", true);
  AddProduct(till(), 101, 100);
  AddProduct(till(), 102, 10);
  const std::filesystem::path pos2 = TillFolder("10.0.0.2");
  WriteFile(pos2 / "OUT/MSTOCK.TXT", "101,3\r\n102,-2.5\r\n101,1.5\r\n999,4\r\n");
  WriteFile(pos2 / "OUT/STOCK.TXT", "101,7\r\n");

  EXPECT_EQ(program->Pass().end, PassEnd::kDone);
  EXPECT_EQ(Soh(till(), 101), "100") << "a batch moved in this pass waits for the next";
  EXPECT_EQ(Master("NEW/POS2/MSTOCK.TXT"), "101,3\r\n102,-2.5\r\n101,1.5\r\n999,4\r\n");
  EXPECT_EQ(Names(pos2 / "OUT"), Files{"STOCK.TXT"}) << "the open list is the till's own";

  // The till closes its next batch meanwhile: it waits there while one waits here.
  WriteFile(pos2 / "OUT/MSTOCK.TXT", "102,1\r\n");
  EXPECT_EQ(program->Pass().end, PassEnd::kDone);
  EXPECT_EQ(Soh(till(), 101), "95.5");
  EXPECT_EQ(Soh(till(), 102), "12.5") << "a negative quantity puts stock back";
  EXPECT_FALSE(MasterHas("NEW/POS2/MSTOCK.TXT"));
  EXPECT_EQ(ReadFile(pos2 / "OUT/MSTOCK.TXT"), "102,1\r\n");

  // The third pass collects "102,1" and the fourth applies it: 12.5 - 1 = 11.5. Once every
  // collected batch is applied, no rows remain in kStockBatchTable.
  EXPECT_EQ(program->Pass().end, PassEnd::kDone);
  EXPECT_EQ(program->Pass().end, PassEnd::kDone);
  EXPECT_EQ(Soh(till(), 102), "11.5");
  EXPECT_EQ(till().media().OpenRecordset(kStockBatchTable).RecordCount(), 0);
}

// POS 2 does not answer at first, so its staged batch is not applied. It is applied once the till
// answers: 100 - 3 = 97.
TEST_F(MasterDistributionTest, ACollectedBatchWaitsWhileItsTillIsOff) {
  SetTill(till(), 2, true, "10.0.0.2");
  AddProduct(till(), 101, 100);
  TillFolder("10.0.0.2");
  WriteFile(Staged(2, "MSTOCK.TXT"), "101,3\r\n");
  EXPECT_EQ(program->Pass().end, PassEnd::kDone);
  EXPECT_EQ(Soh(till(), 101), "100");
  pinger.SetAnswering("10.0.0.2", true);
  EXPECT_EQ(program->Pass().end, PassEnd::kDone);
  EXPECT_EQ(Soh(till(), 101), "97");
}

TEST_F(MasterDistributionTest, BadStockLinesAreRefusedAndLoggedTheOthersApplied) {
  SetTill(till(), 2, true, "10.0.0.2");
  pinger.SetAnswering("10.0.0.2", true);
  AddProduct(till(), 101, 100);
  TillFolder("10.0.0.2");
  WriteFile(Staged(2, "MSTOCK.TXT"),
            "101,1\r\n101\r\n101,2,3\r\n1O1,4\r\n101%,5\r\n101,abc\r\n123456789012345,1\r\n101,2\r\n");
  EXPECT_EQ(program->Pass().end, PassEnd::kDone);
  EXPECT_EQ(Soh(till(), 101), "97");
  EXPECT_FALSE(MasterHas("NEW/POS2/MSTOCK.TXT"));
  // Each refused line is recorded in REFUSED.TXT as the file with backslashes, its line number
  // counted from 1, and the line's text.
  EXPECT_EQ(Master("log/REFUSED.TXT"),
            "NEW\\POS2\\MSTOCK.TXT,2,101\r\nNEW\\POS2\\MSTOCK.TXT,3,101,2,3\r\nNEW\\POS2\\MSTOCK.TXT,4,1O1,4\r\n"
            "NEW\\POS2\\MSTOCK.TXT,5,101%,5\r\nNEW\\POS2\\MSTOCK.TXT,6,101,abc\r\n"
            "NEW\\POS2\\MSTOCK.TXT,7,123456789012345,1\r\n");
  const std::string log = Master("log/5032026.txt");
  EXPECT_NE(log.find("TRANSFER LINE REFUSED NEW\\POS2\\MSTOCK.TXT LINE 2 1 VALUES WHERE 2 BELONG  14:32:05"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("TRANSFER LINE REFUSED NEW\\POS2\\MSTOCK.TXT LINE 4 NO PRODUCT NUMBER  14:32:05"),
            std::string::npos)
      << log;
}

// An empty batch is renamed with the test clock's time appended. 5 March 2026 14:32:05 gives the
// suffix 20260305-143205.
TEST_F(MasterDistributionTest, AnEmptyBatchIsSetAside) {
  SetTill(till(), 2, true, "10.0.0.2");
  pinger.SetAnswering("10.0.0.2", true);
  TillFolder("10.0.0.2");
  WriteFile(Staged(2, "MSTOCK.TXT"), "");
  EXPECT_EQ(program->Pass().end, PassEnd::kDone);
  EXPECT_EQ(Names(dir.path("NEW/POS2")), Files{"MSTOCK.TXT.20260305-143205"});
}

}  // namespace
