#include "platform/devices/till_shares.h"

#include <gtest/gtest.h>

#include <fstream>

namespace devices {
namespace {

namespace fs = std::filesystem;

class TillSharesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("orvex-tills-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "192.168.0.2" / "OUT");
  }
  void TearDown() override { fs::remove_all(root); }

  static void Write(const fs::path& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  fs::path root;
};

TEST_F(TillSharesTest, ShareOfAnotherTillMapsUnderTheTillsRoot) {
  const TillShares shares(root);
  const fs::path till = root / "192.168.0.2";
  EXPECT_EQ(shares.Resolve("\\\\192.168.0.2\\C\\VELDO\\OUT\\plus.txt"), till / "OUT" / "plus.txt");
  EXPECT_EQ(shares.Resolve("\\\\192.168.0.2\\c\\veldo\\out\\plus.txt"), till / "OUT" / "plus.txt")
      << "existing folders are matched without regard to case";
  EXPECT_EQ(shares.Resolve("//192.168.0.2/C/VELDO/IN/x.txt"), till / "IN" / "x.txt");
  EXPECT_EQ(shares.Resolve("\\\\192.168.0.2\\C\\VELDO\\"), till);
  EXPECT_EQ(shares.Resolve("\\\\till3\\C\\VELDO\\SALE.OLD"), root / "till3" / "SALE.OLD");
  EXPECT_EQ(shares.DataDirectoryOf("192.168.0.2"), till);
}

TEST_F(TillSharesTest, AnythingButAnotherTillsDataDirectoryMapsToNothing) {
  const TillShares shares(root);
  for (const char* bad : {"C:\\VELDO\\OUT\\x", "\\\\192.168.0.2\\D\\VELDO\\x", "\\\\192.168.0.2\\C\\WINDOWS\\x",
                          "\\\\..\\C\\VELDO\\x", "\\\\a b\\C\\VELDO\\x", "\\\\192.168.0.2\\C\\VELDO\\..\\..\\etc",
                          "\\\\\\C\\VELDO\\x", "\\\\192.168.0.2"}) {
    EXPECT_TRUE(shares.Resolve(bad).empty()) << bad;
  }
  EXPECT_TRUE(shares.DataDirectoryOf("../etc").empty());
}

TEST_F(TillSharesTest, DeliveryLandsWholeUnderItsNameAndLeavesNoTemporaryFile) {
  const fs::path staged = root / "staged.txt";
  Write(staged, "101,COKE,12.5\r\n102,FANTA,11\r\n");
  const fs::path target = TillShares(root).Resolve("\\\\192.168.0.2\\C\\VELDO\\OUT\\plus.txt");
  ASSERT_TRUE(DeliverFile(staged, target));
  EXPECT_EQ(Read(target), "101,COKE,12.5\r\n102,FANTA,11\r\n");
  for (const auto& entry : fs::directory_iterator(target.parent_path())) {
    EXPECT_FALSE(IsTemporaryName(entry.path().filename().string())) << entry.path();
  }
  EXPECT_TRUE(fs::exists(staged)) << "the caller deletes the staged file";
}

TEST_F(TillSharesTest, FailedDeliveryIsReported) {
  const fs::path staged = root / "staged.txt";
  Write(staged, "data");
  EXPECT_FALSE(DeliverFile(staged, root / "unmounted" / "OUT" / "plus.txt")) << "no such folder";
  EXPECT_FALSE(DeliverFile(root / "missing.txt", root / "192.168.0.2" / "OUT" / "x.txt"));
  EXPECT_FALSE(DeliverFile(staged, fs::path()));
  EXPECT_FALSE(fs::exists(root / "192.168.0.2" / "OUT" / "x.txt"));
}

TEST(TemporaryName, ReadersSkipDotNames) {
  EXPECT_TRUE(IsTemporaryName(".plus.txt.a1B2c3"));
  EXPECT_FALSE(IsTemporaryName("plus.txt"));
  EXPECT_FALSE(IsTemporaryName(""));
}

}  // namespace
}  // namespace devices
