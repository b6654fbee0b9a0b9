// A link to a file or a folder outside the data directory, or a pipe, put at
// a name fenmar's daily copies, its repair or its deletion of the sale files
// use: the work leaves it alone, changes nothing outside and never waits on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

#include "fenmar/daily_copies.h"
#include "fenmar/database_repair.h"
#include "platform/forms/user_input.h"
#include "tests/common/planted_names.h"
#include "tests/fenmar/fenmar_fixture.h"

namespace {

namespace fs = std::filesystem;
using common_test::OutsideWorld;
using common_test::Plant;

enum class Work { kDailyCopies, kRepair, kDeleteSaleFiles };

struct Case {
  Work work;
  const char* name;  // below the data directory's parent: the data directory is "data"
};

const Case kCases[] = {
    {Work::kDailyCopies, "data/media.mdb"},
    {Work::kDailyCopies, "data/BACK"},
    {Work::kDailyCopies, "data/BACK/REPAIR"},
    {Work::kDailyCopies, "data/BACK/REPAIR/MEDIA532026.MDB"},
    {Work::kDailyCopies, "data/BACK/REPAIR/.MEDIA532026.MDB.orvex-tmp-part"},
    {Work::kRepair, "data/media.mdb"},
    {Work::kRepair, "data/media.mdb-wal"},
    {Work::kRepair, "data/cmpmedia.mdb"},
    {Work::kRepair, "data/.media.mdb.orvex-tmp-new"},
    {Work::kRepair, "data/.media.mdb.orvex-tmp-recovered"},
    {Work::kDeleteSaleFiles, "data/SALE.NEW"},
    {Work::kDeleteSaleFiles, "data/SALE.OLD"},
    {Work::kDeleteSaleFiles, "data/media.mdb"},
};

class FenmarPlantedTest : public fenmar_test::FenmarFixture,
                          public ::testing::WithParamInterface<std::tuple<Case, Plant>> {
 protected:
  fs::path Beside(const std::string& name) const { return dir_.data().root().parent_path() / name; }

  void Run(Work work) {
    switch (work) {
      case Work::kDailyCopies: (void)MakeDailyCopies(dir_.data(), clock_.Now(), 0); break;
      case Work::kRepair:
        try {
          (void)RepairAndCompact(dir_.data(), "media.mdb", {.busy_timeout_ms = 0});
        } catch (const std::exception&) {
          // Told to the operator as any failed repair is.
        }
        break;
      case Work::kDeleteSaleFiles:
        // The start's box on a copy it could not make, then one on each sale file.
        for (int box = 0; box < 4; ++box) dialogs_.QueueAnswer(forms::vbOK);
        StartProgram();
        forms::ClickControl(window().Command4);
        app_->DoEvents();
        EndProgram();
        break;
    }
  }

  OutsideWorld outside{dir_.data().root().parent_path() / "outside"};
};

TEST_P(FenmarPlantedTest, TheWorkLeavesThePlantedNameAloneAndChangesNothingOutside) {
  const auto [c, plant] = GetParam();
  MakeDatabases(20);
  dir_.Write("SALE.NEW", "\"101\",\"COKE\",1,12.5,1,0,0\r\n");
  dir_.Write("SALE.OLD", "\"102\",\"TEA\",1,9,1,0,0\r\n");
  outside.PlantAt(Beside(c.name), plant);
  Run(c.work);
  EXPECT_TRUE(outside.Unchanged()) << c.name << ": " << PlantName(plant);
  EXPECT_TRUE(fs::is_symlink(Beside(c.name)) || fs::is_fifo(Beside(c.name))) << c.name << " was not left alone";
}

INSTANTIATE_TEST_SUITE_P(EveryName, FenmarPlantedTest,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(Plant::kFileLink, Plant::kFolderLink, Plant::kFifo)));

}  // namespace
