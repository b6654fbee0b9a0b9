// The utilities' keys that change the databases or delete files check the
// utilities right where the work is done: a clerk without it is refused
// before any prompt, and nothing changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backoffice/clerk_right.h"
#include "tests/utilities/utilities_fixture.h"
#include "utilities/util_form.h"

namespace {

class UtilityRightsTest : public UtilitiesTest {};

TEST_F(UtilityRightsTest, ImportQxrFileWithoutTheUtilitiesRightIsRefusedBeforeAnyPrompt) {
  AddProduct(101, "PIE");
  dir.Write("plus.old",
            "0,0,0,0,101,JOE PIE,0,150,0,0,0,YNNNNNNY,NNNNNNNN,0,0,1250,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
            "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n");
  SetField("clerk", 2, "utilities_access", false);  // clerk 1's row
  Util util(app, till);
  util.Load();
  dialogs.QueueAnswer(forms::vbOK);
  util.Command6.Click.Raise();
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{std::string(kNoRightMessage)});
  EXPECT_EQ(dialogs.Unused(), 0u) << "no confirmation and no code were asked";
  db::Recordset products = till.veldo().OpenRecordset("Products");
  products.MoveLast();
  EXPECT_EQ(products.Field("ProductName").ToString(), "PIE");
  EXPECT_TRUE(dir.Exists("plus.old"));
}

}  // namespace
