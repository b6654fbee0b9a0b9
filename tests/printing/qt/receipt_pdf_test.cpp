// One cash receipt laid out with the real fonts and drawn as the PDF the
// print queue gets. With ORVEX_RECEIPT_PDF set, the PDF is also written
// there (scripts/receipt-picture.sh turns it into the README's picture).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <string>

#include "app/form1.h"
#include "app/till.h"
#include "platform/basic/clock.h"
#include "platform/basic/date.h"
#include "platform/forms/application.h"
#include "platform/forms/scripted_dialog_host.h"
#include "platform/print/qt/pdf_rendering.h"
#include "platform/print/qt/qt_font_metrics.h"
#include "platform/print/recording_spooler.h"
#include "tests/app/sale_screen_test_support.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"
#include "tests/print/qt/gui_application.h"

namespace {

// Measures with the Qt fonts, as the till's printers do, and keeps what it
// would send to the queue.
class KeepingQtBackend : public print::PrinterBackend {
 public:
  // The till sees one printer, which is also the default.
  std::vector<std::string> InstalledPrinters() override { return {"Receipt Printer"}; }
  std::string DefaultPrinter() override { return "Receipt Printer"; }
  // The page is 72 mm wide in twips with a height of 0; the drawn PDF's height is only checked to
  // be over 300 points.
  print::PageSize PageSizeOf(std::string_view) override { return {72 * print::kTwipsPerMillimetre, 0}; }
  // Uses Qt's metrics, which the test also uses to check the centring of the store name.
  double TextWidth(const print::Font& font, std::string_view text) override { return metrics.TextWidth(font, text); }
  double TextHeight(const print::Font& font) override { return metrics.TextHeight(font); }
  // Keeps a copy of each document and reports success; nothing reaches a queue.
  print::JobStatus Print(const print::Document& document) override {
    kept.push_back(document);
    return print::JobStatus::Ok();
  }

  print::QtFontMetrics metrics;
  std::vector<print::Document> kept;
};

class ReceiptPdfTest : public ::testing::Test {
 protected:
  // Runs once per suite, before any fixture builds its QtFontMetrics member.
  static void SetUpTestSuite() { EnsureGuiApplication(); }

  ReceiptPdfTest() {
    // A fixed clock keeps the date and time on the receipt from varying.
    clock.Set(basic::DateTime(2026, 3, 5, 14, 32, 5));
    // The fresh databases are copied in before the till opens them.
    common_test::CopyOfFreshDatabases(dir.data());
    till.OpenDatabases();
    using sale_screen_test::SetField;
    // Row 0 holds the store's three lines and row 1 two more; the store name is looked for among
    // the drawn runs below.
    SetField(till.media(), "logo", 0, "logo1", basic::Variant("THE CORNER CAFE"));
    SetField(till.media(), "logo", 0, "logo2", basic::Variant("12 Main Road, Harbour Town"));
    SetField(till.media(), "logo", 0, "logo3", basic::Variant("Tel 021 555 0199"));
    SetField(till.media(), "logo", 1, "logo1", basic::Variant("THANK YOU"));
    SetField(till.media(), "logo", 1, "logo2", basic::Variant("Please come again"));
    form.ResetSaleGrid();
  }

  void FillCashSale() {
    const char* rows[][4] = {{"101", "CAPPUCCINO", "1", "32.00"},
                             {"205", "2   X  CHEESE BURGER", "2", ""},
                             {"", "@  64.50", "", "129.00"},
                             {"310", "GREEK SALAD", "1", "58.00"},
                             {"", "", "", ""},
                             {"", "TOTAL", "", "219.00"},
                             {"", "CASH", "", "250.00"},
                             {"", "CHANGE", "", "31.00"},
                             {"", "", "", ""},
                             {"", "Vat Incl", "", "26.89"},
                             {"", "Item Count", "", "4"},
                             {"", "", "", ""},
                             {"", "                                   00042", "", ""},
                             {"", "#001  ANNE  5/3/26  14:32:05", "", ""}};
    // Grid rows are filled from 1, so row ends at 14, the count of rows, which becomes grid_row.
    int row = 0;
    for (const auto& cells : rows) {
      ++row;
      for (int col = 0; col < 4; ++col) form.grid.SetTextMatrix(row, col, cells[col]);
    }
    state.grid_row = static_cast<std::int16_t>(row);
  }

  basic::TestClock clock;
  forms::ScriptedDialogHost dialogs;
  forms::Application app{clock, dialogs, "orvex"};
  common_test::TempDataDir dir;
  KeepingQtBackend printers;
  print::RecordingSpooler spooler;
  // Members are built in declaration order, so printers and spooler exist before the till is given
  // them.
  Till till{dir.data(), clock, TillServices{printers, spooler}};
  Form1 form{app, till};
  // This is a reference into till, so it must be declared after till.
  SaleState& state = till.state;
};

TEST_F(ReceiptPdfTest, CashReceiptIsDrawnInArialOnTheRoll) {
  state.eat_in_state = 1;
  FillCashSale();
  std::int16_t rows = state.grid_row;
  form.PrintReceipt(rows, 1);
  ASSERT_EQ(printers.kept.size(), 1u);

  // RenderPdf may return nothing, and the test stops there rather than search an empty result.
  const std::optional<std::string> pdf = print::RenderPdf(printers.kept[0]);
  ASSERT_TRUE(pdf.has_value());
  EXPECT_EQ(pdf->rfind("%PDF-", 0), 0u);
  EXPECT_NE(pdf->find("LiberationSans-Bold"), std::string::npos);  // the bold tender words
  std::smatch box;
  // The page size is read from the PDF's MediaBox, width first.
  ASSERT_TRUE(std::regex_search(*pdf, box, std::regex(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])")));
  // 72 mm is 72 / 25.4 × 72 ≈ 204.1 points.
  EXPECT_NEAR(std::stod(box[1]), 204.1, 0.5);  // 72 mm
  EXPECT_GT(std::stod(box[2]), 300);           // header, banner, fourteen rows and footer

  // The store name is centred across the 80 mm layout's 4000 twips.
  const print::Page& page = printers.kept[0].pages.at(0);
  const auto name = std::find_if(page.runs.begin(), page.runs.end(),
                                 [](const print::TextRun& run) { return run.text == "THE CORNER CAFE"; });
  ASSERT_NE(name, page.runs.end());
  // Centred means x = (4000 − width) / 2, so a name 2000 twips wide starts at 1000.
  const double width = printers.metrics.TextWidth(name->font, name->text);
  EXPECT_NEAR(name->x, (4000 - width) / 2, 1.0);

  // The file is written only when the variable is set, and in binary so the PDF's bytes are
  // unchanged.
  if (const char* keep = std::getenv("ORVEX_RECEIPT_PDF")) std::ofstream(keep, std::ios::binary) << *pdf;
}

}  // namespace
