// The page a document is drawn on is the queue's own paper: its default
// size and the printable area within its margins, as CUPS describes them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/print/cups/cups_printers.h"
#include "tests/print/cups_test_queue.h"

namespace print {
namespace {

using cups_test::PpdQueue;
using cups_test::SchedulerAnswers;

double Twips(double millimetres) { return millimetres * kTwipsPerMillimetre; }

// An A4 queue with quarter-inch sides and half-inch top and bottom: the
// printable area is A4 less those, placed at the margins (not US Letter
// from the paper's edge, where the printer cannot print).
TEST(CupsPageSize, AnA4QueueGivesItsPrintableAreaAndMargins) {
  if (!SchedulerAnswers()) GTEST_SKIP() << "no CUPS scheduler answers (scripts/start-cups.sh starts one as root)";
  const char* fixtures = std::getenv("ORVEX_TEST_FIXTURES");
  ASSERT_NE(fixtures, nullptr);
  const std::string queue_name = "orvex_test_a4_" + std::to_string(getpid());
  PpdQueue queue(queue_name, std::string(fixtures) + "/printers/a4_with_margins.ppd");
  if (!queue.added() && geteuid() != 0) GTEST_SKIP() << "adding a queue needs root: " << queue.error();
  ASSERT_TRUE(queue.added()) << queue.error();

  const PageSize page = CupsPrinterDirectory().PageSizeOf(queue_name);
  EXPECT_NEAR(page.left, Twips(6.35), 1);
  EXPECT_NEAR(page.right, Twips(6.35), 1);
  EXPECT_NEAR(page.top, Twips(12.7), 1);
  EXPECT_NEAR(page.bottom, Twips(12.7), 1);
  EXPECT_NEAR(page.width, Twips(209.9 - 12.7), 1);
  EXPECT_NEAR(page.height, Twips(297.04 - 25.4), 1);
}

}  // namespace
}  // namespace print
