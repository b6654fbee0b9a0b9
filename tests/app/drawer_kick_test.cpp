/*
 * Tests how a comma-separated list of decimal codes becomes drawer-kick bytes and is sent to a
 * recording spooler as one raw job. The error numbers depend on what fails: 1 for an unknown
 * printer, 5 for a code with no byte, and 482 for a job the spooler fails. The printer name is
 * checked before the codes, and the codes are checked before any job is made, so a failure leaves
 * no job behind. A last test closes a cash sale with receipts off and no receipt printer: the
 * clerk gets a message and the sale still closes.
 */
#include "printing/drawer_kick.h"

#include <gtest/gtest.h>

#include "platform/forms/dialog_constants.h"
#include "platform/print/recording_spooler.h"
#include "tests/app/interrupted_close_fixture.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"

namespace {

// Appends each value as one char, so 0x00 and values above 0x7F stay in the string, whereas a
// string built from a plain C literal would stop at the first zero.
std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int value : values) bytes += static_cast<char>(value);
  return bytes;
}

// The cases show how odd input is read. A leading space is skipped, and an empty field, a trailing
// comma or text becomes 0. A fraction rounds half to even, so 27.5 gives 28 and 26.5 gives 26. An
// empty list gives no bytes.
TEST(DrawerKickBytes, CodesBecomeBytes) {
  const struct {
    const char* codes;
    std::string bytes;
  } cases[] = {
      {"27,112,0,25,250", Bytes({0x1B, 0x70, 0x00, 0x19, 0xFA})},
      {" 27,112", Bytes({0x1B, 0x70})},
      {"27,,25", Bytes({0x1B, 0x00, 0x19})},
      {"27.5", Bytes({0x1C})},
      {"26.5", Bytes({0x1A})},
      {"x,255", Bytes({0x00, 0xFF})},
      {"27,", Bytes({0x1B, 0x00})},
      {"", ""},
  };
  for (const auto& c : cases) {
    const auto bytes = DrawerKickBytes(c.codes);
    ASSERT_TRUE(std::holds_alternative<std::string>(bytes)) << c.codes;
    EXPECT_EQ(std::get<std::string>(bytes), c.bytes) << c.codes;
  }
}

// Each of these codes rounds outside 0 to 255: 255.5 rounds to 256 under half-to-even, and 1e3 is
// read as 1000.
TEST(DrawerKickBytes, ValueWithoutACharacterIsError5) {
  for (const char* codes : {"27,300", "-1", "255.5", "1e3"}) {
    const auto bytes = DrawerKickBytes(codes);
    ASSERT_TRUE(std::holds_alternative<DrawerKickError>(bytes)) << codes;
    EXPECT_EQ(std::get<DrawerKickError>(bytes).number, 5);
  }
}

class OpenTillDrawerTest : public ::testing::Test {
 protected:
  // The spooler knows just this one printer name.
  print::RecordingSpooler spooler{{"EPSON TM-T20"}};
};

TEST_F(OpenTillDrawerTest, SendsOneDrawerKickDocumentInOneWrite) {
  // No error means success; the codes arrive as one job with one chunk.
  EXPECT_FALSE(openTillDrawerUsb(spooler, "EPSON TM-T20", "27,112,0,25,250").has_value());
  ASSERT_EQ(spooler.jobs().size(), 1u);
  const print::RecordedRawJob& job = spooler.jobs()[0];
  EXPECT_EQ(job.device_name, "EPSON TM-T20");
  EXPECT_EQ(job.document_name, "DRAWERKICK");
  ASSERT_EQ(job.chunks.size(), 1u);
  // The explicit length of 5 keeps the zero byte inside the string.
  EXPECT_EQ(job.chunks[0], std::string("\x1B\x70\x00\x19\xFA", 5));
}

// An empty code list still makes a job, just one with no bytes.
TEST_F(OpenTillDrawerTest, EmptyCodeListSendsAnEmptyDocument) {
  EXPECT_FALSE(openTillDrawerUsb(spooler, "EPSON TM-T20", "").has_value());
  ASSERT_EQ(spooler.jobs().size(), 1u);
  EXPECT_EQ(spooler.jobs()[0].bytes(), "");
}

// Printer names must match case for case, so a lower-case name is unknown and no job is made.
TEST_F(OpenTillDrawerTest, UnknownPrinterRaisesError1AndCreatesNoDocument) {
  const auto error = openTillDrawerUsb(spooler, "epson tm-t20", "27,112,0,25,250");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->number, 1);
  EXPECT_EQ(error->description,
            "USB Printer Name specified [epson tm-t20] when trying to open the till drawer wasn't valid");
  EXPECT_TRUE(spooler.jobs().empty());
}

// The code 300 would give error 5 on its own, but the unknown printer is reported first.
TEST_F(OpenTillDrawerTest, UnknownPrinterIsReportedBeforeABadCode) {
  const auto error = openTillDrawerUsb(spooler, "Nowhere", "300");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->number, 1);
}

// The bad code is found after the printer is opened but before anything is written, so the spooler
// records no job.
TEST_F(OpenTillDrawerTest, BadCodeFailsAfterTheOpenAndSendsNothing) {
  const auto error = openTillDrawerUsb(spooler, "EPSON TM-T20", "27,300");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->number, 5);
  EXPECT_TRUE(spooler.jobs().empty());
}

// A job the spooler fails comes back as error 482, with the spooler's own text kept in the
// description.
TEST_F(OpenTillDrawerTest, JobThatDoesNotReachThePrinterIsAnError) {
  spooler.FailJobs("printer stopped");
  const auto error = openTillDrawerUsb(spooler, "EPSON TM-T20", "27,112,0,25,250");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->number, 482);
  EXPECT_NE(error->description.find("printer stopped"), std::string::npos);
}

// A cash close with receipts off kicks the drawer on the receipt printer;
// where none is chosen (a new data directory, no printer of the system's),
// the clerk is told where to choose one. The sale is closed all the same.
TEST(DrawerKickAtClose, NoReceiptPrinterChosenIsToldSo) {
  common_test::TempDataDir dir;
  common_test::CopyOfFreshDatabases(dir.data());
  // SALE.NEW holds one sale ready to close: a line of soup, its VAT and its item count.
  dir.Write("SALE.NEW", "\"1\",\"SOUP\",1,12,1,0,0\r\n\"0\",\"VAT\",0,1.47,1,0,0\r\n\"0\",\"ITEMS\",0,1,1,0,0\r\n");
  basic::TestClock clock = close_test::SaleClock();
  close_test::ProgramRun<Form1> program(dir.data(), clock);
  program.form.Show();
  program.till.state.receipts_on = false;
  // An empty device name means no receipt printer has been chosen.
  program.till.printer.SetDeviceName("");
  ASSERT_EQ(program.till.state.receipt_printer_name, "");
  // Queues the OK answer for the message box that the close will show.
  program.dialogs.QueueAnswer(forms::vbOK);
  program.form.TenderCash(basic::Currency::FromInt(100));
  EXPECT_EQ(program.dialogs.Messages(),
            std::vector<std::string>{"The cash drawer could not be opened.\r\nNo receipt printer is chosen: choose one "
                                     "under Receipt Printer Setup in the system settings."});
  EXPECT_TRUE(program.spooler.jobs().empty());
  // SALE.OLD shows that the sale was filed even though the drawer failed.
  EXPECT_TRUE(dir.Exists("SALE.OLD"));
}

}  // namespace
