// The till under test prints through CUPS as at the counter, but to a CUPS
// of the test's own: no queue of the machine it runs on, default or not,
// is ever seen (main.cpp).
#include <gtest/gtest.h>

#include "platform/print/cups/cups_printers.h"

namespace {

TEST(PrinterSetOfItsOwn, TheMachinesQueuesAreNotSeen) {
    const print::CupsPrinterDirectory printers;
    EXPECT_TRUE(printers.DeviceNames().empty());
    EXPECT_EQ(printers.DefaultDevice(), "");
}

}  // namespace
