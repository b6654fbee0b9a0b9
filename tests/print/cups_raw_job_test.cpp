// A raw job through the real CUPS server, as a till sends its drawer kick: a
// raw queue pointing at a socket printer, which this test plays on 127.0.0.1.
#include <gtest/gtest.h>

#include <string>

#include "platform/print/cups/cups_printers.h"
#include "platform/print/cups/cups_spooler.h"
#include "platform/print/raw_print_job.h"
#include "tests/print/cups_test_queue.h"

namespace print {
namespace {

using cups_test::RawQueue;
using cups_test::SchedulerAnswers;
using cups_test::SocketPrinter;

// Adds a raw queue whose device is the SocketPrinter's loopback port, so the bytes CUPS forwards
// can be compared with the bytes sent.
TEST(CupsRawJob, DrawerKickArrivesByteForByteThroughARawQueue) {
  if (!SchedulerAnswers()) GTEST_SKIP() << "no CUPS scheduler answers (scripts/start-cups.sh starts one as root)";
  SocketPrinter printer;
  ASSERT_NE(printer.port(), 0);
  const std::string queue_name = "orvex_test_" + std::to_string(getpid());
  RawQueue queue(queue_name, printer.port());
  // A refused add skips the test only when not running as root; as root the next assertion turns
  // it into a failure.
  if (!queue.added() && geteuid() != 0) GTEST_SKIP() << "adding a queue needs root: " << queue.error();
  ASSERT_TRUE(queue.added()) << "CUPS refused to add a raw queue: " << queue.error();

  // The directory maps the alias to the pid-suffixed queue, so RawPrintJob is given the alias and
  // still reaches this queue.
  CupsPrinterDirectory directory({PrinterAlias{"EPSON TM-T20 Receipt", queue_name}});
  CupsSpooler spooler(directory);
  // The explicit length keeps the zero byte inside the string; building it from the literal alone
  // would stop at that byte.
  const std::string kick("\x1B\x70\x00\x19\xFA", 5);
  const RawJobResult result = RawPrintJob(spooler, "EPSON TM-T20 Receipt", "DRAWERKICK", kick);
  ASSERT_TRUE(result.printed()) << result.error;

  // ReceiveJob gives nothing unless a connection arrives and is read to its end within kWaitMs, 20
  // seconds.
  const std::optional<std::string> received = printer.ReceiveJob();
  ASSERT_TRUE(received.has_value()) << "no job reached the printer in time";
  EXPECT_EQ(*received, kick);
}

TEST(CupsRawJob, EmptyDocumentIsSuccessWithoutAJob) {
  if (!SchedulerAnswers()) GTEST_SKIP() << "no CUPS scheduler answers (scripts/start-cups.sh starts one as root)";
  SocketPrinter printer;
  ASSERT_NE(printer.port(), 0);
  const std::string queue_name = "orvex_test_empty_" + std::to_string(getpid());
  RawQueue queue(queue_name, printer.port());
  if (!queue.added() && geteuid() != 0) GTEST_SKIP() << "adding a queue needs root: " << queue.error();
  ASSERT_TRUE(queue.added()) << "CUPS refused to add a raw queue: " << queue.error();

  // There are no aliases here, so the queue is named by its own CUPS name. Only the result is
  // checked, not what the printer receives.
  CupsPrinterDirectory directory;
  CupsSpooler spooler(directory);
  const RawJobResult result = RawPrintJob(spooler, queue_name, "DRAWERKICK", std::vector<std::string>{});
  EXPECT_TRUE(result.printed()) << result.error;
}

TEST(CupsRawJob, UnknownQueueIsNotOpened) {
  if (!SchedulerAnswers()) GTEST_SKIP() << "no CUPS scheduler answers (scripts/start-cups.sh starts one as root)";
  CupsPrinterDirectory directory;
  CupsSpooler spooler(directory);
  // An unknown name must report that no printer was opened.
  const RawJobResult result = RawPrintJob(spooler, "no_such_queue_here", "DRAWERKICK", "x");
  EXPECT_FALSE(result.printer_opened());
}

}  // namespace
}  // namespace print
