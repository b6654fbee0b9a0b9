// The Utilities window's housekeeping keys: Delete Pending Updates by POS
// number, CLEAR STORAGES with its log line (also on an empty folder, never
// after No), and Group B reset to the name of Group_B's first row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/utilities/utilities_fixture.h"
#include "utilities/util_form.h"

namespace {

// Each press builds and loads a new Util window over the fixture's till, so no window state
// carries over between presses.
class HousekeepingTest : public UtilitiesTest {
 protected:
  // The pointer to member lets one helper press any key. Load runs first so the key acts as it
  // would on a window that has been shown.
  void Press(forms::CommandButton Util::*key) {
    Util util(app, till);
    util.Load();
    (util.*key).Click.Raise();
  }
};

TEST_F(HousekeepingTest, DeletePendingUpdatesFollowsThePosNumber) {
  struct Case {
    int pos_number;
    bool staged_go;
    bool intake_goes;
  };
  // POS 1 deletes the staged NEW folders and keeps IN. POS 5 and 9 delete IN and keep NEW. POS 12
  // deletes neither, and OUT is kept in every case.
  for (const Case& c : {Case{1, true, false}, Case{5, false, true}, Case{9, false, true}, Case{12, false, false}}) {
    // The files are written again on each pass because an earlier pass may have deleted them.
    dir.Write("NEW/POS1/PLU.TXT", "x\r\n");
    dir.Write("NEW/POS8/CLERK.TXT", "x\r\n");
    dir.Write("IN/PLU.TXT", "x\r\n");
    dir.Write("OUT/STOCK.TXT", "1,2\r\n");
    till.state.pos_number = static_cast<std::uint8_t>(c.pos_number);
    // Clearing the records leaves Messages holding only this pass's message.
    dialogs.ClearRecords();
    dialogs.QueueAnswer(forms::vbOK);
    Press(&Util::Command4);
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{" All pending updates have been deleted..."});
    EXPECT_EQ(dir.Exists("NEW/POS1/PLU.TXT"), !c.staged_go) << c.pos_number;
    EXPECT_EQ(dir.Exists("NEW/POS8/CLERK.TXT"), !c.staged_go) << c.pos_number;
    EXPECT_EQ(dir.Exists("IN/PLU.TXT"), !c.intake_goes) << c.pos_number;
    EXPECT_TRUE(dir.Exists("OUT/STOCK.TXT"));
  }
}

TEST_F(HousekeepingTest, ClearStoragesAnsweredNoWritesNothing) {
  dir.Write("STORAGE/31.txt", "x\r\n");
  dialogs.QueueAnswer(forms::vbNo);
  // After No, both the parked file and the log stay as they were.
  Press(&Util::Command11);
  EXPECT_TRUE(dir.Exists("STORAGE/31.txt"));
  EXPECT_FALSE(dir.Exists("log/5032026.txt"));
}

TEST_F(HousekeepingTest, ClearStoragesLogsAlsoOnAnEmptyFolder) {
  // The log line is written whether or not STORAGE held a file, so the two presses leave two
  // identical lines.
  for (bool parked : {true, false}) {
    if (parked) dir.Write("STORAGE/31.txt", "x\r\n");
    dialogs.QueueAnswer(forms::vbYes);
    dialogs.QueueAnswer(forms::vbOK);
    Press(&Util::Command11);
    EXPECT_FALSE(dir.Exists("STORAGE/31.txt"));
    EXPECT_EQ(dialogs.Messages().back(), "All storages deleted");
  }
  EXPECT_EQ(dir.Read("log/5032026.txt"), common_test::CrLf({"...All storages DELETED...14:32:05",
                                                            "...All storages DELETED...14:32:05"}));
}

TEST_F(HousekeepingTest, GroupBResetTakesTheFirstRowsNameWhateverItsNumber) {
  // Group_B's first row has groupid 150. The products are still set to group 1, with that row's
  // name, and the row's own number is left alone.
  SetField("Group_B", 1, "groupid", std::int16_t{150});
  SetField("Group_B", 1, "group_name", std::string("HOUSE"));
  SetField("Products", 1, "groupb_num", std::int16_t{9});
  AddProduct(2, "TEA");
  SetField("Products", 2, "groupb_num", std::int16_t{40});
  SetField("Products", 2, "groupb_name", std::string("HOT"));
  // The confirmation, the administrator code, then the OK for "Done".
  dialogs.QueueAnswer(forms::vbYes);
  dialogs.QueueInput("5027");
  dialogs.QueueAnswer(forms::vbOK);
  Press(&Util::Command12);
  EXPECT_EQ(dialogs.Messages().back(), "Done");
  for (int row : {1, 2}) {
    EXPECT_EQ(Get("Products", row, "groupb_num").ToLong(), 1);
    EXPECT_EQ(Get("Products", row, "groupb_name").ToString(), "HOUSE");
  }
  EXPECT_EQ(Get("Group_B", 1, "groupid").ToLong(), 150);
}

TEST_F(HousekeepingTest, GroupBResetRefusedByAWrongCode) {
  SetField("Products", 1, "groupb_num", std::int16_t{9});
  dialogs.QueueAnswer(forms::vbYes);
  // "05027" is refused because the code must match exactly, and the product keeps group 9.
  dialogs.QueueInput("05027");
  dialogs.QueueAnswer(forms::vbOK);
  Press(&Util::Command12);
  EXPECT_EQ(dialogs.Messages().back(), "Incorrect Password...");
  EXPECT_EQ(Get("Products", 1, "groupb_num").ToLong(), 9);
}

TEST_F(HousekeepingTest, KeysWithoutAnActionCannotBePressed) {
  Util util(app, till);
  // On a window that has not been loaded, these three keys are disabled.
  for (forms::CommandButton* key : {&util.Command8, &util.Command5, &util.Command7}) EXPECT_FALSE(key->Enabled());
}

}  // namespace
