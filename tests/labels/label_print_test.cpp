// "Print Label" from the frame's inputs to the raw job: the product as
// stored, the settings row and CONFIG.INI, one write per line ended by CR LF
// in Windows-1252, the failures that are told and the ones that send nothing.
#include "labels/label_print.h"

#include <gtest/gtest.h>

#include "common/config_file.h"
#include "common/media_tables.h"
#include "platform/basic/clock.h"
#include "platform/files/text_file.h"
#include "platform/print/recording_spooler.h"
#include "platform/print/test_printer_backend.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"

namespace {

// Each test gets its own data folder with fresh database copies, one product added as the last row
// of Products, and media settings naming the label printer and choosing language 4, whose job
// matches EplLp2844Label line for line.
class LabelPrintTest : public ::testing::Test {
 protected:
  LabelPrintTest() {
    // The copies are put in place before OpenDatabases is called, so the till opens these fresh
    // copies.
    common_test::CopyOfFreshDatabases(dir.data());
    till.OpenDatabases();
    db::Recordset products = till.veldo().OpenRecordset("Products");
    products.AddNew();
    // A 13-digit number that ends in its own EAN-13 check digit, 9, so language 4 prints it and
    // tells nothing.
    products.SetField("PRODUCTID", 6001234567899.0);
    // Stored as UTF-8 with quotes: the job must hold the É as one Windows-1252 byte and each quote
    // escaped with a backslash.
    products.SetField("ProductName", "CAF\xC3\x89 \"NOIR\"");
    // Raw 166000 is 16.60, which the label shows as R16.60.
    products.SetField("price1", basic::Currency::FromRaw(166000));
    products.Update();
    SetMedia("label_prn_name", "Godex Labels");
    SetMedia("barcode_emulation", std::int32_t{4});
  }

  void SetMedia(std::string_view field, const basic::Variant& value) {
    db::Recordset media = till.media().OpenRecordset(kMediaTable);
    media.Edit();
    media.SetField(field, value);
    media.Update();
  }

  // Moves to the last product, which is the one the constructor added or a test edited, and passes
  // the media row. The result is the message the user is told, and nullopt in every case where a
  // job was recorded.
  std::optional<std::string> Print(const LabelFrame& frame) {
    db::Recordset products = till.veldo().OpenRecordset("Products");
    products.MoveLast();
    db::Recordset media = till.media().OpenRecordset(kMediaTable);
    return PrintLabel(till, frame, products, media);
  }

  // Members are built in the order they are declared, so the clock, folder, printers and spooler
  // exist before till is built from them.
  basic::TestClock clock;
  common_test::TempDataDir dir;
  print::TestPrinterBackend printers;
  // The spooler knows only these two device names, so any other label printer name is not
  // recognised.
  print::RecordingSpooler spooler{{"Receipt Printer", "Godex Labels"}};
  Till till{dir.data(), clock, TillServices{printers, spooler}};
};

// Quantity "3.5" rounds half to even, giving 4 and so P4. Box value 1 has no effect on a barcode
// label, which keeps the upright layout at angle 0.
TEST_F(LabelPrintTest, OneDocumentOneWritePerLineInWindows1252) {
  EXPECT_EQ(Print({true, 1, "3.5"}), std::nullopt);
  ASSERT_EQ(spooler.jobs().size(), 1u);
  const print::RecordedRawJob& job = spooler.jobs()[0];
  EXPECT_EQ(job.device_name, "Godex Labels");
  EXPECT_EQ(job.document_name, "LABEL PRINTER");
  // Each stream line is one write with CR LF added. The É (C3 89 in UTF-8) becomes the single byte
  // C9, and each quote in the name becomes backslash-quote inside the quoted field.
  EXPECT_EQ(job.chunks, (std::vector<std::string>{"q319\r\n", "Q239,16\r\n", "N\r\n",
                                                  "A15,15,0,3,1,3,N,\"CAF\xC9 \\\"NOIR\\\"\"\r\n",
                                                  "A50,90,0,2,2,3,N,\"R16.60\"\r\n",
                                                  "B15,150,0,E30,2,5,50,B,\"6001234567899\"\r\n", "P4\r\n"}));
}

// With the barcode option off the label is shelf-edge. Box value 1 turns the name to angle 3 and 0
// turns it to angle 1. Quantity text that is not a number prints one label, and "2.5" rounds to 2.
TEST_F(LabelPrintTest, ShelfEdgeWhenTheBarcodeOptionIsOffRotatedByTheBox) {
  EXPECT_EQ(Print({false, 1, "abc"}), std::nullopt);
  EXPECT_EQ(spooler.jobs().at(0).chunks.at(3), "A20,600,3,1,3,2,N,\"CAF\xC9 \\\"NOIR\\\"\"\r\n");
  EXPECT_EQ(spooler.jobs().at(0).chunks.back(), "P1\r\n");
  EXPECT_EQ(Print({false, 0, "2.5"}), std::nullopt);
  EXPECT_EQ(spooler.jobs().at(1).chunks.at(3), "A220,110,1,1,3,2,N,\"CAF\xC9 \\\"NOIR\\\"\"\r\n");
  EXPECT_EQ(spooler.jobs().at(1).chunks.back(), "P2\r\n");
}

// Language 2 gives the PPLA stream, whose third line carries the tear-off and whose seventh line
// carries the column offset. CONFIG.INI is rewritten between the two prints to show that nothing
// is kept from the earlier read.
TEST_F(LabelPrintTest, ConfigKeysAreReadAtEveryPrint) {
  SetMedia("barcode_emulation", std::int32_t{2});
  ASSERT_TRUE(files::WriteFileAtomically(ConfigFilePath(dir.data()), "LABEL_OFFSET=25\r\nTEAR_OFF_ADJ=980\r\n"));
  EXPECT_EQ(Print({true, 0, "1"}), std::nullopt);
  // TEAR_OFF_ADJ goes through as text after STX f, and LABEL_OFFSET 25 becomes C0025.
  EXPECT_EQ(spooler.jobs().at(0).chunks.at(2), "\x02" "f980\r\n");
  EXPECT_EQ(spooler.jobs().at(0).chunks.at(6), "C0025\r\n");
  ASSERT_TRUE(files::WriteFileAtomically(ConfigFilePath(dir.data()), "[nothing]\r\n"));
  EXPECT_EQ(Print({true, 0, "1"}), std::nullopt);
  // A file without either key gives f0 and C0000, not the first file's values.
  EXPECT_EQ(spooler.jobs().at(1).chunks.at(2), "\x02" "f0\r\n");
  EXPECT_EQ(spooler.jobs().at(1).chunks.at(6), "C0000\r\n");
}

// The message names the printer tried, or says that none is chosen.
TEST_F(LabelPrintTest, UnknownEmptyOrNullPrinterIsToldAndNothingIsSent) {
  // Both messages begin with the same sentence. Only a real name is echoed back, in quotes; an
  // empty string and Null both read as no printer chosen.
  const std::string unknown = "The Printer Name you typed wasn't recognized.\r\n";
  const std::string none =
      unknown + "No label printer is chosen: choose one under Barcode Label Printer Setup in the system settings.";
  const std::pair<basic::Variant, std::string> cases[] = {
      {basic::Variant("Nowhere"), unknown + "Label printer: \"Nowhere\""},
      {basic::Variant(""), none},
      {basic::Variant::Null(), none},
  };
  for (const auto& [name, message] : cases) {
    SetMedia("label_prn_name", name);
    EXPECT_EQ(Print({true, 0, "1"}), message);
  }
  // None of the three cases records a job.
  EXPECT_TRUE(spooler.jobs().empty());
}

TEST_F(LabelPrintTest, LanguageOutsideOneToFiveSendsNoJob) {
  // barcode_emulation picks the language. 0, 6, 300 and Null each give a message and no job, so no
  // value outside 1 to 5 falls back to some language.
  for (std::int32_t language : {0, 6, 300}) {
    SetMedia("barcode_emulation", language);
    EXPECT_NE(Print({true, 0, "1"}), std::nullopt) << language;
  }
  SetMedia("barcode_emulation", basic::Variant::Null());
  EXPECT_NE(Print({true, 0, "1"}), std::nullopt);
  EXPECT_TRUE(spooler.jobs().empty());
}

TEST_F(LabelPrintTest, RefusedJobIsToldAsNotPrinted) {
  // The recording spooler refuses jobs with this reason, and PrintLabel puts the reason after a
  // fixed prefix in its message.
  spooler.FailJobs("the queue is stopped");
  EXPECT_EQ(Print({true, 0, "1"}), std::string("The label was not printed: the queue is stopped"));
}

// The printer replaces the last digit of a UPC-A or EAN-13 code by the
// check digit it works out: a number that does not end in it would scan as
// another product, so no label is printed and the message says why.
TEST_F(LabelPrintTest, AWrongCheckDigitPrintsNoLabelThatScansAsAnotherNumber) {
  // For 6001234567890, weighting the first twelve digits 1, 3, 1, 3 and so on gives a sum of 101,
  // so the EAN-13 check digit is 9. For 12345678901x, the UPC-A odd places times 3 give 78, and
  // adding the even places gives 98, so the check digit is 2.
  const struct {
    double id;
    std::int32_t language;
    std::optional<std::string> told;
  } cases[] = {
      {6001234567890, 4,
       "No label was printed for PLU 6001234567890 CAF\xC3\x89 \"NOIR\": an EAN-13 bar code ends in its check "
       "digit, 9 for this number, so the label would scan as 6001234567899."},
      {123456789010, 5,
       "No label was printed for PLU 123456789010 CAF\xC3\x89 \"NOIR\": a UPC-A bar code ends in its check digit, "
       "2 for this number, so the label would scan as 123456789012."},
      {6001234567899, 5, std::nullopt},
      {123456789012, 3, std::nullopt},
      {12345678901234, 5, std::nullopt},  // Code 128 carries its own check
      {6001234567890, 1, std::nullopt},   // Godex prints the digits as they are
  };
  // The name in each message stays in stored UTF-8; only the job bytes are converted.
  for (const auto& c : cases) {
    // Edits the fixture's product in place; Print also moves to the last row, so it reads the new
    // number.
    db::Recordset products = till.veldo().OpenRecordset("Products");
    products.MoveLast();
    products.Edit();
    products.SetField("PRODUCTID", c.id);
    products.Update();
    SetMedia("barcode_emulation", c.language);
    // Counted before the print, so each case checks for exactly one more job or none.
    const std::size_t jobs = spooler.jobs().size();
    EXPECT_EQ(Print({true, 0, "1"}), c.told) << c.id;
    EXPECT_EQ(spooler.jobs().size(), jobs + (c.told ? 0 : 1)) << c.id;
  }
}

// A print only reads. Products keeps two rows (the copy's own and the fixture's), the name stays
// as stored, the printer setting is unchanged and no log appears in the data folder.
TEST_F(LabelPrintTest, NothingIsStored) {
  const auto before = till.media().OpenRecordset(kMediaTable).Field("label_prn_name").ToString();
  EXPECT_EQ(Print({true, 0, "1"}), std::nullopt);
  EXPECT_EQ(till.veldo().OpenRecordset("Products").RecordCount(), 2);
  db::Recordset products = till.veldo().OpenRecordset("Products");
  products.MoveLast();
  EXPECT_EQ(products.Field("ProductName").ToString(), "CAF\xC3\x89 \"NOIR\"");
  EXPECT_EQ(till.media().OpenRecordset(kMediaTable).Field("label_prn_name").ToString(), before);
  EXPECT_FALSE(std::filesystem::exists(dir.data().Resolve("log")));
}

}  // namespace
