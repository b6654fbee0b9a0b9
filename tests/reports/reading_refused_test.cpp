// A reading (X FINANCIAL, X2 FINANCIAL, X PLU, X2 PLU) whose number cannot
// be saved (a full disk) is refused whole: the clerk is told why, naming
// the file that could not be written, nothing of it is printed (nor left
// ahead of the next report), and the number stays; taken again once the
// disk has room, it prints under that same number.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "reports/financial_header.h"
#include "reports/report_menu.h"
#include "tests/reports/reports_fixture.h"

namespace {

class ReadingRefusedTest : public ReportsTest {};

struct Reading {
  const char* name;
  forms::CommandButton Reports::*key;
  const char* number_field;
  const char* title;
};

TEST_F(ReadingRefusedTest, AFullDiskAtTheNumberPrintsNothingAndKeepsTheNumber) {
  const Reading readings[] = {
      {"X FINANCIAL", &Reports::XFIN, "x_number", "X FINANCIAL REPORT"},
      {"X2 FINANCIAL", &Reports::x2FIN, "x2_number", "X2 FINANCIAL REPORT"},
      {"X PLU", &Reports::XPLU, "x_plu_num", "X PLU REPORT"},
      {"X2 PLU", &Reports::X2PLU, "X2_plu_num", "X2 PLU REPORT"},
  };
  till.state.cash_declared = true;  // no count asked for
  for (const Reading& reading : readings) {
    SCOPED_TRACE(reading.name);
    Reports menu(app, till);
    menu.Load();
    (menu.*reading.key).SetEnabled(true);
    SetField("media", 1, reading.number_field, static_cast<std::int16_t>(41));
    const std::size_t printed = printers.documents().size();
    dialogs.ClearRecords();
    till.media().FailNextCommit("media", db::Database::RowWrite::kChange);
    dialogs.QueueAnswer(forms::vbOK);
    (menu.*reading.key).Click.Raise();
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    const std::string said = dialogs.Messages()[0];
    EXPECT_EQ(said.rfind("The report was not printed: media.mdb: ", 0), 0u)
        << said;
    EXPECT_EQ(said.find("veldo.mdb"), std::string::npos) << said;
    EXPECT_EQ(printers.documents().size(), printed);
    EXPECT_EQ(ReportNumber(till.media(), reading.number_field), 41);

    (menu.*reading.key).Click.Raise();
    ASSERT_EQ(printers.documents().size(), printed + 1);
    const std::string text = printers.PrintedText(printers.documents().size());
    EXPECT_NE(text.find("NUMBER...41"), std::string::npos) << text;
    EXPECT_EQ(text.find(reading.title), text.rfind(reading.title)) << "no half report ahead of it:\n" << text;
    EXPECT_EQ(ReportNumber(till.media(), reading.number_field), 42);
    EXPECT_EQ(dialogs.Unused(), 0u);
  }
}

}  // namespace
