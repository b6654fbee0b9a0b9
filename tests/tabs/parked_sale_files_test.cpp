#include "tabs/parked_sale_files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/files/text_file.h"
#include "tests/common/temp_data_dir.h"

namespace {

namespace fs = std::filesystem;

bool AnySale(std::string_view) { return true; }

void Put(const fs::path& file, std::string_view content) {
  fs::create_directories(file.parent_path());
  ASSERT_TRUE(files::WriteFileAtomically(file, content)) << file;
}

TEST(ParkedSaleName, OnlyDigitsNameAParkedSale) {
  struct Case {
    const char* name;
    bool accepted;
  } cases[] = {{"341", true},        {"0", true},       {"123456789", true}, {"1234567890", false},
               {"", false},          {"../341", false}, {"341.txt", false},  {"34 1", false},
               {"/etc/passwd", false}, {"..", false},   {"S341", false},     {"3\\41", false}};
  for (const Case& c : cases) EXPECT_EQ(IsParkedSaleName(c.name), c.accepted) << c.name;
}

class ParkedSaleFilesTest : public ::testing::Test {
 protected:
  ParkedSaleFilesTest() {
    fs::create_directories(share);
    dir.Write("SALE.NEW", kSale);
  }

  std::string Read(const fs::path& file) { return files::ReadAll(file).value_or("<missing>"); }

  static constexpr const char* kSale = "\"101\",\"BURGER\",1,45,1,0,0\r\n";
  common_test::TempDataDir dir;
  fs::path sale_file = dir.path("SALE.NEW");
  fs::path share = dir.path("tills/10.0.0.77/STORAGE");
  fs::path local = dir.path("STORAGE");
};

TEST_F(ParkedSaleFilesTest, ParkingCopiesTheSaleToTheShareAndTheLocalFolder) {
  EXPECT_EQ(ParkSaleFile(sale_file, share, local, "341"), ParkOutcome::kParked);
  EXPECT_EQ(Read(share / "341.txt"), kSale);
  EXPECT_EQ(Read(local / "341.txt"), kSale);
  EXPECT_EQ(Read(sale_file), kSale);  // the caller deletes it once the slip is out
}

TEST_F(ParkedSaleFilesTest, AParkedSaleWaitingUnderTheNameIsNeverReplaced) {
  Put(share / "341.txt", "waiting\r\n");
  EXPECT_EQ(ParkSaleFile(sale_file, share, local, "341"), ParkOutcome::kNameInUse);
  EXPECT_EQ(Read(share / "341.txt"), "waiting\r\n");
  EXPECT_FALSE(fs::exists(local / "341.txt"));
}

TEST_F(ParkedSaleFilesTest, NothingIsStoredWithoutASaleFileOrAReachableShare) {
  fs::remove(sale_file);
  EXPECT_EQ(ParkSaleFile(sale_file, share, local, "341"), ParkOutcome::kNoSaleFile);
  dir.Write("SALE.NEW", kSale);
  // An unmounted share: no folder is made in its place.
  const fs::path unmounted = dir.path("tills/10.0.0.88/STORAGE");
  EXPECT_EQ(ParkSaleFile(sale_file, unmounted, local, "341"), ParkOutcome::kStorageFailed);
  EXPECT_FALSE(fs::exists(unmounted.parent_path()));
  EXPECT_EQ(ParkSaleFile(sale_file, share, local, "../341"), ParkOutcome::kStorageFailed);
  EXPECT_TRUE(fs::is_empty(share));
}

TEST_F(ParkedSaleFilesTest, ALocalCopyThatFailsTakesTheStoredOneBack) {
  dir.Write("STORAGE", "a file where the folder should be");
  EXPECT_EQ(ParkSaleFile(sale_file, share, local, "341"), ParkOutcome::kLocalFailed);
  EXPECT_FALSE(fs::exists(share / "341.txt"));
}

TEST_F(ParkedSaleFilesTest, ARecallMovesTheFileIntoTheSaleFile) {
  fs::remove(sale_file);
  Put(share / "341.txt", kSale);
  EXPECT_EQ(RecallSaleFile(share, "341", sale_file, AnySale), RecallOutcome::kRecalled);
  EXPECT_EQ(Read(sale_file), kSale);
  EXPECT_TRUE(fs::is_empty(share));  // no claimed copy left behind
  EXPECT_EQ(RecallSaleFile(share, "341", sale_file, AnySale), RecallOutcome::kNotFound);
}

TEST_F(ParkedSaleFilesTest, ARecallRefusedByTheCheckLeavesTheFileStored) {
  fs::remove(sale_file);
  Put(share / "341.txt", "garbled\r\n");
  const auto refuse = [](std::string_view content) { return content != "garbled\r\n"; };
  EXPECT_EQ(RecallSaleFile(share, "341", sale_file, refuse), RecallOutcome::kDamaged);
  EXPECT_EQ(Read(share / "341.txt"), "garbled\r\n");
  EXPECT_FALSE(fs::exists(sale_file));
  EXPECT_EQ(fs::directory_iterator(share)->path().filename(), "341.txt");  // nothing else left there
}

TEST_F(ParkedSaleFilesTest, ARecallNeverOverwritesAnOpenSaleFileOrLeavesItsFolder) {
  Put(share / "341.txt", "parked\r\n");
  EXPECT_EQ(RecallSaleFile(share, "341", sale_file, AnySale), RecallOutcome::kSaleFileExists);
  EXPECT_EQ(Read(sale_file), kSale);
  EXPECT_EQ(Read(share / "341.txt"), "parked\r\n");
  fs::remove(sale_file);
  Put(dir.path("tills/10.0.0.77/CONFIG.txt"), "x");
  for (const char* name : {"../CONFIG", "341.TXT", "", "S341"}) {
    EXPECT_EQ(RecallSaleFile(share, name, sale_file, AnySale), RecallOutcome::kNotFound) << name;
  }
  EXPECT_FALSE(fs::exists(sale_file));
  EXPECT_TRUE(fs::exists(dir.path("tills/10.0.0.77/CONFIG.txt")));
}

TEST_F(ParkedSaleFilesTest, TheListShowsParkedSalesInOrderWithoutHalfWrittenFiles) {
  Put(share / "512.txt", kSale);
  Put(share / "341.txt", kSale);
  Put(share / ".341.txt.abc", kSale);
  fs::create_directory(share / "old");
  EXPECT_EQ(ParkedSaleFileNames(share), (std::vector<std::string>{"341.txt", "512.txt"}));
  EXPECT_TRUE(ParkedSaleFileNames(dir.path("nowhere")).empty());
}

TEST(StorageFolder, LocalhostIsThisTillAndOtherHostsTheirMountedShare) {
  common_test::TempDataDir dir;
  const files::SiteSettings site = files::SiteSettings::FromText("TILLS_ROOT=/srv/tills\n");
  EXPECT_EQ(StorageFolderOf(dir.data(), site, "localhost"), LocalStorageFolder(dir.data()));
  EXPECT_EQ(StorageFolderOf(dir.data(), site, "LOCALHOST"), LocalStorageFolder(dir.data()));
  EXPECT_EQ(StorageFolderOf(dir.data(), site, "10.0.0.77"), fs::path("/srv/tills/10.0.0.77/STORAGE"));
  for (const char* host : {"", "..", "a/b", "10.0.0.77/../x", "-x"}) {
    EXPECT_TRUE(StorageFolderOf(dir.data(), site, host).empty()) << host;
  }
}

// Two tills recalling one parked sale at the same moment: exactly one gets
// it, whole, and the other finds nothing.
TEST_F(ParkedSaleFilesTest, TwoTillsRecallingOneSaleAtOnceOnlyOneGetsIt) {
  const fs::path till_a = dir.path("A/SALE.NEW");
  const fs::path till_b = dir.path("B/SALE.NEW");
  fs::create_directories(till_a.parent_path());
  fs::create_directories(till_b.parent_path());
  for (int round = 0; round < 100; ++round) {
    fs::remove(till_a);
    fs::remove(till_b);
    Put(share / "341.txt", kSale);
    std::atomic<bool> go{false};
    RecallOutcome a{}, b{};
    std::thread first([&] { while (!go) {} a = RecallSaleFile(share, "341", till_a, AnySale); });
    std::thread second([&] { while (!go) {} b = RecallSaleFile(share, "341", till_b, AnySale); });
    go = true;
    first.join();
    second.join();
    ASSERT_EQ((a == RecallOutcome::kRecalled) + (b == RecallOutcome::kRecalled), 1) << "round " << round;
    ASSERT_EQ((a == RecallOutcome::kNotFound) + (b == RecallOutcome::kNotFound), 1) << "round " << round;
    ASSERT_EQ(Read(a == RecallOutcome::kRecalled ? till_a : till_b), kSale);
    ASSERT_TRUE(fs::is_empty(share));
  }
}

}  // namespace
