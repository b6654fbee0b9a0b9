// A link to a file or a folder outside the data directory, or a pipe, put at
// a name Initialize System, Delete DataBase, Delete Pending Updates, CLEAR
// STORAGES or an import uses: the work leaves it alone, changes nothing
// outside, never waits on it, and the next start finds nothing it cannot end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

#include "app/pending_work_completion.h"
#include "platform/forms/scripted_dialog_host.h"
#include "tests/common/old_tabs_table.h"
#include "tests/common/planted_names.h"
#include "tests/utilities/utilities_fixture.h"
#include "tools/jet-file/jet_file_writer.h"
#include "utilities/database_reset.h"
#include "utilities/jxf_import.h"
#include "utilities/tab_totals_import.h"
#include "utilities/totals_clearing.h"
#include "utilities/util_form.h"

namespace {

namespace fs = std::filesystem;
using common_test::OutsideWorld;
using common_test::Plant;

enum class Work { kInitializeSystem, kDeleteDataBase, kDeletePendingOnMaster, kDeletePendingOnTill, kClearStorages,
                  kImportCsv, kImportJxf, kImportTabTotals };

struct Case {
  Work work;
  const char* name;  // below the data directory's parent: the data directory is "data"
};

const Case kCases[] = {
    {Work::kInitializeSystem, "data/JNL"},
    {Work::kInitializeSystem, "data/JNL/5032026.TXT"}, {Work::kInitializeSystem, "data/TAB"},
    {Work::kInitializeSystem, "data/TAB/TAB4.NEW"},    {Work::kInitializeSystem, "data/log"},
    {Work::kInitializeSystem, "data/log/5032026.txt"}, {Work::kDeleteDataBase, "data/TAB"},
    {Work::kDeleteDataBase, "data/TAB/TAB4.NEW"},      {Work::kDeletePendingOnMaster, "data/NEW"},
    {Work::kDeletePendingOnMaster, "data/NEW/POS1"},   {Work::kDeletePendingOnMaster, "data/NEW/POS1/PLU.TXT"},
    {Work::kDeletePendingOnTill, "data/IN"},           {Work::kDeletePendingOnTill, "data/IN/PLU.TXT"},
    {Work::kClearStorages, "data/STORAGE"},            {Work::kClearStorages, "data/STORAGE/31.txt"},
    {Work::kClearStorages, "data/log/5032026.txt"},    {Work::kImportCsv, "data/plu.csv"},
    {Work::kImportJxf, "data/plu.jxf"},                {Work::kImportTabTotals, "upgrade"},
    {Work::kImportTabTotals, "upgrade/media.mdb"},     {Work::kImportTabTotals, "upgrade/TAB"},
    {Work::kImportTabTotals, "upgrade/TAB/TAB1.NEW"},  {Work::kImportTabTotals, "upgrade/TAB.CSV"},
};

class UtilitiesPlantedTest : public UtilitiesTest, public ::testing::WithParamInterface<std::tuple<Case, Plant>> {
 protected:
  fs::path Beside(const std::string& name) const { return dir.data().root().parent_path() / name; }

  // Every file the works use, so each has something to do.
  void WriteTheTillsFiles() {
    for (const char* name : {"SALE.OLD", "JNL/5032026.TXT", "TAB/TAB4.NEW", "log/5032026.txt", "NEW/POS1/PLU.TXT",
                             "IN/PLU.TXT", "STORAGE/31.txt"}) {
      dir.Write(name, "x\r\n");
    }
    dir.Write("plu.csv", "1,TEA,1.00,1,1,1\r\n");
    dir.Write("plu.jxf", "x\r\n");
    fs::create_directories(Beside("upgrade/TAB"));
    jet::WriteJetFile(Beside("upgrade/media.mdb"),
                      {common_test::OldTabsTable({{"1", "1", "TAB 1", "12.50", "SMITH", "True", "False"}})});
    std::ofstream(Beside("upgrade/TAB/TAB1.NEW"), std::ios::binary) << "\"1\",\"TEA\",1,9,1,0\r\n";
  }

  void Press(forms::CommandButton Util::*key) {
    Util util(app, till);
    util.Load();
    (util.*key).Click.Raise();
  }

  void Run(Work work) {
    // Enough answers for every prompt the work may show; those left over are no fault.
    const auto answers = [this](std::initializer_list<int> buttons) {
      for (int button : buttons) dialogs.QueueAnswer(button);
    };
    switch (work) {
      case Work::kInitializeSystem: ClearSelectedItems(till, {.stock = true, .totals = true}); break;
      case Work::kDeleteDataBase: ResetDatabaseToDefaults(till); break;
      case Work::kDeletePendingOnMaster:
      case Work::kDeletePendingOnTill:
        till.state.pos_number = work == Work::kDeletePendingOnMaster ? 1 : 5;
        answers({forms::vbOK});
        Press(&Util::Command4);
        break;
      case Work::kClearStorages:
        answers({forms::vbYes, forms::vbOK});
        Press(&Util::Command11);
        break;
      case Work::kImportCsv:
        answers({forms::vbOK});
        Press(&Util::Command1);
        break;
      case Work::kImportJxf:
        answers({forms::vbYes});
        dialogs.QueueInput("5027");
        answers({forms::vbOK});
        RunJxfImport(app_form, till);
        break;
      case Work::kImportTabTotals:
        answers({forms::vbOK, forms::vbYes});
        dialogs.QueueInput("5027");
        answers({forms::vbOK, forms::vbOK});
        RunTabTotalsImport(app_form, till);
        break;
    }
    (void)FinishPendingWork(till);
  }

  forms::Form app_form{app, "Util"};
  OutsideWorld outside{dir.data().root().parent_path() / "outside"};
};

TEST_P(UtilitiesPlantedTest, TheWorkLeavesThePlantedNameAloneAndChangesNothingOutside) {
  const auto [c, plant] = GetParam();
  WriteTheTillsFiles();
  outside.PlantAt(Beside(c.name), plant);
  try {
    Run(c.work);
  } catch (const forms::UnexpectedDialog& dialog) {
    // A prompt the table did not foresee ends the work; what it did so far still counts.
  }
  EXPECT_TRUE(outside.Unchanged()) << c.name << ": " << PlantName(plant);
  EXPECT_TRUE(fs::is_symlink(Beside(c.name)) || fs::is_fifo(Beside(c.name))) << c.name << " was not left alone";
  // A start after it ends without waiting and leaves the outside as it was.
  (void)FinishPendingWork(till);
  EXPECT_TRUE(outside.Unchanged()) << c.name << ": " << PlantName(plant) << ", at the next start";
}

INSTANTIATE_TEST_SUITE_P(EveryName, UtilitiesPlantedTest,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(Plant::kFileLink, Plant::kFolderLink, Plant::kFifo)));

}  // namespace

namespace {

// The previous version's database linked in from outside is not read: the
// import says so and takes nothing over.
TEST_F(UtilitiesPlantedTest, AnAccessFileLinkedInFromOutsideIsNotTakenOver) {
  const fs::path outside_media = Beside("outside/old.mdb");
  jet::WriteJetFile(outside_media,
                    {common_test::OldTabsTable({{"1", "1", "OUTSIDE", "99.00", "SOMEONE", "True", "False"}})});
  fs::create_directories(Beside("upgrade"));
  fs::create_symlink(outside_media, Beside("upgrade/media.mdb"));
  dialogs.QueueAnswer(forms::vbOK);
  dialogs.QueueAnswer(forms::vbYes);
  dialogs.QueueInput("5027");
  dialogs.QueueAnswer(forms::vbOK);
  const std::int64_t tabs_before = Rows("Tabs");
  const std::string tab_1_before = till.media().OpenRecordset("Tabs").Field("tab_name").ToString();
  RunTabTotalsImport(app_form, till);
  ASSERT_FALSE(dialogs.Messages().empty());
  EXPECT_EQ(dialogs.Messages().back(),
            "Upgrade cannot be done: media.mdb is not the till's own file or folder (a link, a pipe or a device), "
            "left alone. Nothing was changed.");
  EXPECT_EQ(Rows("Tabs"), tabs_before);
  EXPECT_EQ(till.media().OpenRecordset("Tabs").Field("tab_name").ToString(), tab_1_before);
}

}  // namespace
