// Each language's two streams line by line, and the barcode line every
// product number gets, at the edges of each band.
#include "labels/label_streams.h"

#include <gtest/gtest.h>

#include "label_test_support.h"

namespace {

// STX, which begins the first four PPLA lines.
const std::string kStx = "\x02";

TEST(GodexDt2Label, BarcodeLabelLineByLine) {
  // Price raw 85000 shows as R8.50 and quantity 2 as ^C2. The one-digit id 7 is padded to three
  // digits, 007.
  EXPECT_EQ(GodexDt2Label(MakeLabel(LabelKind::kBarcode, 7, "COKE 330ML", basic::Currency::FromRaw(85000), 2)),
            (LabelLines{"^Q30,3", "^W40", "^E17", "^C2", "^L", "AB,10,10,1,3,2,0,COKE 330ML", "AB,70,90,2,2,2,0,R8.50",
                        "BQ,70,160,2,5,40,0,1,007", "E"}));
}

TEST(GodexDt2Label, ShelfEdgeLayoutsCutOnlyTheRotatedName) {
  // A 29-character name is cut to 28 only in the rotated layout; unrotated it prints whole. Shelf
  // labels use ^Q90,3 and ^W30 where barcode labels use ^Q30,3 and ^W40.
  const std::string name29 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ123";
  EXPECT_EQ(GodexDt2Label(ShelfLabel(100, true, name29)),
            (LabelLines{"^Q90,3", "^W30", "^E17", "^C1", "^L", "AD,5,600,1,2,2,3,ABCDEFGHIJKLMNOPQRSTUVWXYZ12",
                        "AC,80,400,2,2,2,3,R12.50", "BQ,150,400,2,5,40,3,1,100", "E"}));
  EXPECT_EQ(GodexDt2Label(ShelfLabel(100, false, name29)),
            (LabelLines{"^Q90,3", "^W30", "^E17", "^C1", "^L", "AD,240,1,1,2,2,1," + name29,
                        "AC,160,180,2,2,2,1,R12.50", "BQ,85,150,2,5,40,1,1,100", "E"}));
}

TEST(PplaLabel, BarcodeLabelWithOffsetAndTearOff) {
  // Offset 25 gives C0025, tear-off 980 gives STX f980, and quantity 12 gives the three-digit
  // Q012. Id 42 pads to 0042.
  LabelRequest request = MakeLabel(LabelKind::kBarcode, 42, "COKE 330ML", basic::Currency::FromRaw(166000), 12);
  request.label_offset = 25;
  request.tear_off_adj = "980";
  EXPECT_EQ(PplaLabel(request), (LabelLines{kStx + "m", kStx + "M0300", kStx + "f980", kStx + "L", "D11", "H14",
                                            "C0025", "131200002000010COKE 330ML", "122200001200080R16.60",
                                            "1A52060001000950042", "Q012", "E"}));
}

TEST(PplaLabel, ColumnOffsetOnlyFrom10To99) {
  // The column line carries the offset only from 10 to 99, as four digits. 0, 9, 100 and negative
  // values all give C0000.
  const struct {
    int offset;
    const char* line;
  } cases[] = {{0, "C0000"}, {9, "C0000"}, {10, "C0010"}, {99, "C0099"}, {100, "C0000"}, {-20, "C0000"}};
  for (const auto& c : cases) {
    LabelRequest request = MakeLabel(LabelKind::kBarcode, 5);
    request.label_offset = static_cast<std::int16_t>(c.offset);
    EXPECT_EQ(PplaLabel(request).at(6), c.line) << c.offset;
  }
}

TEST(PplaLabel, ShelfEdgeIgnoresOffsetAndTearOff) {
  // The shelf stream writes its own f320 whatever tear_off_adj holds, and it has no C line. So its
  // barcode line is at index 8, not 9. Quantity 0 is written as Q000.
  LabelRequest request = ShelfLabel(6001234567890, true);
  request.label_offset = 25;
  request.tear_off_adj = "980";
  request.quantity = 0;
  EXPECT_EQ(PplaLabel(request), (LabelLines{kStx + "m", kStx + "M0900", kStx + "f320", kStx + "L", "D11", "H14",
                                            "231200008800200COKE 330ML", "222200006100130R12.50",
                                            "2F53060071000096001234567890", "Q000", "E"}));
  // Unrotated, the three field lines start with 4 instead of 2 and their positions change.
  request.rotated = false;
  EXPECT_EQ(PplaLabel(request).at(6), "431200001450100COKE 330ML");
  EXPECT_EQ(PplaLabel(request).at(7), "422200004100170R12.50");
  EXPECT_EQ(PplaLabel(request).at(8), "4F53060031002956001234567890");
}

TEST(PplbLabel, BarcodeLabelLineByLine) {
  // Barcode label: JF follows D8, and the quantity is the second number of P1,2.
  EXPECT_EQ(PplbLabel(MakeLabel(LabelKind::kBarcode, 7, "COKE 330ML", basic::Currency::FromRaw(85000), 2)),
            (LabelLines{"q319", "Q239,16", "N", "D8", "JF", "A20,25,0,3,1,3,N,\"COKE 330ML\"",
                        "A50,100,0,2,2,3,N,\"R8.50\"", "B25,160,0,3,2,5,50,B,\"007\"", "P1,2"}));
}

TEST(PplbLabel, ShelfEdgeHasNoJfLine) {
  // Shelf labels drop JF, so the barcode is at index 6. Rotated uses angle 3 and unrotated angle
  // 1, and a 13-digit id switches the barcode type to E30.
  EXPECT_EQ(PplbLabel(ShelfLabel(6001234567890, true)),
            (LabelLines{"q239", "Q718,16", "N", "D8", "A20,590,3,1,3,2,N,\"COKE 330ML\"",
                        "A100,400,3,2,2,3,N,\"R12.50\"", "B160,400,3,E30,2,5,50,B,\"6001234567890\"", "P1,1"}));
  EXPECT_EQ(PplbLabel(ShelfLabel(5, false)),
            (LabelLines{"q239", "Q718,16", "N", "D8", "A220,5,1,1,3,2,N,\"COKE 330ML\"",
                        "A150,150,1,2,2,3,N,\"R12.50\"", "B90,160,1,3,2,5,50,B,\"005\"", "P1,1"}));
}

TEST(EplLp2844Label, BarcodeLabelCutsTheNameTo21) {
  // The barcode layout cuts a 25-character name to its first 21, and quantity 5 ends the stream as
  // P5.
  EXPECT_EQ(EplLp2844Label(MakeLabel(LabelKind::kBarcode, 42, "ABCDEFGHIJKLMNOPQRSTUVWXY",
                                     basic::Currency::FromRaw(30000), 5)),
            (LabelLines{"q319", "Q239,16", "N", "A15,15,0,3,1,3,N,\"ABCDEFGHIJKLMNOPQRSTU\"",
                        "A50,90,0,2,2,3,N,\"R3.00\"", "B20,150,0,3,2,5,50,B,\"0042\"", "P5"}));
}

TEST(EplLp2844Label, ShelfEdgeKeepsTheWholeName) {
  // Shelf labels keep the whole name. The seven-digit 1000000 uses barcode type 2 where the
  // six-digit 999999 uses 3.
  EXPECT_EQ(EplLp2844Label(ShelfLabel(1000000, false, "ABCDEFGHIJKLMNOPQRSTUVWXY")),
            (LabelLines{"q239", "Q718,16", "N", "A220,110,1,1,3,2,N,\"ABCDEFGHIJKLMNOPQRSTUVWXY\"",
                        "A150,250,1,2,2,3,N,\"R12.50\"", "B90,250,1,2,2,5,50,B,\"1000000\"", "P1"}));
  EXPECT_EQ(EplLp2844Label(ShelfLabel(999999, true)),
            (LabelLines{"q239", "Q718,16", "N", "A20,600,3,1,3,2,N,\"COKE 330ML\"", "A100,550,3,2,2,3,N,\"R12.50\"",
                        "B150,550,3,3,2,5,50,B,\"999999\"", "P1"}));
}

TEST(ZplLabel, BarcodeLabelLineByLine) {
  // Barcode label: the name is cut to 24 characters, rotation has no effect, and a 13-digit id
  // gets an EAN-13 field, ^BEN.
  EXPECT_EQ(ZplLabel(MakeLabel(LabelKind::kBarcode, 6001234567890, "ABCDEFGHIJKLMNOPQRSTUVWXY",
                               basic::Currency::FromRaw(125000), 2, true)),
            (LabelLines{"^XA", "^LH1,10", "^FO20,10^ADN,50,10^FDABCDEFGHIJKLMNOPQRSTUVWX^FS",
                        "^FO100,80^ADN,40,20^FDR12.50^FS", "^FO60,140^BEN,60,Y,N^FD6001234567890^FS", "^PQ2",
                        "^XZ"}));
}

TEST(ZplLabel, ShelfEdgeLayouts) {
  // Shelf labels put ~TA15 before ^XA and set the home to 10,10, so the barcode is at index 5.
  EXPECT_EQ(ZplLabel(ShelfLabel(5, true, "MILK 1L FULL")),
            (LabelLines{"~TA15", "^XA", "^LH10,10", "^FO50,181^AEB,50,10^FDMILK 1L FULL^FS",
                        "^FO130,180^ADB,40,40^FDR12.50^FS", "^FO180,210^B3B,N,60,Y,N^FD005^FS", "^PQ1", "^XZ"}));
  EXPECT_EQ(ZplLabel(ShelfLabel(10000000, false, "MILK 1L FULL")),
            (LabelLines{"~TA15", "^XA", "^LH10,10", "^FO200,10^AER,50,10^FDMILK 1L FULL^FS",
                        "^FO140,180^ADR,40,40^FDR12.50^FS", "^FO65,140^B3R,N,60,Y,N^FD10000000^FS", "^PQ1",
                        "^XZ"}));
}

TEST(ZplLabel, RotatedNameOriginFollowsItsLength) {
  // The rotated name's y origin is 301 less ten per character. 0 characters give 301, 2 give 281
  // and 30 give 1. At 31 the value goes past zero to -9, which is written as it is.
  const struct {
    std::string name;
    const char* line;
  } cases[] = {{"", "^FO50,301^AEB,50,10^FD^FS"},
               {"A", "^FO50,291^AEB,50,10^FDA^FS"},
               {"AB", "^FO50,281^AEB,50,10^FDAB^FS"},
               {std::string(30, 'X'), "^FO50,1^AEB,50,10^FDXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX^FS"},
               {std::string(31, 'X'), "^FO50,-9^AEB,50,10^FDXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX^FS"}};
  for (const auto& c : cases) EXPECT_EQ(ZplLabel(ShelfLabel(5, true, c.name)).at(3), c.line) << c.name;
}

// The barcode line of each language and layout, for the product numbers at
// the ends of every band; each number gets exactly one line.
struct BarcodeCase {
  double id;
  const char* line;
};

// Copies the base, replaces only the number and its text, and compares the line at index at. Every
// case must keep the base's line count, so crossing a band edge never adds or drops a line.
void ExpectBarcodeLines(LabelLines (*stream)(const LabelRequest&), const LabelRequest& base, std::size_t at,
                        std::initializer_list<BarcodeCase> cases) {
  for (const BarcodeCase& c : cases) {
    LabelRequest request = base;
    request.id_value = c.id;
    request.id_text = LabelIdText(c.id);
    const LabelLines lines = stream(request);
    // The base id 5 has a barcode line, so a number that gets no line fails here.
    const std::size_t expected_size = stream(base).size();
    ASSERT_EQ(lines.size(), expected_size) << request.id_text;
    EXPECT_EQ(lines.at(at), c.line) << request.id_text;
  }
}

TEST(BarcodeLines, GodexDt2) {
  // The x position follows the digit count: 70 up to four digits, 50 for five, 30 from six to
  // twelve and 45 for thirteen or fourteen. 99 pads to 0099, but 100 is not padded.
  ExpectBarcodeLines(GodexDt2Label, MakeLabel(LabelKind::kBarcode, 5), 7,
                     {{7, "BQ,70,160,2,5,40,0,1,007"},
                      {99, "BQ,70,160,2,5,40,0,1,0099"},
                      {100, "BQ,70,160,2,5,40,0,1,100"},
                      {9999, "BQ,70,160,2,5,40,0,1,9999"},
                      {10000, "BQ,50,160,2,5,40,0,1,10000"},
                      {99999, "BQ,50,160,2,5,40,0,1,99999"},
                      {100000, "BQ,30,160,2,5,40,0,1,100000"},
                      {12345678901, "BQ,30,160,2,5,40,0,1,12345678901"},
                      {123456789012, "BQ,30,160,2,5,40,0,1,123456789012"},
                      {6001234567890, "BQ,45,160,2,5,40,0,1,6001234567890"},
                      {12345678901234, "BQ,45,160,2,5,40,0,1,12345678901234"}});
  // Unrotated shelf labels use y 180 for ids under 100 and for thirteen digits, and 150 otherwise.
  // x is 80 only for thirteen digits.
  ExpectBarcodeLines(GodexDt2Label, ShelfLabel(5, false), 7,
                     {{99, "BQ,85,180,2,5,40,1,1,0099"},
                      {100, "BQ,85,150,2,5,40,1,1,100"},
                      {12345678901, "BQ,85,150,2,5,40,1,1,12345678901"},
                      {6001234567890, "BQ,80,180,2,5,40,1,1,6001234567890"}});
  // The rotated shelf layout keeps one position for every length tested.
  ExpectBarcodeLines(GodexDt2Label, ShelfLabel(5, true), 7,
                     {{99, "BQ,150,400,2,5,40,3,1,0099"},
                      {100, "BQ,150,400,2,5,40,3,1,100"},
                      {123456789012, "BQ,150,400,2,5,40,3,1,123456789012"}});
}

TEST(BarcodeLines, Ppla) {
  // The letter after the layout digit is A up to four digits, D for five to eleven and for
  // fourteen, B for twelve and F for thirteen. The digits before the number change at band edges
  // such as 9999 to 10000 and 999999 to 1000000.
  ExpectBarcodeLines(PplaLabel, MakeLabel(LabelKind::kBarcode, 5), 9,
                     {{5, "1A520600010009500" "5"},
                      {42, "1A52060001000950042"},
                      {100, "1A5206000100095100"},
                      {9999, "1A52060001000959999"},
                      {10000, "1D520600010013010000"},
                      {999999, "1D5206000100130999999"},
                      {1000000, "1D52060001000601000000"},
                      {9999999, "1D52060001000609999999"},
                      {10000000, "1D520600010012010000000"},
                      {99999999, "1D520600010012099999999"},
                      {100000000, "1D5206000100060100000000"},
                      {12345678901, "1D520600010006012345678901"},
                      {123456789012, "1B5206000200060123456789012"},
                      {6001234567890, "1F52060002000606001234567890"},
                      {12345678901234, "1D520600020006012345678901234"}});
  // Shelf lines are at index 8. The letters follow the same bands, and the position changes at 100
  // and at 100000000.
  ExpectBarcodeLines(PplaLabel, ShelfLabel(5, false), 8,
                     {{5, "4A5306004100295005"},
                      {100, "4A5306003500295100"},
                      {10000, "4D530600410029510000"},
                      {99999999, "4D530600410029599999999"},
                      {100000000, "4D5306003500295100000000"},
                      {123456789012, "4B5306003100295123456789012"}});
  ExpectBarcodeLines(PplaLabel, ShelfLabel(5, true), 8,
                     {{5, "2A5306006100009005"},
                      {100, "2A5306006100009100"},
                      {10000, "2D530600610000910000"},
                      {100000000, "2D5306006100009100000000"},
                      {12345678901234, "2D530600710000912345678901234"}});
}

TEST(BarcodeLines, Pplb) {
  // Twelve, thirteen and fourteen digits get types UA0, E30 and 1 and move x from 25 to 15.
  // Shorter ids keep type 3, and 99 pads to 0099.
  ExpectBarcodeLines(PplbLabel, MakeLabel(LabelKind::kBarcode, 5), 7,
                     {{99, "B25,160,0,3,2,5,50,B,\"0099\""},
                      {100, "B25,160,0,3,2,5,50,B,\"100\""},
                      {12345678901, "B25,160,0,3,2,5,50,B,\"12345678901\""},
                      {123456789012, "B15,160,0,UA0,2,5,50,B,\"123456789012\""},
                      {6001234567890, "B15,160,0,E30,2,5,50,B,\"6001234567890\""},
                      {12345678901234, "B15,160,0,1,2,5,50,B,\"12345678901234\""}});
  // Unrotated shelf labels keep x 90 for UPC-A as for type 3.
  ExpectBarcodeLines(PplbLabel, ShelfLabel(5, false), 6,
                     {{1000, "B90,160,1,3,2,5,50,B,\"1000\""},
                      {123456789012, "B90,160,1,UA0,2,5,50,B,\"123456789012\""}});
  ExpectBarcodeLines(PplbLabel, ShelfLabel(5, true), 6,
                     {{1000, "B160,400,3,3,2,5,50,B,\"1000\""},
                      {12345678901234, "B160,400,3,1,2,5,50,B,\"12345678901234\""}});
}

TEST(BarcodeLines, EplLp2844) {
  // Type 3 up to six digits and type 2 from seven to eleven, both at x 20. Twelve, thirteen and
  // fourteen digits get UA0, E30 and 1 at x 15.
  ExpectBarcodeLines(EplLp2844Label, MakeLabel(LabelKind::kBarcode, 5), 5,
                     {{42, "B20,150,0,3,2,5,50,B,\"0042\""},
                      {999999, "B20,150,0,3,2,5,50,B,\"999999\""},
                      {1000000, "B20,150,0,2,2,5,50,B,\"1000000\""},
                      {12345678901, "B20,150,0,2,2,5,50,B,\"12345678901\""},
                      {123456789012, "B15,150,0,UA0,2,5,50,B,\"123456789012\""},
                      {6001234567890, "B15,150,0,E30,2,5,50,B,\"6001234567890\""},
                      {12345678901234, "B15,150,0,1,2,5,50,B,\"12345678901234\""}});
  ExpectBarcodeLines(EplLp2844Label, ShelfLabel(5, false), 5,
                     {{999999, "B90,250,1,3,2,5,50,B,\"999999\""},
                      {1000000, "B90,250,1,2,2,5,50,B,\"1000000\""},
                      {6001234567890, "B90,250,1,E30,2,5,50,B,\"6001234567890\""}});
  // Rotated, a UPC-A id moves x from 150 to 160.
  ExpectBarcodeLines(EplLp2844Label, ShelfLabel(5, true), 5,
                     {{5, "B150,550,3,3,2,5,50,B,\"005\""},
                      {1000000, "B150,550,3,2,2,5,50,B,\"1000000\""},
                      {123456789012, "B160,550,3,UA0,2,5,50,B,\"123456789012\""}});
}

TEST(BarcodeLines, Zpl) {
  // Up to six digits use ^B3: x 70 for one digit, 50 for three to five and 30 for six. Seven and
  // eight digits use ^BC at 30, and nine to eleven add ^BY2,2.1 and start at x 0. Twelve and
  // thirteen use ^BU and ^BE at 60. Fourteen use ^BC with >; before the data.
  ExpectBarcodeLines(ZplLabel, MakeLabel(LabelKind::kBarcode, 5), 4,
                     {{5, "^FO70,140^B3N,N,60,Y,N^FD005^FS"},
                      {100, "^FO50,140^B3N,N,60,Y,N^FD100^FS"},
                      {99999, "^FO50,140^B3N,N,60,Y,N^FD99999^FS"},
                      {100000, "^FO30,140^B3N,N,60,Y,N^FD100000^FS"},
                      {999999, "^FO30,140^B3N,N,60,Y,N^FD999999^FS"},
                      {1000000, "^FO30,140^BCN,60,Y,N,N^FD1000000^FS"},
                      {99999999, "^FO30,140^BCN,60,Y,N,N^FD99999999^FS"},
                      {100000000, "^FO0,140^BY2,2.1^BCN,60,Y,N,N^FD100000000^FS"},
                      {12345678901, "^FO0,140^BY2,2.1^BCN,60,Y,N,N^FD12345678901^FS"},
                      {123456789012, "^FO60,140^BUN,60,Y,N^FD123456789012^FS"},
                      {6001234567890, "^FO60,140^BEN,60,Y,N^FD6001234567890^FS"},
                      {12345678901234, "^FO60,140^BCN,60,Y,N^FD>;12345678901234^FS"}});
  // Rotated shelf labels move y from 210 to 150 at eight digits, and their UPC-A field has no
  // trailing N.
  ExpectBarcodeLines(ZplLabel, ShelfLabel(5, true), 5,
                     {{9999999, "^FO180,210^B3B,N,60,Y,N^FD9999999^FS"},
                      {10000000, "^FO180,150^B3B,N,60,Y,N^FD10000000^FS"},
                      {123456789012, "^FO180,210^BUB,60,Y^FD123456789012^FS"}});
  // Unrotated shelf labels keep x 65, with y 210 up to seven digits and 140 at eight.
  ExpectBarcodeLines(ZplLabel, ShelfLabel(5, false), 5,
                     {{99, "^FO65,210^B3R,N,60,Y,N^FD0099^FS"},
                      {9999999, "^FO65,210^B3R,N,60,Y,N^FD9999999^FS"},
                      {10000000, "^FO65,140^B3R,N,60,Y,N^FD10000000^FS"},
                      {12345678901234, "^FO65,210^BCR,60,Y,N^FD>;12345678901234^FS"}});
}

TEST(BarcodeLines, FifteenDigitsGetNoLineInAnyLanguage) {
  // A fifteen-digit number fits no band, so each stream is one line shorter than for id 5.
  for (auto stream : {GodexDt2Label, PplaLabel, PplbLabel, EplLp2844Label, ZplLabel}) {
    const std::size_t lines = stream(MakeLabel(LabelKind::kBarcode, 5)).size();
    EXPECT_EQ(stream(MakeLabel(LabelKind::kBarcode, 123456789012345)).size(), lines - 1);
  }
}

TEST(LabelStream, LanguageOutOfRangeSelectsNoStream) {
  // kNone selects no stream and gives no lines. 5 selects ZPL, whose first line is ^XA, and every
  // value outside 1 to 5 maps to kNone.
  EXPECT_TRUE(LabelStream(LabelLanguage::kNone, MakeLabel(LabelKind::kBarcode, 5)).empty());
  EXPECT_EQ(LabelStream(LabelLanguageOf(5), MakeLabel(LabelKind::kBarcode, 5)).front(), "^XA");
  for (std::int64_t value : {0, -1, 6, 255, 256}) EXPECT_EQ(LabelLanguageOf(value), LabelLanguage::kNone) << value;
}

}  // namespace
