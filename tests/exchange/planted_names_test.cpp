// A link to a file or a folder outside the data directory, or a pipe, put at
// a name the intake of transfer files or the master's delivery uses, on this
// till or on another till's share: the work leaves it alone, changes nothing
// outside and never waits on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

#include "exchange/transfer_intake.h"
#include "tests/common/planted_names.h"
#include "tests/exchange/exchange_world.h"

namespace {

namespace fs = std::filesystem;
using common_test::OutsideWorld;
using common_test::Plant;
using exchange_test::ExchangeWorld;
using exchange_test::WriteFile;

// Every name is tried with each plant: a link to a file, a link to a folder and a pipe.
constexpr auto kAllPlants = {Plant::kFileLink, Plant::kFolderLink, Plant::kFifo};

// Beside puts a name under the data directory's parent, so "data/IN" lands in the data directory
// itself. The outside folder sits beside it, and Unchanged checks that the plant's surroundings
// there were not altered.
class ExchangePlantedTest : public ::testing::TestWithParam<std::tuple<const char*, Plant>>, public ExchangeWorld {
 protected:
  fs::path Beside(const std::string& name) const { return dir.data().root().parent_path() / name; }
  OutsideWorld outside{dir.data().root().parent_path() / "outside"};
};

// Names below the data directory's parent: the data directory is "data".
class IntakePlantedTest : public ExchangePlantedTest {};

// The names include the folders, the transfer and stock files, the hidden .intake and .taken marks
// the intake makes beside a file, and the day's log.
const char* const kIntakeNames[] = {
    "data/IN",        "data/IN/GROUP.TXT",  "data/IN/.GROUP.TXT.intake", "data/IN/.GROUP.TXT.taken",
    "data/OUT",       "data/OUT/STOCK.TXT", "data/OUT/MSTOCK.TXT",       "data/log",
    "data/log/5032026.txt",
};

TEST_P(IntakePlantedTest, TheIntakeLeavesThePlantedNameAlone) {
  const auto [name, plant] = GetParam();
  // Both files hold lines that are not valid records, and OUT/STOCK.TXT holds a stock line, so the
  // intake has work at each name.
  dir.Write("IN/GROUP.TXT", "not a group line\r\n");
  dir.Write("IN/PLU.TXT", "not a product line\r\n");
  dir.Write("OUT/STOCK.TXT", "1,2\r\n");
  outside.PlantAt(Beside(name), plant);
  {
    std::unique_ptr<exchange_test::MasterProgram> program = Start();
    // A zero settle time keeps the intake from waiting. The second run meets whatever marks the
    // first one left.
    TakeInTransferFiles(program->till, {.settle = std::chrono::nanoseconds(0)});
    TakeInTransferFiles(program->till, {.settle = std::chrono::nanoseconds(0)});
  }
  EXPECT_TRUE(outside.Unchanged()) << name << ": " << PlantName(plant);
  // Afterwards the planted name must still be a link or a pipe, not replaced or followed.
  EXPECT_TRUE(fs::is_symlink(Beside(name)) || fs::is_fifo(Beside(name))) << name << " was not left alone";
}

INSTANTIATE_TEST_SUITE_P(EveryName, IntakePlantedTest,
                         ::testing::Combine(::testing::ValuesIn(kIntakeNames), ::testing::ValuesIn(kAllPlants)));

class DeliveryPlantedTest : public ExchangePlantedTest {};

const char* const kDeliveryNames[] = {
    "data/NEW",
    "data/NEW/POS2",
    "data/NEW/POS2/PLU.TXT",
    "data/NEW/POS2/MSTOCK.TXT",
    "data/tills/10.0.0.2",
    "data/tills/10.0.0.2/IN",
    "data/tills/10.0.0.2/IN/PLU.TXT",
    "data/tills/10.0.0.2/IN/.PLU.TXT.intake",
    "data/tills/10.0.0.2/IN/.PLU.TXT.taken",
    "data/tills/10.0.0.2/OUT",
    "data/tills/10.0.0.2/OUT/MSTOCK.TXT",
    "data/tills/10.0.0.2/media.mdb",
};

TEST_P(DeliveryPlantedTest, TheMastersPassLeavesThePlantedNameAlone) {
  const auto [name, plant] = GetParam();
  const fs::path till_folder = TillFolder("10.0.0.2");
  WriteFile(dir.path("NEW/POS2/PLU.TXT"), "for the till\r\n");
  WriteFile(dir.path("NEW/POS2/GROUP.TXT"), "for the till\r\n");
  WriteFile(till_folder / "OUT/MSTOCK.TXT", "1,2\r\n");
  outside.PlantAt(Beside(name), plant);
  {
    std::unique_ptr<exchange_test::MasterProgram> program = Start();
    SetTill(program->till, 2, true, "10.0.0.2");
    pinger.SetAnswering("10.0.0.2", true);
    // Two passes, so a batch collected in the first is applied in the second with the plant still
    // present.
    program->Pass();
    program->Pass();
  }
  EXPECT_TRUE(outside.Unchanged()) << name << ": " << PlantName(plant);
  EXPECT_TRUE(fs::is_symlink(Beside(name)) || fs::is_fifo(Beside(name))) << name << " was not left alone";
}

INSTANTIATE_TEST_SUITE_P(EveryName, DeliveryPlantedTest,
                         ::testing::Combine(::testing::ValuesIn(kDeliveryNames), ::testing::ValuesIn(kAllPlants)));

}  // namespace
