/*
 * Tests DropLastInformationLine. It takes a SALE.NEW file and removes its final line only when
 * that line is a whole "-1" record with exactly the given text, returning whether it removed one.
 * Each case writes its file into a fresh temporary data directory. It then compares the bytes
 * left, or checks that a file emptied by the drop is gone.
 */
#include "common/sale_file_trim.h"

#include <gtest/gtest.h>

#include "tests/common/temp_data_dir.h"

namespace {

using common_test::TempDataDir;

struct TrimCase {
  const char* name;
  const char* before;
  bool dropped;
  // Compared byte for byte, so the line endings left behind count too.
  const char* after;  // nullptr: the file is gone
};

// Only the very last line goes, and only when it is the "-1" line named.
const TrimCase kTrimCases[] = {
    {"only line", "\"-1\",\"PAY OUT\",0,0,3,0,0\r\n", true, nullptr},
    {"after other lines",
     "\"101\",\"COKE\",1,12.5,3,1,0\r\n\"-1\",\"PAY OUT\",0,0,3,0,0\r\n", true,
     "\"101\",\"COKE\",1,12.5,3,1,0\r\n"},
    {"last line without its end", "\"0\",\"VAT\",0,0,3,0,0\r\n\"-1\",\"PAY OUT\",0,0,3,0,0", true,
     "\"0\",\"VAT\",0,0,3,0,0\r\n"},
    {"named line not last", "\"-1\",\"PAY OUT\",0,0,3,0,0\r\n\"0\",\"PETROL\",0,50,3,0,0\r\n", false,
     "\"-1\",\"PAY OUT\",0,0,3,0,0\r\n\"0\",\"PETROL\",0,50,3,0,0\r\n"},
    {"same text, other code", "\"0\",\"PAY OUT\",0,0,3,0,0\r\n", false, "\"0\",\"PAY OUT\",0,0,3,0,0\r\n"},
    {"other text", "\"-1\",\"PAY OUT CANCELLED\",0,0,3,0,0\r\n", false,
     "\"-1\",\"PAY OUT CANCELLED\",0,0,3,0,0\r\n"},
    {"damaged last line", "\"-1\",\"PAY OUT\",0\r\n", false, "\"-1\",\"PAY OUT\",0\r\n"},
    {"empty file", "", false, ""},
};

TEST(DropLastInformationLine, TakesOffOnlyTheNamedLastLine) {
  for (const TrimCase& c : kTrimCases) {
    SCOPED_TRACE(c.name);
    // A new directory for each case keeps one case's file out of the next.
    TempDataDir dir;
    dir.Write("SALE.NEW", c.before);
    EXPECT_EQ(DropLastInformationLine(dir.path("SALE.NEW"), "PAY OUT"), c.dropped);
    if (c.after == nullptr) {
      EXPECT_FALSE(dir.Exists("SALE.NEW"));
    } else {
      EXPECT_EQ(dir.Read("SALE.NEW"), c.after);
    }
  }
}

// With no file there, the call returns false and does not create one.
TEST(DropLastInformationLine, NoFileIsNothingToDrop) {
  TempDataDir dir;
  EXPECT_FALSE(DropLastInformationLine(dir.path("SALE.NEW"), "PAY OUT"));
  EXPECT_FALSE(dir.Exists("SALE.NEW"));
}

}  // namespace
