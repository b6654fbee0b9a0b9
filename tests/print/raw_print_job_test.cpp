/*
 * Runs RawPrintJob against a RecordingSpooler that knows a fixed list of printer names and records
 * each job as its chunks. A known name gets one job under the given document name, with the bytes
 * as written and split as the caller split them. An unknown name opens nothing. A spooler failure
 * after the open is reported as opened but not printed, and carries the spooler's own message.
 */
#include "platform/print/raw_print_job.h"

#include <gtest/gtest.h>

#include "platform/print/recording_spooler.h"

namespace print {
namespace {

TEST(RawPrintJob, SendsTheBytesUnchangedAsOneNamedDocument) {
  RecordingSpooler spooler({"EPSON TM-T20"});
  // The length is given because the bytes hold a zero, which would end a string built from the
  // literal alone.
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
  // Names match by case, so the lower-case spelling is unknown and the spooler records nothing.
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

}  // namespace
}  // namespace print
