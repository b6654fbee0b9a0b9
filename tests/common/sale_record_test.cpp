/*
 * Tests the one-line sale record and the SALE files built from it. FormatSaleRecord writes seven
 * comma-separated values and ParseSaleRecord reads them back or names a problem. The file
 * functions append lines, read whole files and hand records over one at a time. Amounts are
 * Currency held in ten-thousandths, so the format cases also fix how amounts print: no trailing
 * zeros and no zero before the point. The same lines are then parsed back to show that writing and
 * reading undo each other, and further tables probe rounding, range limits and damaged input.
 */
#include "common/sale_record.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/common/temp_data_dir.h"

namespace {

using basic::Currency;
using common_test::CrLf;
using common_test::TempDataDir;

// Raw ten-thousandths: 125000 is 12.5 and 15351 is 1.5351.
Currency Amount(std::int64_t ten_thousandths) { return Currency::FromRaw(ten_thousandths); }

// Builds a record field by field, with printer and flag defaulting to 0. bare_code is left as it
// is, so every record made here writes a quoted code.
SaleRecord Line(std::string code, std::string description, float quantity, Currency amount,
                std::int16_t clerk, std::int16_t printer = 0, std::uint8_t flag = 0) {
  SaleRecord record;
  record.code = std::move(code);
  record.description = std::move(description);
  record.quantity = quantity;
  record.amount = amount;
  record.clerk_no = clerk;
  record.printer = printer;
  record.barcode_flag = flag;
  return record;
}

// One record and the exact line it writes, without the CRLF that appending adds.
struct FormatCase {
  SaleRecord record;
  const char* line;
};

// Every kind of line, byte for byte.
const FormatCase kFormatCases[] = {
    {Line("101", "COKE", 1, Amount(125000), 3, 1), R"("101","COKE",1,12.5,3,1,0)"},
    {Line("0", "VAT", 0, Amount(15351), 3), R"("0","VAT",0,1.5351,3,0,0)"},
    {Line("0", "ITEMS", 0, Amount(20000), 3), R"("0","ITEMS",0,2,3,0,0)"},
    {Line("0", "@  12.50", 0, Amount(250000), 3), R"("0","@  12.50",0,25,3,0,0)"},
    {Line("0", "CASH", 0, Amount(500000), 3), R"("0","CASH",0,50,3,0,0)"},
    {Line("0", "CHANGE", 0, Amount(5000), 3), R"("0","CHANGE",0,.5,3,0,0)"},
    {Line("101", "COKE", -1, Amount(-125000), 3, 1), R"("101","COKE",-1,-12.5,3,1,0)"},
    {Line("205", "MINCE", 0.75f, Amount(71250), 3, 0, 1), R"("205","MINCE",.75,7.125,3,0,1)"},
    {Line("-1", "VOID", 0, Amount(0), 3), R"("-1","VOID",0,0,3,0,0)"},
    {Line("-2", "***NO ONIONS***", 0, Amount(0), 3, 2), R"("-2","***NO ONIONS***",0,0,3,2,0)"},
    {Line("-3", "Discount 10%", 0, Amount(-7500), 0), R"("-3","Discount 10%",0,-.75,0,0,0)"},
    {Line("12345678901234", "BIG, CODE", 2, Amount(0), 99), R"("12345678901234","BIG, CODE",2,0,99,0,0)"},
    {ProductNumberRecord("101"), R"(-1,"[ 101 ]",0,0,0,0,0)"},
};

TEST(SaleRecordFormat, WritesEveryKindOfLineByteForByte) {
  for (const FormatCase& c : kFormatCases) EXPECT_EQ(FormatSaleRecord(c.record), c.line);
}

TEST(SaleRecordFormat, TextLosesQuotesAndControlCharacters) {
  // Double quotes become apostrophes. CR, LF, tab and the bytes from DEL on are dropped, not
  // replaced.
  SaleRecord record = Line("-1", "SAY \"HI\"\r\n\tNOW\x7f\xc2\x85!", 0, Amount(0), 3);
  EXPECT_EQ(FormatSaleRecord(record), R"("-1","SAY 'HI'NOW!",0,0,3,0,0)");
  // Dropping a byte must not leave a control character behind.
  record.description = std::string("A\xc2\xc2\x00\x9d\x9d", 6);
  // Only the letter survives of the six bytes. The explicit length keeps the string from ending at
  // its zero byte.
  EXPECT_EQ(FormatSaleRecord(record), R"("-1","A",0,0,3,0,0)");
  record.code = "1\"0";
  record.bare_code = true;  // not a number: quoted all the same
  // Only the first five characters are compared: the quoted code, with its inner quote turned into
  // an apostrophe.
  EXPECT_EQ(FormatSaleRecord(record).substr(0, 5), R"("1'0")");
}

TEST(SaleRecordParse, ReadsBackWhatIsWritten) {
  for (const FormatCase& c : kFormatCases) {
    // Each formatted line must parse back to the same fields, bare_code included, and format again
    // to the same bytes. So a float quantity such as .75 and a four-place amount survive the round
    // trip exactly.
    ParsedSaleRecord parsed = ParseSaleRecord(c.line);
    ASSERT_TRUE(parsed.record) << c.line << ": " << parsed.problem;
    EXPECT_EQ(parsed.record->code, c.record.code) << c.line;
    EXPECT_EQ(parsed.record->description, c.record.description) << c.line;
    EXPECT_EQ(parsed.record->quantity, c.record.quantity) << c.line;
    EXPECT_EQ(parsed.record->amount, c.record.amount) << c.line;
    EXPECT_EQ(parsed.record->clerk_no, c.record.clerk_no) << c.line;
    EXPECT_EQ(parsed.record->printer, c.record.printer) << c.line;
    EXPECT_EQ(parsed.record->barcode_flag, c.record.barcode_flag) << c.line;
    EXPECT_EQ(parsed.record->bare_code, c.record.bare_code) << c.line;
    EXPECT_EQ(FormatSaleRecord(*parsed.record), c.line);
  }
}

TEST(SaleRecordParse, AcceptsLeadingZerosExponentsAndBlanksAroundValues) {
  // Blanks around quoted and unquoted values are skipped, and 0.5 with its leading zero reads the
  // same as .5.
  ParsedSaleRecord parsed = ParseSaleRecord(R"( "7" , "TEA" ,0.5, -0.25 ,3,0,0)");
  ASSERT_TRUE(parsed.record) << parsed.problem;
  EXPECT_EQ(parsed.record->quantity, 0.5f);
  EXPECT_EQ(parsed.record->amount, Amount(-2500));
  // An exponent in the quantity is read into the float: 1E+07 is 10000000 exactly.
  parsed = ParseSaleRecord(R"("7","TEA",1E+07,1.23456,3,0,0)");
  ASSERT_TRUE(parsed.record) << parsed.problem;
  EXPECT_EQ(parsed.record->quantity, 1e7f);
  EXPECT_EQ(parsed.record->amount, Amount(12346));  // four places, halves to even
}

TEST(SaleRecordParse, ReadsAmountsExactlyToFourPlaces) {
  struct Case {
    const char* text;
    std::int64_t raw;
  };
  // The raw limits of the 64-bit count are reachable exactly. .00005 is half the smallest unit and
  // rounds to even 0, .00015 rounds to 2, and -1.23455 rounds to the even -12346. The long tail
  // after 1.23455 lies past the half, so it also gives 12346. Exponents act on the decimal text:
  // 12.5e-1 is 1.25, giving raw 12500, and a vast negative exponent gives 0.
  const Case cases[] = {
      {"922337203685477.5807", std::numeric_limits<std::int64_t>::max()},
      {"-922337203685477.5808", std::numeric_limits<std::int64_t>::min()},
      {"123456789012.3456", 1234567890123456},
      {".00005", 0},           // halves to even
      {".00015", 2},
      {"-1.23455", -12346},
      {"1.234550000000000000000000000000000000000001", 12346},
      {"12.5e-1", 12500},
      {"5E+3", 50000000},
      {"1e-999999999999", 0},
      {"-0", 0},
  };
  for (const Case& c : cases) {
    const std::string line = std::string(R"("0","X",0,)") + c.text + ",1,0,0";
    ParsedSaleRecord parsed = ParseSaleRecord(line);
    ASSERT_TRUE(parsed.record) << c.text << ": " << parsed.problem;
    EXPECT_EQ(parsed.record->amount.raw(), c.raw) << c.text;
  }
  // One unit past the maximum is rejected, as is 1e15, which is larger than 922337203685477. A
  // vast exponent is rejected too.
  for (const char* text : {"922337203685477.5808", "1e15", "1e999999999999"}) {
    const std::string line = std::string(R"("0","X",0,)") + text + ",1,0,0";
    EXPECT_FALSE(ParseSaleRecord(line).record) << text;
  }
}

TEST(SaleRecordParse, ReportsDamagedLinesInsteadOfGuessing) {
  // Clerk 40000 does not fit a 16-bit value, flag 256 does not fit a byte, and 1e39 does not fit a
  // float. The last four forms are ones a general C number reader would take, and they are refused
  // all the same.
  const char* damaged[] = {
      "",
      R"("101","COKE",1,12.5,3,1)",           // cut short
      R"("101","COKE",1,12.5,3,1,0,0)",       // one value too many
      R"("101","COKE",1,12.)",                // cut in a number
      R"("101","CO)",                         // cut inside a quote
      R"("101","COKE"X,1,12.5,3,1,0)",        // text after a closing quote
      R"("101",COKE,1,12.5,3,1,0)",           // description not quoted
      R"(ABC,"COKE",1,12.5,3,1,0)",           // bare code that is no number
      R"("101","COKE","1",12.5,3,1,0)",       // quoted quantity
      R"("101","COKE",one,12.5,3,1,0)",
      R"("101","COKE",1,12.5.1,3,1,0)",
      R"("101","COKE",1,,3,1,0)",             // empty amount
      R"("101","COKE",1,12.5,3.5,1,0)",       // clerk not whole
      R"("101","COKE",1,12.5,40000,1,0)",     // clerk out of range
      R"("101","COKE",1,12.5,3,1,256)",       // flag out of range
      R"("101","COKE",1,12.5,3,1,-1)",
      R"("101","COKE",1e39,12.5,3,1,0)",      // too large for a Single
      R"("101","COKE",1,1e300,3,1,0)",        // too large for Currency
      R"("101","COKE",inf,12.5,3,1,0)",
      R"("101","COKE",nan,12.5,3,1,0)",
      R"("101","COKE",0x10,12.5,3,1,0)",
      R"("101","COKE",+1,12.5,3,1,0)",
  };
  for (const char* line : damaged) {
    ParsedSaleRecord parsed = ParseSaleRecord(line);
    // A damaged line must give no record and a problem text that is not empty.
    EXPECT_FALSE(parsed.record) << line;
    EXPECT_FALSE(parsed.problem.empty()) << line;
  }
}

TEST(SaleFile, AppendsDurableLinesAndReadsThemBackWithDamagedOnesApart) {
  TempDataDir dir;
  // SaleNewPath places SALE.NEW in the data folder.
  const std::filesystem::path sale_new = SaleNewPath(dir.data());
  EXPECT_EQ(sale_new.filename(), "SALE.NEW");
  // Before any append the file does not exist, and ReadSaleFile gives no contents.
  EXPECT_FALSE(ReadSaleFile(sale_new));
  ASSERT_TRUE(AppendSaleRecord(sale_new, Line("101", "COKE", 1, Amount(125000), 3, 1)));
  // The single and batch appends write to one file in call order, each line ending in CRLF, as the
  // expected bytes show.
  ASSERT_TRUE(AppendSaleRecords(sale_new, {Line("0", "VAT", 0, Amount(15351), 3),
                                           ProductNumberRecord("101")}));
  EXPECT_EQ(dir.Read("SALE.NEW"), CrLf({R"("101","COKE",1,12.5,3,1,0)",
                                        R"("0","VAT",0,1.5351,3,0,0)",
                                        R"(-1,"[ 101 ]",0,0,0,0,0)"}));

  // The second line is cut off in its amount.
  dir.Write("SALE.OLD", CrLf({R"("101","COKE",1,12.5,3,1,0)", R"("0","VAT",0,1.53)"}));
  std::optional<SaleFileContents> contents = ReadSaleFile(dir.path("SALE.OLD"));
  ASSERT_TRUE(contents);
  ASSERT_EQ(contents->records.size(), 1u);
  EXPECT_EQ(contents->records[0].description, "COKE");
  ASSERT_EQ(contents->damaged.size(), 1u);
  // The damaged line is kept apart with its line number, counted from 1, and its text. The good
  // line before it is still returned.
  EXPECT_EQ(contents->damaged[0].line_number, 2u);
  EXPECT_EQ(contents->damaged[0].text, R"("0","VAT",0,1.53)");
}

// One line at a time, the same good lines in the same order as the whole
// reading finds them: a byte-order mark, a Latin-1 line, damaged lines and a
// last line without its end.
TEST(SaleFile, LinesHandedOverOneAtATimeAreTheWholeReadingsGoodOnes) {
  // The lines are a byte-order mark, a good line, a line cut short, a Latin-1 description, a good
  // line, an empty line, and a VOID line with no CRLF. That gives four records and two damaged
  // lines.
  const std::string content = "\xEF\xBB\xBF" + CrLf({R"("101","COKE",1,12.5,3,1,0)", R"("0","VAT",0,1.53)",
                                                    "\"102\",\"CR\xC8ME\",1,4,3,0,0", R"("0","ITEMS",0,2,3,0,0)", ""}) +
                              R"("-1","VOID",0,0,3,0,0)";
  const SaleFileContents whole = ParseSaleFile(content);
  ASSERT_EQ(whole.records.size(), 4u);
  ASSERT_EQ(whole.damaged.size(), 2u);
  std::vector<SaleRecord> handed;
  // The callback is given each good record as it is found. Damaged lines are not passed to it.
  ForEachSaleRecord(content, [&handed](SaleRecord&& record) { handed.push_back(std::move(record)); });
  ASSERT_EQ(handed.size(), whole.records.size());
  for (std::size_t n = 0; n < handed.size(); ++n) {
    // Records are compared through their formatted lines, so every field counts.
    EXPECT_EQ(FormatSaleRecord(handed[n]), FormatSaleRecord(whole.records[n])) << n;
  }
  // The Latin-1 byte is handed over converted, equal to the literal written with a universal
  // character name.
  EXPECT_EQ(handed[1].description, "CR\u00C8ME");
  EXPECT_EQ(handed[3].description, "VOID");
  // An empty text never calls the callback.
  ForEachSaleRecord("", [](SaleRecord&&) { ADD_FAILURE() << "a line in an empty file"; });
}

TEST(SaleFile, AppendFailsWhenTheFolderIsMissing) {
  TempDataDir dir;
  // The append does not make the missing JNL folder; it returns false.
  EXPECT_FALSE(AppendSaleRecord(dir.path("JNL/5032026.TXT"), Line("0", "X", 0, Amount(0), 1)));
}

}  // namespace
