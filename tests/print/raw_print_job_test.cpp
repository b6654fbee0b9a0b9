#include "platform/print/raw_print_job.h"

#include <gtest/gtest.h>

#include "platform/print/ansi_text.h"
#include "platform/print/recording_spooler.h"

namespace print {
namespace {

TEST(RawPrintJob, SendsTheBytesUnchangedAsOneNamedDocument) {
  RecordingSpooler spooler({"EPSON TM-T20"});
  const std::string bytes("\x1B\x70\x00\x19\xFA", 5);
  const RawJobResult result = RawPrintJob(spooler, "EPSON TM-T20", "DRAWERKICK", bytes);
  EXPECT_TRUE(result.printed());
  ASSERT_EQ(spooler.jobs().size(), 1u);
  EXPECT_EQ(spooler.jobs()[0].device_name, "EPSON TM-T20");
  EXPECT_EQ(spooler.jobs()[0].document_name, "DRAWERKICK");
  EXPECT_EQ(spooler.jobs()[0].bytes(), bytes);
}

TEST(RawPrintJob, KeepsEveryWriteInOrder) {
  RecordingSpooler spooler({"P"});
  ASSERT_TRUE(RawPrintJob(spooler, "P", "VOUCHER", std::vector<std::string>{"\x1B!1", "TITLE", "\n\n"}).printed());
  EXPECT_EQ(spooler.jobs()[0].chunks.size(), 3u);
  EXPECT_EQ(spooler.jobs()[0].bytes(), "\x1B!1TITLE\n\n");
}

TEST(RawPrintJob, UnknownPrinterIsNotOpenedAndNothingIsSent) {
  RecordingSpooler spooler({"EPSON TM-T20"});
  const RawJobResult result = RawPrintJob(spooler, "epson tm-t20", "DRAWERKICK", "x");
  EXPECT_FALSE(result.printer_opened());
  EXPECT_FALSE(result.printed());
  EXPECT_TRUE(spooler.jobs().empty());
}

TEST(RawPrintJob, FailureAfterTheOpenIsNotSuccess) {
  RecordingSpooler spooler({"P"});
  spooler.FailJobs("queue stopped");
  const RawJobResult result = RawPrintJob(spooler, "P", "LABEL PRINTER", "x");
  EXPECT_TRUE(result.printer_opened());
  EXPECT_FALSE(result.printed());
  EXPECT_EQ(result.error, "queue stopped");
}

TEST(AnsiText, Utf8BecomesWindows1252OneBytePerCharacter) {
  EXPECT_EQ(ToWindows1252("CAF\xC3\x89 \xE2\x82\xAC" "5"), "CAF\xC9 \x80" "5");
  EXPECT_EQ(ToWindows1252("\xE2\x80\x9Cq\xE2\x80\x9D"), "\x93q\x94");
  EXPECT_EQ(ToWindows1252("\xE4\xB8\xAD"), "?") << "no Windows-1252 form";
  EXPECT_EQ(ToWindows1252("\xE9t\xE9"), "\xE9t\xE9") << "already Windows-1252";
  EXPECT_EQ(ToWindows1252(std::string("\x1B\x00\x7F", 3)), std::string("\x1B\x00\x7F", 3));
}

}  // namespace
}  // namespace print
