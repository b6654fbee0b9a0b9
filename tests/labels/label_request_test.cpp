// The inputs of a print as the frame reads them, and the label fields each
// language escapes.
#include "labels/label_request.h"

#include <gtest/gtest.h>

#include "labels/label_fields.h"
#include "labels/label_streams.h"
#include "label_test_support.h"

namespace {

// The text is read as a number, spaces and exponents included, and rounded half to even. Empty,
// non-numeric or partly numeric text, and any value past the 16-bit quantity such as 40000, gives
// 1. Zero and negative values pass through.
TEST(LabelQuantity, NumbersRoundHalvesToEvenAnythingElseIsOne) {
  const struct {
    const char* text;
    int quantity;
  } cases[] = {{"1", 1},  {"2.5", 2},  {"3.5", 4},    {" 7 ", 7},  {"0", 0},       {"-3", -3},
               {"", 1},   {" ", 1},    {"abc", 1},    {"12x", 1},  {"40000", 1},   {"-40000", 1},
               {"32767", 32767}, {"1e2", 100}};
  for (const auto& c : cases) EXPECT_EQ(LabelQuantity(c.text), c.quantity) << '"' << c.text << '"';
}

// 24.5 gives 24, and 99999, too big for a 16-bit field, gives 0, not 1.
TEST(LabelOffset, MissingOrNotANumberIsZero) {
  const struct {
    const char* text;
    int offset;
  } cases[] = {{"", 0}, {"25", 25}, {"24.5", 24}, {"x", 0}, {"99999", 0}};
  for (const auto& c : cases) EXPECT_EQ(LabelOffset(c.text), c.offset) << c.text;
}

// Surrounding spaces are trimmed and the digits kept as text; anything that is not a number
// becomes "0".
TEST(TearOffAdjustment, PlainNumberOrZero) {
  EXPECT_EQ(TearOffAdjustment("320"), "320");
  EXPECT_EQ(TearOffAdjustment(" 980"), "980");
  EXPECT_EQ(TearOffAdjustment(""), "0");
  EXPECT_EQ(TearOffAdjustment("abc"), "0");
}

// Raw currency is in ten-thousandths: 125000 is 12.50 and 9900 is 0.99. The price has two decimals
// after R and no thousands separator.
TEST(LabelTexts, PriceAndIdAsTheLabelShowsThem) {
  EXPECT_EQ(LabelPriceText(basic::Currency::FromRaw(125000)), "R12.50");
  EXPECT_EQ(LabelPriceText(basic::Currency::FromRaw(9900)), "R0.99");
  EXPECT_EQ(LabelPriceText(basic::Currency::FromRaw(15000000)), "R1500.00");
  EXPECT_EQ(LabelIdText(5), "5");
  // Ids are written with no decimals or exponent, even at 14 digits.
  EXPECT_EQ(LabelIdText(12345678901234), "12345678901234");
  // A 12-digit number that began with 0 is held as a number: 11 digits.
  EXPECT_EQ(LabelIdText(12345678901), "12345678901");
}

// CR, LF, STX and tab are removed and UTF-8 letters are kept. Cutting and length count characters,
// so é counts as one although it is two bytes.
TEST(LabelFields, ControlCharactersAreDroppedEverywhere) {
  EXPECT_EQ(LabelText("CO\r\nKE\x02\t"), "COKE");
  EXPECT_EQ(LabelText("CAF\xC3\xA9"), "CAF\xC3\xA9");
  EXPECT_EQ(LabelTextCut("CAF\xC3\xA9 AU LAIT", 4), "CAF\xC3\xA9");
  EXPECT_EQ(LabelTextLength("CAF\xC3\xA9\n"), 4u);
}

TEST(LabelFields, EachLanguageEscapesOnlyItsOwnCommandCharacters) {
  // One name with every special character. Godex drops ^ only, PPLA leaves all of them, PPLB and
  // EPL escape the quote and the backslash with a backslash, and ZPL turns on ^FH and writes ^, ~
  // and _ as _5E, _7E and _5F. CR LF are dropped in all five.
  const std::string name = "A^B~C\"D\\E_F\r\nG";
  const LabelRequest request = MakeLabel(LabelKind::kBarcode, 5, name);
  EXPECT_EQ(GodexDt2Label(request).at(5), "AB,10,10,1,3,2,0,AB~C\"D\\E_FG");
  EXPECT_EQ(PplaLabel(request).at(7), "131200002000010A^B~C\"D\\E_FG");
  EXPECT_EQ(PplbLabel(request).at(5), "A20,25,0,3,1,3,N,\"A^B~C\\\"D\\\\E_FG\"");
  EXPECT_EQ(EplLp2844Label(request).at(3), "A15,15,0,3,1,3,N,\"A^B~C\\\"D\\\\E_FG\"");
  EXPECT_EQ(ZplLabel(request).at(2), "^FO20,10^ADN,50,10^FH^FDA_5EB_7EC\"D\\E_5FFG^FS");
  // Godex expands ^D, ^T, ^C and ^V in any field: "PIE ^D" would print a date.
  EXPECT_EQ(GodexDt2Label(MakeLabel(LabelKind::kBarcode, 5, "PIE ^D")).at(5), "AB,10,10,1,3,2,0,PIE D");
  EXPECT_EQ(GodexDt2Label(ShelfLabel(5, true, "PIE ^T^C^V")).at(5), "AD,5,600,1,2,2,3,PIE TCV");
  // Without a command character ZPL writes the data as it is, _ included.
  EXPECT_EQ(ZplLabel(MakeLabel(LabelKind::kBarcode, 5, "A_B")).at(2), "^FO20,10^ADN,50,10^FDA_B^FS");
}

TEST(LabelFields, NoLineOfAnyStreamHoldsAControlCharacterFromTheName) {
  // A shelf-edge label whose name holds CR, LF and a ZPL end command. No line of any stream may
  // hold CR or LF, since the job ends lines with them and a stray one would start a new printer
  // command.
  const LabelRequest request = MakeLabel(LabelKind::kShelfEdge, 5, "BAD\nNAME\r^XZ");
  for (auto stream : {GodexDt2Label, PplaLabel, PplbLabel, EplLp2844Label, ZplLabel}) {
    for (const std::string& line : stream(request)) {
      EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    }
  }
}

}  // namespace
