/*
 * These tests show how two printer flags choose a mode, with the generic flag checked before the
 * 58mm flag. RaisePrinterFlags only ever sets a flag, from a field that reads true.
 * SelectPrinterByName makes a printer current only on an exact, case-sensitive match of its full
 * name, and a miss leaves the current printer as it was.
 */
#include <gtest/gtest.h>

#include "platform/print/printer.h"
#include "platform/print/test_printer_backend.h"
#include "printing/printer_mode.h"
#include "printing/printer_selection.h"

namespace {

TEST(PrinterMode, GenericFlagIsTestedFirst) {
  EXPECT_EQ(CurrentPrinterMode(false, false), PrinterMode::standard_80mm);
  EXPECT_EQ(CurrentPrinterMode(false, true), PrinterMode::narrow_58mm);
  EXPECT_EQ(CurrentPrinterMode(true, false), PrinterMode::generic_text);
  EXPECT_EQ(CurrentPrinterMode(true, true), PrinterMode::generic_text);
}

// A flag is raised by a boolean true or the text "True". Null, false and "False" leave the flag at
// whatever it already holds.
TEST(PrinterMode, FlagsAreRaisedByTrueFieldsAndNeverClearedByTheReset) {
  bool generic_printer = false;
  bool paper_58mm = false;
  RaisePrinterFlags(basic::Variant(true), basic::Variant::Null(), generic_printer, paper_58mm);
  EXPECT_EQ(CurrentPrinterMode(generic_printer, paper_58mm), PrinterMode::generic_text);
  RaisePrinterFlags(basic::Variant(false), basic::Variant("False"), generic_printer, paper_58mm);
  EXPECT_TRUE(generic_printer) << "the field set back to False leaves the mode until restart";
  EXPECT_FALSE(paper_58mm);
  RaisePrinterFlags(basic::Variant::Null(), basic::Variant("True"), generic_printer, paper_58mm);
  EXPECT_TRUE(paper_58mm);
}

class SelectPrinterTest : public ::testing::Test {
 protected:
  // Two names share the start "EPSON TM-T20", so only a full-name match can pick the longer one.
  print::TestPrinterBackend backend{{"EPSON TM-T20", "KP1 Kitchen", "EPSON TM-T20 Receipt"}};
  print::Printer printer{backend};
};

TEST_F(SelectPrinterTest, ExactNameBecomesCurrent) {
  EXPECT_TRUE(SelectPrinterByName(printer, "KP1 Kitchen"));
  EXPECT_EQ(printer.DeviceName(), "KP1 Kitchen");
  EXPECT_TRUE(SelectPrinterByName(printer, "EPSON TM-T20 Receipt"));
  EXPECT_EQ(printer.DeviceName(), "EPSON TM-T20 Receipt");
}

TEST_F(SelectPrinterTest, OtherCaseOrTheStartOfANameSelectsNothing) {
  ASSERT_TRUE(SelectPrinterByName(printer, "KP1 Kitchen"));
  // A name in other letter case, a leading part of a name, the empty string and a trailing space
  // each fail, and the printer chosen before stays current.
  for (const char* near_miss : {"kp1 kitchen", "KP1", "EPSON", "", "KP1 Kitchen "}) {
    EXPECT_FALSE(SelectPrinterByName(printer, near_miss)) << near_miss;
    EXPECT_EQ(printer.DeviceName(), "KP1 Kitchen");
  }
}

}  // namespace
