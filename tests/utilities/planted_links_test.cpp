// A link planted in the data directory (a share other tills write) at
// SALE.OLD, JNL, TAB, IN or STORAGE leads nowhere: Initialize System, Delete
// DataBase, Delete Pending Updates and CLEAR STORAGES empty only the till's
// own files in its real folders, and what lies outside stays byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/pending_work_completion.h"
#include "tests/utilities/utilities_fixture.h"
#include "utilities/database_reset.h"
#include "utilities/totals_clearing.h"
#include "utilities/util_form.h"

namespace {

namespace fs = std::filesystem;

class PlantedLinksTest : public UtilitiesTest {
 protected:
  PlantedLinksTest() {
    fs::create_directories(Outside());
    WriteOutside("note.txt", "do not touch\r\n");
    WriteOutside("5032026.TXT", "not the journal\r\n");
  }
  fs::path Outside() const { return dir.data().root().parent_path() / "outside"; }
  void WriteOutside(const std::string& name, const std::string& bytes) {
    std::ofstream(Outside() / name, std::ios::binary) << bytes;
  }
  std::string ReadOutside(const std::string& name) const {
    std::ifstream in(Outside() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // `name` in the data directory becomes a link to the folder outside.
  void LinkFolder(const std::string& name) {
    fs::remove_all(dir.path(name));
    fs::create_directory_symlink(Outside(), dir.path(name));
  }
  void ExpectOutsideUntouched() const {
    EXPECT_EQ(ReadOutside("note.txt"), "do not touch\r\n");
    EXPECT_EQ(ReadOutside("5032026.TXT"), "not the journal\r\n");
  }
  void Press(forms::CommandButton Util::*key) {
    Util util(app, till);
    util.Load();
    (util.*key).Click.Raise();
  }
};

TEST_F(PlantedLinksTest, InitializeSystemCutsNoFileThroughALinkAtSaleOld) {
  fs::create_symlink(Outside() / "note.txt", dir.path("SALE.OLD"));
  ClearSelectedItems(till, {.totals = true});
  const std::vector<std::string> problems = FinishPendingWork(till);
  ExpectOutsideUntouched();
  EXPECT_TRUE(fs::is_symlink(dir.path("SALE.OLD")));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_TRUE(problems[0].ends_with("left alone")) << problems[0];
}

// A SALE.OLD with a second name (an owner's copy made of hard links) is the
// till's own file: emptied as any other, nothing left undone.
TEST_F(PlantedLinksTest, InitializeSystemEmptiesASaleOldWithASecondName) {
  fs::create_hard_link(Outside() / "note.txt", dir.path("SALE.OLD"));
  ClearSelectedItems(till, {.totals = true});
  EXPECT_TRUE(FinishPendingWork(till).empty());
  EXPECT_EQ(dir.Read("SALE.OLD"), "");
  EXPECT_EQ(fs::hard_link_count(dir.path("SALE.OLD")), 2u);
}

TEST_F(PlantedLinksTest, InitializeSystemAndDeleteDataBaseEmptyNoFolderThroughALink) {
  for (const char* folder : {"JNL", "TAB"}) {
    LinkFolder(folder);
    ClearSelectedItems(till, {.totals = true});
    (void)FinishPendingWork(till);
    ExpectOutsideUntouched();
    ResetDatabaseToDefaults(till);
    (void)FinishPendingWork(till);
    ExpectOutsideUntouched();
    fs::remove(dir.path(folder));
  }
}

TEST_F(PlantedLinksTest, DeletePendingUpdatesAndClearStoragesEmptyNoFolderThroughALink) {
  struct Case {
    const char* folder;
    forms::CommandButton Util::*key;
    int pos_number;
    bool asks;  // CLEAR STORAGES asks first
  };
  for (const Case& c : {Case{"IN", &Util::Command4, 5, false}, Case{"NEW/POS3", &Util::Command4, 1, false},
                        Case{"STORAGE", &Util::Command11, 1, true}}) {
    fs::create_directories(dir.path(c.folder).parent_path());
    LinkFolder(c.folder);
    till.state.pos_number = static_cast<std::uint8_t>(c.pos_number);
    dialogs.ClearRecords();
    if (c.asks) dialogs.QueueAnswer(forms::vbYes);
    dialogs.QueueAnswer(forms::vbOK);
    Press(c.key);
    ExpectOutsideUntouched();
    ASSERT_FALSE(dialogs.Messages().empty()) << c.folder;
    EXPECT_NE(dialogs.Messages().back().find("left alone"), std::string::npos) << dialogs.Messages().back();
    fs::remove(dir.path(c.folder));
  }
}

TEST_F(PlantedLinksTest, AnEmptiedFolderLeavesALinkInItAlone) {
  dir.Write("STORAGE/31.txt", "x\r\n");
  fs::create_symlink(Outside() / "note.txt", dir.path("STORAGE/32.txt"));
  dialogs.QueueAnswer(forms::vbYes);
  dialogs.QueueAnswer(forms::vbOK);
  Press(&Util::Command11);
  EXPECT_FALSE(dir.Exists("STORAGE/31.txt"));
  EXPECT_TRUE(fs::is_symlink(dir.path("STORAGE/32.txt")));
  ExpectOutsideUntouched();
}

}  // namespace
