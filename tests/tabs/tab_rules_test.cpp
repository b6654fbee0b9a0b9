// The rules every tab routine shares: the account kind from the OPEN TAB
// key's Tag, the opening lines and reading the account back from them, and
// where the two bills place their amounts.
#include <gtest/gtest.h>

#include "platform/print/printer.h"
#include "platform/print/test_printer_backend.h"
#include "tabs/tab_bill.h"
#include "tabs/tab_kind.h"

namespace {

// The tag is matched case-sensitively on the words it contains. "table" gives a plain tab,
// "BEDROOM" counts as a room, and "ROOM TABLE" is a table because TABLE is tested first.
TEST(TabKind, TagsNameTheKindTableFirst) {
  const struct {
    const char* tag;
    TabKind kind;
  } cases[] = {
      {"", TabKind::kTab},          {"TABLE", TabKind::kTable}, {"ROOM", TabKind::kRoom},
      {"ROOM TABLE", TabKind::kTable}, {"table", TabKind::kTab},   {"BEDROOM", TabKind::kRoom},
  };
  for (const auto& c : cases) EXPECT_EQ(TabKindOfTag(c.tag), c.kind) << c.tag;
}

TEST(TabKind, OpeningLinesAndTheAccountTheyOpen) {
  // Only a plain tab appends the name in parentheses. Tables and rooms leave it out, even when a
  // name is given.
  EXPECT_EQ(TabOpeningLine(TabKind::kTab, 51, "ANNA"), "TAB 51 OPENED...(ANNA)");
  EXPECT_EQ(TabOpeningLine(TabKind::kTable, 3, "ANNA"), "TABLE 3 OPENED...");
  EXPECT_EQ(TabOpeningLine(TabKind::kRoom, 100, ""), "ROOM 100 OPENED...");
  // Reading back needs a whole number between the kind word and " OPENED". Zero, 2.5, X or a
  // missing " OPENED" give 0, and so does 101 on a TAB line, while 100 on a ROOM line is kept.
  const struct {
    const char* line;
    int account;
  } cases[] = {
      {"TAB 51 OPENED...(ANNA)", 51}, {"TABLE 3 OPENED...", 3}, {"ROOM 100 OPENED...", 100},
      {"TAB 0 OPENED...()", 0},       {"TAB 101 OPENED...()", 0}, {"TABLE 3", 0},
      {"TAB X OPENED...()", 0},       {"COKE", 0},                {"TAB 2.5 OPENED...()", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(AccountOfOpeningLine(c.line), c.account) << c.line;
}

// In 80 mm mode each band of magnitude starts 100 further left: 0 to 1 at 3700, 1 at 3600, 12 at
// 3500, up to 100000 at 3100. A negative amount starts 50 left of its positive band, so -1 is at
// 3550, and -100000 and below all share 3050.
TEST(TabBillPlacement, PlainAmountsStartByTheirBand) {
  const struct {
    double value;
    double standard, narrow, generic;
  } cases[] = {
      {0.5, 3700, 2460, 5500},     {0, 3700, 2460, 5500},         {1, 3600, 2390, 5400},
      {12, 3500, 2300, 5200},      {999.99, 3400, 2230, 5100},    {1000, 3300, 2150, 5000},
      {99999, 3200, 2080, 4800},   {100000, 3100, 2100, 4800},    {-0.5, 3650, 2410, 5350},
      {-1, 3550, 2320, 5250},      {-3.5, 3550, 2320, 5250},      {-10, 3450, 2250, 5150},
      {-100, 3350, 2170, 4950},    {-1000, 3250, 2100, 4850},     {-10000, 3150, 2020, 4750},
      {-100000, 3050, 1950, 4750}, {-5000000, 3050, 1950, 4750},
  };
  for (const auto& c : cases) {
    const basic::Currency v = basic::CCur(c.value);
    EXPECT_EQ(PlainAmountX(PrinterMode::standard_80mm, v), c.standard) << c.value;
    EXPECT_EQ(PlainAmountX(PrinterMode::narrow_58mm, v), c.narrow) << c.value;
    EXPECT_EQ(PlainAmountX(PrinterMode::generic_text, v), c.generic) << c.value;
  }
}

TEST(TabBillPlacement, ConsolidatedAmountsEndAtTheirColumn) {
  print::TestPrinterBackend backend;
  print::Printer printer(backend);
  // The expected width comes from this printer at this size, so the checks hold for any backend
  // font metrics.
  printer.SetFontSize(9);
  const struct {
    double amount;
    // shortest is the text the amount is expected to print as. 99.999 prints as "100" and ends
    // where whole amounts do.
    const char* shortest;
    double standard, narrow, generic;
  } cases[] = {
      {12, "12", 3500, 2500, 5500},          {12.5, "12.5", 3650, 2620, 5900},
      {123.45, "123.45", 3750, 2680, 5950},  {-50, "-50", 3500, 2500, 5500},
      {-123.45, "-123.45", 3650, 2620, 5900}, {99.999, "100", 3500, 2500, 5500},
  };
  for (const auto& c : cases) {
    const double width = printer.TextWidth(c.shortest);
    const basic::Currency a = basic::CCur(c.amount);
    // The right edge depends on the amount: in 80 mm mode 12 ends at 3500, 12.5 at 3650 and 123.45
    // at 3750. The start is that edge minus the text width.
    EXPECT_EQ(ConsolidatedAmountX(printer, PrinterMode::standard_80mm, a), c.standard - width) << c.amount;
    EXPECT_EQ(ConsolidatedAmountX(printer, PrinterMode::narrow_58mm, a), c.narrow - width) << c.amount;
    EXPECT_EQ(ConsolidatedAmountX(printer, PrinterMode::generic_text, a), c.generic - width) << c.amount;
  }
}

}  // namespace
