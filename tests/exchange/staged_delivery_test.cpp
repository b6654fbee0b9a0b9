// The push of staged files to the other tills: which test comes first, a
// copy that arrives whole, and the failures that keep the staged file.
#include "exchange/staged_delivery.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "../common/temp_data_dir.h"
#include "common/media_tables.h"
#include "platform/basic/clock.h"
#include "platform/devices/ping.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"

#include "tests/common/fresh_database_copies.h"

namespace {

class StagedDeliveryTest : public ::testing::Test {
 protected:
  StagedDeliveryTest() {
    common_test::CopyOfFreshDatabases(dir_.data());
    till_.OpenDatabases();
    till_.site = files::SiteSettings::FromText("TILLS_ROOT=" + tills_.string());
    // Only POS 2 takes part, at 10.0.0.2, which answers; its share is there
    // (its IN and media.mdb).
    db::Recordset irc = till_.media().OpenRecordset(kIrcTable);
    irc.MoveNext();
    irc.Edit();
    irc.SetField("active", true);
    irc.SetField("ip", std::string("10.0.0.2"));
    irc.Update();
    std::filesystem::create_directories(share_ / "IN");
    dir_.Write("tills/10.0.0.2/media.mdb", "");
  }

  common_test::TempDataDir dir_;
  basic::TestClock clock_;
  print::TestPrinterBackend printers_;
  print::RecordingSpooler spooler_;
  devices::FakePinger pinger_{{"10.0.0.2"}};
  Till till_{dir_.data(), clock_, TillServices{printers_, spooler_, &pinger_}};
  std::filesystem::path tills_ = dir_.path("tills");
  std::filesystem::path share_ = tills_ / "10.0.0.2";
};

TEST_F(StagedDeliveryTest, AFileWaitingOnTheTillCountsFirstOnlyWhenTheDestinationIsLookedAtFirst) {
  dir_.Write("tills/10.0.0.2/IN/GROUP.TXT", "1,OLD\r\n");
  EXPECT_EQ(SendStagedFile(till_, "GROUP.TXT", DeliveryOrder::kDestinationFirst)[0].outcome,
            DeliveryOutcome::kPreviousNotProcessed);
  EXPECT_EQ(SendStagedFile(till_, "GROUP.TXT", DeliveryOrder::kStagedFirst)[0].outcome,
            DeliveryOutcome::kNothingStaged);
  dir_.Write("NEW/POS2/GROUP.TXT", "1,NEW\r\n");
  EXPECT_EQ(SendStagedFile(till_, "GROUP.TXT", DeliveryOrder::kStagedFirst)[0].outcome,
            DeliveryOutcome::kPreviousNotProcessed);
  EXPECT_EQ(dir_.Read("tills/10.0.0.2/IN/GROUP.TXT"), "1,OLD\r\n");
  EXPECT_TRUE(std::filesystem::exists(till_.data.Resolve("NEW\\POS2\\GROUP.TXT")));
}

TEST_F(StagedDeliveryTest, OneVisitServesTheFilesInOrderAndTheStagedCopyGoesOnceDelivered) {
  const std::string lines = "1,BAKERY\r\n2,MEAT\r\n";
  dir_.Write("NEW/POS2/GROUPB.TXT", lines);
  const std::vector<TillVisit> visits = SendStagedFiles(till_, {"GROUP.TXT", "GROUPB.TXT"}, DeliveryOrder::kStagedFirst);
  ASSERT_EQ(visits.size(), 7u);
  ASSERT_EQ(visits[0].files.size(), 2u);
  EXPECT_EQ(visits[0].files[0].outcome, DeliveryOutcome::kNothingStaged);
  EXPECT_EQ(visits[0].files[1].outcome, DeliveryOutcome::kDelivered);
  EXPECT_EQ(visits[1].files[0].outcome, DeliveryOutcome::kNotActive);
  EXPECT_EQ(pinger_.asked(), std::vector<std::string>{"10.0.0.2"});
  EXPECT_EQ(dir_.Read("tills/10.0.0.2/IN/GROUPB.TXT"), lines);
  EXPECT_FALSE(std::filesystem::exists(till_.data.Resolve("NEW\\POS2\\GROUPB.TXT")));
  // Nothing but the delivered file: no temporary copy is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(share_ / "IN"), {}), 1);
  EXPECT_EQ(till_.media().OpenRecordset(kDeliveryTable).RecordCount(), 0);
}

TEST_F(StagedDeliveryTest, ACopyThatCannotBeMadeKeepsTheStagedFileAndSaysWhy) {
  dir_.Write("NEW/POS2/CLERK.TXT", "1,ANN\r\n");
  // A folder stands where the file would go on the till.
  std::filesystem::create_directories(share_ / "IN" / "CLERK.TXT");
  TillDelivery delivery = SendStagedFile(till_, "CLERK.TXT")[0];
  EXPECT_EQ(delivery.outcome, DeliveryOutcome::kFailed);
  EXPECT_EQ(delivery.error, "Cannot deliver \\\\10.0.0.2\\C\\VELDO\\IN\\CLERK.TXT: a folder stands at its name");
  EXPECT_TRUE(std::filesystem::exists(till_.data.Resolve("NEW\\POS2\\CLERK.TXT")));
  // The till's IN folder is gone: it is never made from here.
  std::filesystem::remove_all(share_ / "IN");
  std::filesystem::create_directories(share_ / "OUT");
  delivery = SendStagedFile(till_, "CLERK.TXT")[0];
  EXPECT_EQ(delivery.outcome, DeliveryOutcome::kFailed);
  EXPECT_EQ(delivery.error, "\\\\10.0.0.2\\C\\VELDO cannot be reached");
  EXPECT_FALSE(std::filesystem::exists(share_ / "IN"));
  // The share is not mounted: its mount point is an empty folder, and
  // nothing is made in it.
  std::filesystem::remove_all(share_);
  std::filesystem::create_directories(share_);
  delivery = SendStagedFile(till_, "CLERK.TXT")[0];
  EXPECT_EQ(delivery.outcome, DeliveryOutcome::kFailed);
  EXPECT_EQ(delivery.error, "\\\\10.0.0.2\\C\\VELDO cannot be reached");
  EXPECT_TRUE(std::filesystem::is_empty(share_));
  EXPECT_TRUE(std::filesystem::exists(till_.data.Resolve("NEW\\POS2\\CLERK.TXT")));
}

TEST_F(StagedDeliveryTest, ATillThatDoesNotAnswerIsNotLookedAt) {
  pinger_.SetAnswering("10.0.0.2", false);
  std::filesystem::create_directories(share_ / "IN" / "CLERK.TXT");
  EXPECT_EQ(SendStagedFile(till_, "CLERK.TXT")[0].outcome, DeliveryOutcome::kOffline);
}

}  // namespace
