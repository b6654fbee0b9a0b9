// The full stock report on the demo shop lists its products and ends with
// their stock at cost, as a cafe's stock report does.
#include <gtest/gtest.h>

#include <string>

#include "app/clerk_passwords.h"
#include "app/clerk_rights.h"
#include "app/till.h"
#include "backoffice/stock_report.h"
#include "platform/basic/clock.h"
#include "platform/basic/format.h"
#include "platform/forms/application.h"
#include "platform/forms/dialog_constants.h"
#include "platform/forms/scripted_dialog_host.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"
#include "tests/common/temp_data_dir.h"
#include "tools/orvex-demo-data/demo_data.h"
#include "tools/orvex-demo-data/demo_menu.h"

namespace {

// Builds a demo data directory, opens a till on it with clerk 1 logged on and holding that clerk's
// rights, then prints the stock report with Option1 chosen and searches the printed text. The
// expected total is summed from the demo product list as cost times stock, so the check follows
// whatever the demo data holds rather than a fixed figure.
TEST(DemoStockReportTest, TotalsTheStockOfEveryProductAtCost) {
  common_test::TempDataDir dir;
  demo::MakeDemoDataDirectory(dir.data());
  basic::TestClock clock;
  forms::ScriptedDialogHost dialogs;
  forms::Application app{clock, dialogs, "orvex"};
  print::TestPrinterBackend printers;
  print::RecordingSpooler spooler;
  Till till{dir.data(), clock, TillServices{printers, spooler}};
  till.OpenDatabases();
  db::Recordset anna = OpenClerkTable(till.media());
  ASSERT_TRUE(FindClerkRow(anna, 1));
  CopyClerkRights(anna, till.state);
  till.state.clerk_logged_on = true;
  till.state.clerk_number = 1;

  basic::Currency total;
  for (const demo::DemoProduct& product : demo::Products()) total = total + product.cost * product.stock;
  // The sum must be above zero, so that finding the total line shows that stock was actually
  // counted.
  ASSERT_GT(total, basic::Currency());

  Stock_report form(app, till);
  form.Option1.SetValue(true);
  dialogs.QueueAnswer(forms::vbNo);  // no zero-stock items: the demo has none
  form.Command2.Click.Raise();
  // The report is read back as text from the test printer backend, not from the form.
  const std::string page = printers.PrintedText(1);
  EXPECT_NE(page.find("TOTAL COST OF STOCK         =          R" + basic::Format(total, "##0.00")),
            std::string::npos)
      << page;
  // Each demo product's name must appear on the page, so a product left out of the listing fails
  // under its own name.
  for (const demo::DemoProduct& product : demo::Products()) {
    EXPECT_NE(page.find(std::string(product.name)), std::string::npos) << product.name;
  }
}

}  // namespace
