#include "platform/print/qt/pdf_rendering.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <regex>

#include "platform/print/printer.h"
#include "platform/print/qt/qt_font_metrics.h"
#include "tests/print/qt/gui_application.h"

namespace print {
namespace {

// Measures with the Qt fonts and keeps the finished document, so a receipt
// laid out by the real metrics can be drawn to PDF without a print queue.
class KeepingQtBackend : public PrinterBackend {
 public:
  std::vector<std::string> InstalledPrinters() override { return {"Receipt"}; }
  std::string DefaultPrinter() override { return "Receipt"; }
  PageSize PageSizeOf(std::string_view) override { return {72 * kTwipsPerMillimetre, 0}; }
  double TextWidth(const Font& font, std::string_view text) override { return metrics.TextWidth(font, text); }
  double TextHeight(const Font& font) override { return metrics.TextHeight(font); }
  JobStatus Print(const Document& document) override {
    kept = document;
    return JobStatus::Ok();
  }

  QtFontMetrics metrics;
  Document kept;
};

class QtPrintTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
};

TEST_F(QtPrintTest, ArialIsMeasuredWithItsMetricCompatibleFont) {
  QtFontMetrics metrics;
  // Arial's advances for "Hello" add up to 4667/2048 em: 455.8 twips at 10 points.
  EXPECT_NEAR(metrics.TextWidth(Font{"Arial", 10, false}, "Hello"), 455.8, 6.0);
  EXPECT_GT(metrics.TextWidth(Font{"Arial", 10, true}, "Hello"), metrics.TextWidth(Font{"Arial", 10, false}, "Hello"));
  // Courier New is fixed pitch: 0.6 em a character, 120 twips at 10 points.
  EXPECT_NEAR(metrics.TextWidth(Font{"Courier New", 10, false}, "iiiii"), 600, 6.0);
  EXPECT_GT(metrics.TextHeight(Font{"Arial", 12, false}), 240);
}

TEST_F(QtPrintTest, ReceiptBecomesARealPdfWithTheLiberationFonts) {
  KeepingQtBackend backend;
  Printer printer(backend);
  printer.SetFontName("Arial");
  printer.SetFontSize(12);
  const double centred = (printer.ScaleWidth() - printer.TextWidth("THE CORNER CAFE")) / 2;
  printer.SetCurrentX(centred);
  printer.Print("THE CORNER CAFE");
  printer.SetFontSize(9);
  printer.PrintStay("COKE");
  printer.SetCurrentX(3000);
  printer.Print("12.50");
  printer.SetFontName("Courier New");
  printer.SetFontBold(true);
  printer.Print("TOTAL   12.50");
  printer.SetFontName("Times New Roman");
  printer.Print("Thank you");
  ASSERT_TRUE(printer.EndDoc());

  const std::optional<std::string> pdf = RenderPdf(backend.kept);
  ASSERT_TRUE(pdf.has_value());
  const auto file = std::filesystem::temp_directory_path() / ("orvex-receipt-" + std::to_string(getpid()) + ".pdf");
  std::ofstream(file, std::ios::binary) << *pdf;
  std::ifstream reread(file, std::ios::binary);
  const std::string content((std::istreambuf_iterator<char>(reread)), std::istreambuf_iterator<char>());
  std::filesystem::remove(file);

  EXPECT_EQ(content.rfind("%PDF-", 0), 0u);
  EXPECT_NE(content.find("%%EOF"), std::string::npos);
  EXPECT_NE(content.find("LiberationSans"), std::string::npos);
  EXPECT_NE(content.find("LiberationMono"), std::string::npos);
  EXPECT_NE(content.find("LiberationSerif"), std::string::npos);
  // One page, 72 mm wide (204.1 points), as long as the four lines and the feed.
  std::smatch box;
  ASSERT_TRUE(std::regex_search(content, box, std::regex(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])")));
  EXPECT_NEAR(std::stod(box[1]), 204.1, 0.5);
  EXPECT_GT(std::stod(box[2]), 60);
  EXPECT_LT(std::stod(box[2]), 150);
}

TEST_F(QtPrintTest, DocumentWithoutPagesIsNotDrawn) {
  EXPECT_FALSE(RenderPdf(Document{}).has_value());
}

}  // namespace
// The PDF page is the whole paper: the printable area and its margins.
TEST_F(QtPrintTest, ThePageIsThePaperWithItsMargins) {
  Document document;
  document.device_name = "Receipt";
  document.page_size = PageSize{72 * kTwipsPerMillimetre, 100 * kTwipsPerMillimetre, 4 * kTwipsPerMillimetre, 0,
                                4 * kTwipsPerMillimetre, 0};
  document.pages.push_back(Page{{TextRun{0, 0, "COKE", Font{"Arial", 10, false}}}});
  const std::optional<std::string> pdf = RenderPdf(document);
  ASSERT_TRUE(pdf.has_value());
  // 80 mm by 100 mm, in whole points.
  EXPECT_NE(pdf->find("/MediaBox [0 0 227.000000 283.000000]"), std::string::npos);
}


// A roll's job tells CUPS the page it was drawn on (the roll's width and the
// longest page's length, in points), so the queue neither centres nor turns
// it; a sheet is the queue's own page and needs no word.
TEST_F(QtPrintTest, ARollDocumentGivesItsPageSizeToTheQueue) {
  Document document;
  document.page_size = PageSize{72 * kTwipsPerMillimetre, 0, 4 * kTwipsPerMillimetre, 0, 4 * kTwipsPerMillimetre, 0};
  document.pages.push_back(Page{{TextRun{0, 0, "NO SALE", Font{"Arial", 10, false}}}});
  document.pages.push_back(Page{{TextRun{0, 1440, "LONGER", Font{"Arial", 10, false}}}});
  std::smatch size;
  const std::string option = RollPageSizeOption(document);
  ASSERT_TRUE(std::regex_match(option, size, std::regex(R"(Custom\.([0-9]+\.[0-9]{2})x([0-9]+\.[0-9]{2}))"))) << option;
  EXPECT_NEAR(std::stod(size[1]), 80 * 72 / 25.4, 1.0);  // whole points, as the PDF gives them
  const QtFontMetrics metrics;
  const double longest = (1440 + metrics.TextHeight(Font{"Arial", 10, false}) + 360) / 20.0;  // twips to points
  EXPECT_NEAR(std::stod(size[2]), longest, 1.0);

  document.page_size.height = 100 * kTwipsPerMillimetre;
  EXPECT_EQ(RollPageSizeOption(document), "");
}

}  // namespace print
