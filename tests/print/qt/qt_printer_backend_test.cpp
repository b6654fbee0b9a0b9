/*
 * Prints through QtPrinterBackend onto a real CUPS queue and checks what arrives there. The first
 * test needs a scheduler that answers and a raw queue that it adds, pointed at a local socket
 * printer. It reaches the queue through an alias, draws one line, and expects the socket to
 * receive a PDF with an embedded font. The second test expects EndDoc to report failure when the
 * device name has no queue.
 */
#include "platform/print/qt/qt_printer_backend.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/print/printer.h"
#include "tests/print/cups_test_queue.h"
#include "tests/print/qt/gui_application.h"

namespace print {
namespace {

TEST(QtPrinterBackend, DrawnDocumentReachesTheQueueAsAPdfJob) {
  if (!cups_test::SchedulerAnswers()) GTEST_SKIP() << "no CUPS scheduler answers (scripts/start-cups.sh starts one as root)";
  EnsureGuiApplication();
  cups_test::SocketPrinter socket_printer;
  ASSERT_NE(socket_printer.port(), 0);
  // The process id keeps test runs in separate processes from adding the same queue.
  const std::string queue_name = "orvex_test_pdf_" + std::to_string(getpid());
  cups_test::RawQueue queue(queue_name, socket_printer.port());
  // Without root, a refused queue skips the test; as root, a refusal is a failure.
  if (!queue.added() && geteuid() != 0) GTEST_SKIP() << "adding a queue needs root: " << queue.error();
  ASSERT_TRUE(queue.added()) << "CUPS refused to add a raw queue: " << queue.error();

  CupsPrinterDirectory directory({PrinterAlias{"EPSON TM-T20 Receipt", queue_name}});
  QtPrinterBackend backend(directory);
  Printer printer(backend);
  const std::vector<std::string> installed = printer.Printers();
  EXPECT_NE(std::find(installed.begin(), installed.end(), "EPSON TM-T20 Receipt"), installed.end());
  EXPECT_EQ(std::find(installed.begin(), installed.end(), queue_name), installed.end())
      << "an aliased queue shows under its alias";

  printer.SetDeviceName("EPSON TM-T20 Receipt");
  printer.SetFontName("Arial");
  printer.Print("TOTAL 12.50");
  const JobStatus status = printer.EndDoc();
  ASSERT_TRUE(status) << status.error();

  const std::optional<std::string> received = socket_printer.ReceiveJob();
  ASSERT_TRUE(received.has_value()) << "no job reached the printer in time";
  EXPECT_EQ(received->rfind("%PDF-", 0), 0u);
  // Arial was asked for, but the PDF is searched for the name of the font that was actually
  // embedded.
  EXPECT_NE(received->find("LiberationSans"), std::string::npos);
}

TEST(QtPrinterBackend, DocumentForAMissingQueueFails) {
  EnsureGuiApplication();
  CupsPrinterDirectory directory;
  QtPrinterBackend backend(directory);
  Printer printer(backend);
  printer.SetDeviceName("no_such_queue_here");
  printer.Print("LOST");
  EXPECT_FALSE(printer.EndDoc());
}

}  // namespace
}  // namespace print
