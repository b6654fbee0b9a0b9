/*
 * TextJobBackend lays a Printer's text out as columns of plain text and hands it to the spooler as
 * one raw job named RECEIPT. It takes its list of printers from the TestPrinterBackend, which
 * receives no documents itself.
 */
#include "platform/print/text_job_backend.h"

#include <gtest/gtest.h>

#include "platform/print/printer.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"

namespace print {
namespace {

class TextJobBackendTest : public ::testing::Test {
 protected:
  TestPrinterBackend installed{{"Receipt Printer", "Text Printer"}};
  RecordingSpooler spooler{{"Receipt Printer", "Text Printer"}};
  TextJobBackend backend{installed, spooler};
  Printer printer{backend};
};

// Every font is one column a character and one line a line, so twips become
// the text printer's columns whatever the size.
TEST_F(TextJobBackendTest, LayoutBecomesColumnsOfPlainText) {
  // Worked through: x 1000 gives ten spaces before the first text, so a column is 100 twips. COKE
  // stays on its line and 12.50 starts at x 3700, column 37. The empty Print ends a blank line,
  // TOTAL's five characters measure 500, and each line ends in CR LF.
  printer.SetDeviceName("Text Printer");
  printer.SetFontSize(12);
  printer.SetCurrentX(1000);
  printer.Print("CAFÉ");
  printer.SetFontSize(9);
  printer.PrintStay("COKE");
  printer.SetCurrentX(3700);
  printer.Print("12.50");
  printer.Print();
  printer.PrintStay("TOTAL");
  EXPECT_EQ(printer.TextWidth("TOTAL"), 500);
  ASSERT_TRUE(printer.EndDoc().ok());

  ASSERT_EQ(spooler.jobs().size(), 1u);
  const RecordedRawJob& job = spooler.jobs()[0];
  EXPECT_EQ(job.device_name, "Text Printer");
  EXPECT_EQ(job.document_name, "RECEIPT");
  EXPECT_EQ(job.bytes(), "          CAF\xC9\r\nCOKE                                 12.50\r\n\r\nTOTAL\r\n");
  EXPECT_TRUE(installed.documents().empty());
}

TEST_F(TextJobBackendTest, MissingOrFailingPrinterIsReportedNotPrinted) {
  // An unknown name fails with the name in the error; a spooler set to fail passes its own message
  // on and records no job.
  printer.SetDeviceName("Kitchen");
  printer.Print("COKE");
  const JobStatus missing = printer.EndDoc();
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("Kitchen"), std::string::npos);

  spooler.FailJobs("out of paper");
  printer.SetDeviceName("Receipt Printer");
  printer.Print("COKE");
  const JobStatus failed = printer.EndDoc();
  EXPECT_FALSE(failed.ok());
  EXPECT_EQ(failed.error(), "out of paper");
  EXPECT_TRUE(spooler.jobs().empty());
}

}  // namespace
}  // namespace print
