// The level an open sale is held at, kept beside SALE.NEW: written before
// the lines priced by it, read back only for the sale it was written for,
// and gone with the sale.
#include "sale/sale_level.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/common/temp_data_dir.h"

namespace {

SaleRecord Item(const char* name, const char* amount) {
  SaleRecord line;
  line.code = "1";
  line.description = name;
  line.quantity = 1;
  line.amount = basic::CCur(std::stod(amount));
  line.clerk_no = 1;
  return line;
}

constexpr SaleLevel kHappyHour{true, true, true};

class SaleLevelTest : public ::testing::Test {
 protected:
  std::filesystem::path sale_file() const { return SaleNewPath(dir.data()); }
  std::filesystem::path record() const { return SaleLevelPath(dir.data()); }

  common_test::TempDataDir dir;
  SaleLevelKeeper keeper;
};

TEST(SaleLevelRecord, ReadsBackWhatItWrites) {
  for (const SaleLevel level : {SaleLevel{}, kHappyHour, TakeAwayLevel(), SaleLevel{false, true, true}}) {
    const std::optional<SaleLevelRecord> read = ParseSaleLevelRecord(FormatSaleLevelRecord(level, Item("BEER[P2]", "20")));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->level, level);
    EXPECT_EQ(read->first_line, FormatSaleRecord(Item("BEER[P2]", "20")));
  }
  const LevelAhead ahead{7, TakeAwayLevel()};
  const std::optional<SaleLevelRecord> read = ParseSaleLevelRecord(FormatSaleLevelRecord(kHappyHour, Item("BEER", "20"), ahead));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->level, kHappyHour);
  EXPECT_EQ(read->ahead, ahead);
  EXPECT_EQ(read->LevelAt(6), TakeAwayLevel());
  EXPECT_EQ(read->LevelAt(7), kHappyHour);
  for (const char* damaged : {"", "PRICE SHIFT=1\r\n",
                              "PRICE SHIFT=1\r\nHAPPY HOUR=1\r\nPRICE 2=1\r\nSALE=x\r\nLINES=x\r\nEARLIER PRICE SHIFT=1\r\n"
                              "EARLIER HAPPY HOUR=0\r\nEARLIER PRICE 2=1\r\n", "PRICE SHIFT=2\r\nHAPPY HOUR=1\r\nPRICE 2=1\r\nSALE=x\r\n",
                              "PRICE SHIFT=1\r\nHAPPY HOUR=1\r\nPRICE 2=1\r\nSOLD=x\r\n"}) {
    EXPECT_FALSE(ParseSaleLevelRecord(damaged)) << damaged;
  }
}

// The first item of a happy hour: the record is on the disk before SALE.NEW
// holds a line, and a restart reads it for that sale alone.
TEST_F(SaleLevelTest, AHeldLevelIsKeptBeforeTheFirstLineAndOnlyForItsSale) {
  const SaleRecord beer = Item("BEER[P2]", "20");
  EXPECT_EQ(keeper.Keep(sale_file(), record(), kHappyHour, {beer}), SaleLevelKeeper::Kept::kKept);
  EXPECT_TRUE(dir.Exists("SALE.LVL"));
  EXPECT_EQ(keeper.Restore(record(), {beer}), kHappyHour);
  EXPECT_EQ(keeper.Restore(record(), {Item("BEER", "30")}), std::nullopt) << "another sale's first line";
  ASSERT_TRUE(AppendSaleRecords(sale_file(), {beer}));
  // The same level again writes nothing more.
  std::filesystem::remove(record());
  EXPECT_EQ(keeper.Keep(sale_file(), record(), kHappyHour, {beer}), SaleLevelKeeper::Kept::kKept);
  EXPECT_FALSE(dir.Exists("SALE.LVL"));
  // A change is written for the sale the file holds.
  EXPECT_EQ(keeper.Keep(sale_file(), record(), SaleLevel{}, {}), SaleLevelKeeper::Kept::kKept);
  EXPECT_EQ(keeper.Restore(record(), {beer}), SaleLevel{});
}

// A sale that keeps no level writes no record; a record a sale that ended
// left behind goes before a new sale's first line.
TEST_F(SaleLevelTest, ARecordLeftBehindIsNoNewSales) {
  const SaleRecord beer = Item("BEER", "30");
  EXPECT_EQ(keeper.Keep(sale_file(), record(), SaleLevel{}, {beer}), SaleLevelKeeper::Kept::kKept);
  EXPECT_FALSE(dir.Exists("SALE.LVL"));
  dir.Write("SALE.LVL", FormatSaleLevelRecord(kHappyHour, beer));
  EXPECT_EQ(keeper.Keep(sale_file(), record(), SaleLevel{}, {beer}), SaleLevelKeeper::Kept::kKept);
  EXPECT_FALSE(dir.Exists("SALE.LVL"));
}

TEST_F(SaleLevelTest, TheRecordGoesWithItsSale) {
  const SaleRecord coke = Item("COKE", "10");
  ASSERT_EQ(keeper.Keep(sale_file(), record(), TakeAwayLevel(), {coke}), SaleLevelKeeper::Kept::kKept);
  ASSERT_TRUE(AppendSaleRecords(sale_file(), {coke}));
  keeper.Forget(sale_file(), record());
  EXPECT_TRUE(dir.Exists("SALE.LVL")) << "the sale is still open";
  std::filesystem::remove(sale_file());
  keeper.Forget(sale_file(), record());
  EXPECT_FALSE(dir.Exists("SALE.LVL"));
}

// The empty SALE.NEW a start leaves for the next sale's lines holds no sale:
// the first line's level is kept for that line, and a record left beside the
// empty file is no sale's.
TEST_F(SaleLevelTest, AnEmptySaleFileHoldsANewSale) {
  const SaleRecord beer = Item("BEER[P2]", "20");
  dir.Write("SALE.NEW", "");
  EXPECT_EQ(keeper.Keep(sale_file(), record(), kHappyHour, {beer}), SaleLevelKeeper::Kept::kKept);
  EXPECT_EQ(keeper.Restore(record(), {beer}), kHappyHour);
  EXPECT_TRUE(keeper.Forget(sale_file(), record()));
  EXPECT_FALSE(dir.Exists("SALE.LVL"));
}

// TAKE AWAY on a sale, then its next item: killed after the record says
// price 2 and before the item's lines reach SALE.NEW, a restart finds the
// sale at the level before the item, and the record made to say so, so
// that later lines are not taken for the item's.
TEST_F(SaleLevelTest, ALevelWrittenAheadOfLinesThatNeverCameIsNotTheSales) {
  const SaleRecord burger = Item("BURGER", "45");
  const SaleLevel shifted{true, false, false};
  ASSERT_TRUE(AppendSaleRecords(sale_file(), {burger, Item("VAT", "5.53")}));
  ASSERT_EQ(keeper.Keep(sale_file(), record(), shifted, {}), SaleLevelKeeper::Kept::kKept);
  const std::string before_the_item = dir.Read("SALE.LVL");
  ASSERT_EQ(keeper.Keep(sale_file(), record(), TakeAwayLevel(), {Item("BURGER", "40"), Item("VAT", "4.91")}),
            SaleLevelKeeper::Kept::kKept);
  const std::vector<SaleRecord> held = {burger, Item("VAT", "5.53")};
  EXPECT_EQ(keeper.Restore(record(), held), shifted);
  std::vector<SaleRecord> with_the_item = held;
  with_the_item.insert(with_the_item.end(), {Item("BURGER", "40"), Item("VAT", "4.91")});
  EXPECT_EQ(keeper.Restore(record(), with_the_item), TakeAwayLevel());

  SaleLevelKeeper restarted;
  restarted.Found(shifted);
  restarted.Settle(record(), held);
  EXPECT_EQ(dir.Read("SALE.LVL"), before_the_item);
  EXPECT_EQ(restarted.Restore(record(), with_the_item), shifted);
}

// Anything but a regular file under the record's name is left alone.
TEST_F(SaleLevelTest, ALinkInTheRecordsPlaceIsLeftAlone) {
  dir.Write("elsewhere.txt", "kept");
  std::filesystem::create_symlink(dir.path("elsewhere.txt"), record());
  EXPECT_EQ(keeper.Keep(sale_file(), record(), kHappyHour, {Item("BEER[P2]", "20")}),
            SaleLevelKeeper::Kept::kNotOwnFile);
  EXPECT_TRUE(std::filesystem::is_symlink(record()));
  EXPECT_EQ(dir.Read("elsewhere.txt"), "kept");
  EXPECT_EQ(keeper.Restore(record(), {Item("BEER[P2]", "20")}), std::nullopt);
  keeper.Forget(sale_file(), record());
  EXPECT_TRUE(std::filesystem::is_symlink(record()));
}

}  // namespace
