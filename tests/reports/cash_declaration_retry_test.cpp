// The counted drawer is not lost with a report that never reached the
// printer: an X report the printer refused, or a Z report whose close
// failed, leaves the declaration's figures for the report taken again in
// the same visit of the menu, which prints them without asking again. Once
// a report holding them is printed (or a day's close that records them has
// committed), they are not printed again.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "backoffice/cash_declare.h"
#include "reports/report_menu.h"
#include "tests/reports/reports_fixture.h"

namespace {

// A menu whose day close fails inside its transaction while `fail` is set.
class MenuWithFailingClose : public Reports {
 public:
  using Reports::Reports;
  bool fail = false;

 protected:
  void AfterDayCloseStep(DayCloseStep step) override {
    if (fail && step == DayCloseStep::kMediaRolled) throw std::runtime_error("disk full");
  }
};

class CashDeclarationRetryTest : public ReportsTest {
 protected:
  // The clerk counts 600.00 cash, 40.00 on cards and 15.50 in vouchers.
  void CountTheDrawerWhenAsked() {
    dialogs.QueueModalAction([](forms::Form& form) {
      auto& declaration = dynamic_cast<Cash_Declare&>(form);
      declaration.Text2(Cash_Declare::kDenominations).SetText("600.00");
      declaration.Text3.SetText("40");
      declaration.Text4.SetText("15.5");
      declaration.Command1.Click.Raise();
    });
  }

  std::size_t Declarations(std::size_t document) {
    const std::string text = printers.PrintedText(document);
    std::size_t count = 0;
    for (std::size_t at = text.find("CASH DECLARATION REPORT"); at != std::string::npos;
         at = text.find("CASH DECLARATION REPORT", at + 1)) {
      ++count;
    }
    return count;
  }

  static bool HoldsTheCount(const std::string& text) {
    return text.find("600.00") != std::string::npos && text.find("40.00") != std::string::npos &&
           text.find("15.50") != std::string::npos;
  }
};

TEST_F(CashDeclarationRetryTest, AnXReportThePrinterRefusedLeavesTheCountForTheNextReport) {
  MenuWithFailingClose menu(app, till);
  menu.Load();
  CountTheDrawerWhenAsked();
  printers.FailJobs("out of paper");
  dialogs.QueueAnswer(forms::vbOK);
  menu.XFIN.Click.Raise();
  ASSERT_EQ(dialogs.Messages(), std::vector<std::string>{"The report was not printed: out of paper"});
  EXPECT_TRUE(printers.documents().empty());
  printers.FailJobs("");
  // Taken again: no second count is asked (none is queued), the same figures print.
  menu.XFIN.Click.Raise();
  ASSERT_EQ(printers.documents().size(), 1u);
  EXPECT_EQ(Declarations(1), 1u);
  EXPECT_TRUE(HoldsTheCount(printers.PrintedText(1))) << printers.PrintedText(1);
  // Printed once: a further report of the visit goes without it.
  menu.XFIN.Click.Raise();
  ASSERT_EQ(printers.documents().size(), 2u);
  EXPECT_EQ(Declarations(2), 0u);
  EXPECT_EQ(dialogs.Unused(), 0u);
}

TEST_F(CashDeclarationRetryTest, AZReportWhoseCloseFailedLeavesTheCountForTheZTakenAgain) {
  MenuWithFailingClose menu(app, till);
  menu.Load();
  CountTheDrawerWhenAsked();
  menu.fail = true;
  dialogs.QueueAnswer(forms::vbOK);
  menu.ZFIN.Click.Raise();
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_TRUE(dialogs.Messages()[0].starts_with("The day was not closed: disk full.")) << dialogs.Messages()[0];
  EXPECT_TRUE(printers.documents().empty());
  menu.fail = false;
  menu.ZFIN.Click.Raise();
  ASSERT_EQ(printers.documents().size(), 1u);
  EXPECT_EQ(Declarations(1), 1u);
  EXPECT_TRUE(HoldsTheCount(printers.PrintedText(1))) << printers.PrintedText(1);
  // The close committed with the count in its printout: an X report after it goes without it.
  menu.XFIN.Click.Raise();
  ASSERT_EQ(printers.documents().size(), 2u);
  EXPECT_EQ(Declarations(2), 0u);
}

// A new visit asks again: the kept figures belong to the visit they were counted in.
TEST_F(CashDeclarationRetryTest, TheCountIsKeptOnlyForTheVisitItWasTakenIn) {
  {
    Reports menu(app, till);
    menu.Load();
    CountTheDrawerWhenAsked();
    printers.FailJobs("out of paper");
    dialogs.QueueAnswer(forms::vbOK);
    menu.XFIN.Click.Raise();
    menu.Command5.Click.Raise();
  }
  printers.FailJobs("");
  Reports menu(app, till);
  menu.Load();
  CountTheDrawerWhenAsked();
  menu.XFIN.Click.Raise();
  EXPECT_EQ(dialogs.Unused(), 0u) << "the declaration was asked again";
  ASSERT_EQ(printers.documents().size(), 1u);
  EXPECT_EQ(Declarations(1), 1u);
}

}  // namespace
