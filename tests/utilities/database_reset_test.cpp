// The database reset: one transaction over both databases, the TAB folder
// emptied after its commit (and at the next start when the program stopped
// first), the first product row kept whatever its number, an empty
// catalogue given PLU 1, and nothing changed by a refusal or a failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/pending_work_completion.h"
#include "common/pending_work.h"
#include "tests/utilities/utilities_fixture.h"
#include "utilities/database_reset.h"
#include "utilities/util_form.h"

namespace {

class DatabaseResetTest : public UtilitiesTest {
 protected:
  void PressDeleteDataBase() {
    Util util(app, till);
    util.Load();
    util.Command2.Click.Raise();
  }
};

TEST_F(DatabaseResetTest, EmptyCatalogueGetsOpenDepartment) {
  till.veldo().Execute("DELETE FROM Products");
  ResetDatabaseToDefaults(till);
  ASSERT_EQ(Rows("Products"), 1);
  EXPECT_EQ(Get("Products", 1, "PRODUCTID").ToDouble(), 1.0);
  EXPECT_EQ(Get("Products", 1, "ProductName").ToString(), "Open Department");
  EXPECT_EQ(Get("Products", 1, "price1").ToString(), "1");
  EXPECT_EQ(Get("Products", 1, "photo").ToString(), "NONE");
}

TEST_F(DatabaseResetTest, FirstRowSurvivesRenumberedKeepingItsOwnFields) {
  SetField("Products", 1, "PRODUCTID", 555.0);
  SetField("Products", 1, "main_stk_item", 555.0);
  SetField("Products", 1, "prep2", std::int16_t{4});
  SetField("Products", 1, "day3_sales", basic::Currency::FromInt(70));
  AddProduct(1, "TAKES NUMBER ONE");
  AddProduct(2, "TEA");
  ResetDatabaseToDefaults(till);
  ASSERT_EQ(Rows("Products"), 1);
  EXPECT_EQ(Get("Products", 1, "PRODUCTID").ToDouble(), 1.0);
  EXPECT_EQ(Get("Products", 1, "ProductName").ToString(), "Open Department");
  EXPECT_EQ(Get("Products", 1, "main_stk_item").ToDouble(), 555.0);
  EXPECT_EQ(Get("Products", 1, "prep2").ToLong(), 4);
  EXPECT_EQ(Get("Products", 1, "day3_sales").ToString(), "70");
}

// The emptying of TAB is recorded in the commit: a program that stopped
// right after it finds the work at the next start.
TEST_F(DatabaseResetTest, TabFolderIsEmptiedAfterTheCommitOrAtTheNextStart) {
  dir.Write("TAB/TAB7.NEW", "\"1\",\"TEA\",1,9,1,0,0\r\n");
  dir.Write("TAB/TAB77.OLD", "x\r\n");
  std::filesystem::create_directories(dir.path("TAB/keep"));
  ResetDatabaseToDefaults(till);
  EXPECT_TRUE(dir.Exists("TAB/TAB7.NEW"));
  ASSERT_EQ(ReadPendingWork(till.media()).size(), 1u);
  EXPECT_TRUE(FinishPendingWork(till).empty());
  EXPECT_FALSE(dir.Exists("TAB/TAB7.NEW"));
  EXPECT_FALSE(dir.Exists("TAB/TAB77.OLD"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path("TAB/keep")));
  EXPECT_TRUE(ReadPendingWork(till.media()).empty());
}

// A table short of its columns makes the reset fail part way: it is rolled
// back whole and the clerk is told nothing was changed.
TEST_F(DatabaseResetTest, FailurePartWayChangesNothing) {
  AddProduct(2, "TEA");
  SetField("Group", 1, "group_name", std::string("DRINKS"));
  SetField("clerk", 2, "clerk_total", basic::Currency::FromInt(40));
  dir.Write("TAB/TAB7.NEW", "x\r\n");
  till.veldo().DeleteField("Prep", "choice20");
  dialogs.QueueAnswer(forms::vbYes);
  dialogs.QueueInput("5027");
  dialogs.QueueAnswer(forms::vbOK);
  PressDeleteDataBase();
  ASSERT_EQ(dialogs.Messages().size(), 2u);
  EXPECT_TRUE(dialogs.Messages()[1].starts_with("The database was not reset: ")) << dialogs.Messages()[1];
  EXPECT_EQ(Rows("Products"), 2);
  EXPECT_EQ(Get("Group", 1, "group_name").ToString(), "DRINKS");
  EXPECT_EQ(Get("clerk", 2, "clerk_total").ToString(), "40");
  EXPECT_TRUE(dir.Exists("TAB/TAB7.NEW"));
  EXPECT_TRUE(ReadPendingWork(till.media()).empty());
}

TEST_F(DatabaseResetTest, ClerkWithoutTheUtilitiesRightIsRefusedBeforeAnyPrompt) {
  AddProduct(2, "TEA");
  SetField("clerk", 2, "utilities_access", false);
  dialogs.QueueAnswer(forms::vbOK);
  PressDeleteDataBase();
  EXPECT_EQ(dialogs.Messages(),
            std::vector<std::string>{"The logged on clerk does not have the right to change this...."});
  EXPECT_EQ(Rows("Products"), 2);
}

}  // namespace
