/*
 * Checks how a scanned in-store label is split into an article number and a price by a layout
 * chosen by the label's prefix. Each layout gives the digit counts of the article field, a skipped
 * check digit and the price field. The tests decode first against a list of layouts in memory,
 * then against the same rows kept in the scale table of a freshly created media.mdb. An edited
 * table row takes effect on the next decode. Only a Decoded outcome carries an article and a
 * price. The other outcomes separate codes that are no in-store label, prefixes without a usable
 * layout, and a refused quantity.
 */
#include "sale/instore_barcode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/temp_data_dir.h"

namespace {

using basic::Currency;
using Outcome = InStoreBarcodeOutcome;

// Currency counts hundredths of a cent here. Cents(1660) is FromRaw(166000), i.e. 16.60, and
// FromRaw(12500) in the weight test is 1.25.
Currency Cents(std::int64_t cents) { return Currency::FromRaw(cents * 100); }

// The shipped layout FF BBBB C PPPPP C for prefix 2 and 37, and two others
// that move the fields, so a test shows which row was used.
const std::vector<InStoreBarcodeLayout> kLayouts = {
    {.prefix_code = 2, .barcode = 4, .Check1 = 1, .price = 5},
    {.prefix_code = 21, .barcode = 5, .Check1 = 0, .price = 6},
    {.prefix_code = 25, .barcode = 6, .Check1 = 0, .price = 5},
    {.prefix_code = 37, .barcode = 4, .Check1 = 1, .price = 5},
    {.prefix_code = 21, .barcode = 4, .Check1 = 1, .price = 5},  // a later row of 21 is never used
    {.prefix_code = 27, .barcode = 0, .Check1 = 1, .price = 5},  // no article digits: unusable
};

// Article and price default to empty and zero. The test compares them only when the expected
// outcome is Decoded.
struct DecodeCase {
  const char* why;
  std::string code;
  Outcome outcome;
  std::string article = "";
  Currency price = {};
};

class DecodesTheLayoutOfItsPrefix : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodesTheLayoutOfItsPrefix, Case) {
  const DecodeCase& c = GetParam();
  // A quantity of 1 keeps the multiplier refusal out of the way, so only the prefix and its layout
  // decide the outcome.
  const InStoreBarcode decoded = DecodeInStoreBarcode(c.code, 1, kLayouts);
  ASSERT_EQ(decoded.outcome, c.outcome) << c.why;
  // A code that did not decode has no article or price worth comparing, so the case ends once its
  // outcome matches.
  if (c.outcome != Outcome::Decoded) return;
  EXPECT_EQ(decoded.article, c.article) << c.why;
  EXPECT_EQ(decoded.price, c.price) << c.why;
}

// Each case is named by its index, because the reasons hold spaces and punctuation that a test
// name cannot. Worked trace: 0200014016606 has prefix 02 and takes the first row of 2. That row
// reads four article digits 0001, skips the check digit 4, and reads five price digits 01660,
// giving 16.60. The last digit is never read.
INSTANTIATE_TEST_SUITE_P(
    InStoreBarcode, DecodesTheLayoutOfItsPrefix,
    ::testing::Values(
        DecodeCase{"the setup form's example, 02 0001 4 01660 6", "0200014016606", Outcome::Decoded, "0001", Cents(1660)},
        DecodeCase{"the same with its true EAN check digit: check digits are not verified", "0200014016602",
                   Outcome::Decoded, "0001", Cents(1660)},
        DecodeCase{"another digit after the article number is not verified either", "0200019016606", Outcome::Decoded,
                   "0001", Cents(1660)},
        DecodeCase{"12 digits: the 0 of 02 left off", "200014016606", Outcome::Decoded, "0001", Cents(1660)},
        DecodeCase{"prefix 21 uses its own row: 5 article digits, no check digit, 6 price digits",
                   "2112345001999", Outcome::Decoded, "12345", Cents(1999)},
        DecodeCase{"prefix 25: 6 article digits", "2512345601250", Outcome::Decoded, "123456", Cents(1250)},
        DecodeCase{"12 digits beginning 37: prefix 37, the last digit missing", "370001401660", Outcome::Decoded,
                   "0001", Cents(1660)},
        DecodeCase{"12 digits beginning 21 take prefix 2 at offset 0", "210001401660", Outcome::Decoded, "1000",
                   Cents(40166)},
        DecodeCase{"14 digits beginning 02 take prefix 2 at offset 0", "02000140166061", Outcome::Decoded, "2000",
                   Cents(40166)},
        DecodeCase{"a character is counted as one, however it is encoded", "020001401660\xC3\xA9", Outcome::Decoded,
                   "0001", Cents(1660)},
        DecodeCase{"13 digits beginning 30: an ordinary product number", "3012345678901", Outcome::NotInStoreCode},
        DecodeCase{"11 digits beginning 2: an ordinary product number", "20001401660", Outcome::NotInStoreCode},
        DecodeCase{"a short code", "0200014", Outcome::NotInStoreCode},
        DecodeCase{"nothing typed", "", Outcome::NotInStoreCode},
        DecodeCase{"a product number", "101", Outcome::NotInStoreCode},
        DecodeCase{"30 digits are no label, whatever their prefix", "250000140166060000000000000000",
                   Outcome::NotInStoreCode},
        DecodeCase{"a minus sign before the prefix", "-5", Outcome::NotInStoreCode},
        DecodeCase{"a minus sign before a long code", "-500014016606", Outcome::NotInStoreCode},
        DecodeCase{"letters throughout", "ABCDEFGHIJKLM", Outcome::NotInStoreCode},
        DecodeCase{"an in-store prefix with no layout row is not found", "2400014016606", Outcome::NotFound},
        DecodeCase{"a layout row that cannot describe a code is not found", "2700014016606", Outcome::NotFound},
        DecodeCase{"letters in the article number are not read as its leading digits", "0212A14016606",
                   Outcome::NotFound},
        DecodeCase{"letters in the price are not read as a price of nothing", "020001401A606", Outcome::NotFound},
        DecodeCase{"a sign in the price field", "02000140-1606", Outcome::NotFound}),
    [](const ::testing::TestParamInfo<DecodeCase>& param) { return "case" + std::to_string(param.index); });

// The price field of one label is read two ways. Field 01250 gives 12.50 as cents and 1250 g, i.e.
// 1.25 kg, so 80.00 per kg comes to exactly 100.00. Field 01333 gives 1.333 kg and the scale price
// 13.33.
TEST(InStoreBarcode, ThePriceFieldIsCentsOrGrams) {
  const InStoreBarcode decoded = DecodeInStoreBarcode("2512345601250", 1, kLayouts);
  ASSERT_EQ(decoded.outcome, Outcome::Decoded);
  EXPECT_EQ(decoded.price, Cents(1250));
  EXPECT_EQ(decoded.scale_price, "12.5");
  EXPECT_EQ(decoded.weight_kg, Currency::FromRaw(12500)) << "1250 g is 1.25 kg";
  EXPECT_EQ(Currency::FromInt(80) * decoded.weight_kg, Currency::FromInt(100)) << "exact at price 80.00";

  const InStoreBarcode odd = DecodeInStoreBarcode("2512345601333", 1, kLayouts);
  EXPECT_EQ(odd.weight_kg, Currency::FromRaw(13330));
  EXPECT_EQ(odd.scale_price, "13.33");
}

// The quantity is checked first. Any quantity above 1 on an in-store label is refused even when no
// layout exists, while a fraction or an ordinary code passes.
TEST(InStoreBarcode, AQuantityAboveOneIsRefusedBeforeTheLayoutIsLookedFor) {
  EXPECT_EQ(DecodeInStoreBarcode("0200014016606", 3, kLayouts).outcome, Outcome::MultiplierNotAllowed);
  EXPECT_EQ(DecodeInStoreBarcode("2400014016606", 3, kLayouts).outcome, Outcome::MultiplierNotAllowed)
      << "even for a prefix without a row";
  EXPECT_EQ(DecodeInStoreBarcode("101", 3, kLayouts).outcome, Outcome::NotInStoreCode) << "ordinary codes may be multiplied";
  EXPECT_EQ(DecodeInStoreBarcode("0200014016606", 0.5f, kLayouts).outcome, Outcome::Decoded) << "a fraction passes";
  EXPECT_EQ(DecodeInStoreBarcode("0200014016606", 1, kLayouts).outcome, Outcome::Decoded);
}

// Each case pairs a code with the prefix found and the offset expected. The 13-digit and 12-digit
// forms of one label, 0200014016606 and 200014016606, both give prefix 2, at offsets 1 and 0.
TEST(InStoreBarcode, PrefixAndOffsetFollowTheCodesLength) {
  struct Case {
    const char* code;
    int prefix;
    int offset;
  };
  for (const Case& c : {Case{"0200014016606", 2, 1}, Case{"200014016606", 2, 0}, Case{"020001401660", 2, 0},
                        Case{"2900014016606", 29, 1}, Case{"2000014016606", 20, 1}, Case{"370001401660", 37, 1},
                        Case{"02000140166061", 2, 0}, Case{"25000140166061", 25, 1}}) {
    const std::optional<InStorePrefix> found = FindInStorePrefix(c.code);
    ASSERT_TRUE(found) << c.code;
    EXPECT_EQ(found->prefix, c.prefix) << c.code;
    EXPECT_EQ(found->offset, c.offset) << c.code;
  }
  // None of these holds an in-store prefix: the wrong leading digits, a lone digit, or a leading
  // minus sign.
  for (const char* code : {"1900014016606", "3000014016606", "0100014016606", "2", "-1000140166060"}) {
    EXPECT_FALSE(FindInStorePrefix(code)) << code;
  }
}

// --- The layouts as media.mdb's scale table holds them ---

class InStoreBarcodeTable : public ::testing::Test {
 protected:
  // The members are built in declaration order, so dir exists before media is created inside it.
  // Each test gets a new database whose scale table has five Integer fields and no indexes.
  InStoreBarcodeTable() : media(db::Database::Create(dir.path("media.mdb"))) {
    db::TableDef scale{.name = "scale", .fields = {}, .indexes = {}};
    for (const char* name : {"prefix_code", "barcode", "Check1", "price", "Check2"}) {
      scale.fields.push_back(db::FieldDef{.name = name, .type = db::JetType::Integer});
    }
    media.CreateTable(scale);
  }

  // Check2 is always 1, and no test varies it, so only the first four fields shape a layout here.
  void AddRow(basic::Variant prefix, basic::Variant barcode, basic::Variant check1, basic::Variant price) {
    db::Recordset rows = media.OpenRecordset("scale");
    rows.AddNew();
    rows.SetField("prefix_code", prefix);
    rows.SetField("barcode", barcode);
    rows.SetField("Check1", check1);
    rows.SetField("price", price);
    rows.SetField("Check2", std::int32_t{1});
    rows.Update();
  }

  common_test::TempDataDir dir;
  db::Database media;
};

// The rows go in as 21, 2, then 21 again. Decoding 2112345001999 as five article digits with no
// check digit shows that the first row of 21 wins over the later one.
TEST_F(InStoreBarcodeTable, TheFirstRowOfThePrefixGivesTheLayout) {
  AddRow(std::int32_t{21}, std::int32_t{5}, std::int32_t{0}, std::int32_t{6});
  AddRow(std::int32_t{2}, std::int32_t{4}, std::int32_t{1}, std::int32_t{5});
  AddRow(std::int32_t{21}, std::int32_t{4}, std::int32_t{1}, std::int32_t{5});

  const InStoreBarcode from_21 = DecodeInStoreBarcode("2112345001999", 1, media);
  ASSERT_EQ(from_21.outcome, Outcome::Decoded);
  EXPECT_EQ(from_21.article, "12345");
  EXPECT_EQ(from_21.price, Cents(1999));
  const InStoreBarcode from_2 = DecodeInStoreBarcode("0200014016606", 1, media);
  ASSERT_EQ(from_2.outcome, Outcome::Decoded);
  EXPECT_EQ(from_2.price, Cents(1660));
  // 22 is an in-store prefix with no row, so the result is NotFound rather than NotInStoreCode.
  EXPECT_EQ(DecodeInStoreBarcode("2200014016606", 1, media).outcome, Outcome::NotFound) << "no row for 22";
}

TEST_F(InStoreBarcodeTable, ASavedLayoutAppliesToTheNextCode) {
  AddRow(std::int32_t{2}, std::int32_t{4}, std::int32_t{1}, std::int32_t{5});
  EXPECT_EQ(DecodeInStoreBarcode("0200014016606", 1, media).article, "0001");
  db::Recordset rows = media.OpenRecordset("scale");
  rows.Edit();
  rows.SetField("barcode", std::int32_t{5});
  rows.SetField("Check1", std::int32_t{0});
  rows.Update();
  const InStoreBarcode decoded = DecodeInStoreBarcode("0200014016606", 1, media);
  EXPECT_EQ(decoded.article, "00014");
  EXPECT_EQ(decoded.price, Cents(1660));
}

// Three unusable rows: an empty article length, a Check1 of 3, and a negative price length. Each
// of their prefixes decodes as NotFound, and prefix 2 yields no layout at all.
TEST_F(InStoreBarcodeTable, ARowWithEmptyOrImpossibleLengthsIsNotFound) {
  AddRow(std::int32_t{2}, basic::Variant::Null(), std::int32_t{1}, std::int32_t{5});
  AddRow(std::int32_t{20}, std::int32_t{4}, std::int32_t{3}, std::int32_t{5});
  AddRow(std::int32_t{21}, std::int32_t{4}, std::int32_t{1}, std::int32_t{-5});
  EXPECT_FALSE(ReadInStoreBarcodeLayout(media, 2));
  EXPECT_EQ(DecodeInStoreBarcode("0200014016606", 1, media).outcome, Outcome::NotFound);
  EXPECT_EQ(DecodeInStoreBarcode("2000014016606", 1, media).outcome, Outcome::NotFound);
  EXPECT_EQ(DecodeInStoreBarcode("2100014016606", 1, media).outcome, Outcome::NotFound);
}

// With no scale table, an in-store label is NotFound while 101 is still NotInStoreCode. The prefix
// is recognised without the table.
TEST(InStoreBarcodeDatabase, WithoutAScaleTableNoCodeIsDecoded) {
  common_test::TempDataDir dir;
  db::Database media = db::Database::Create(dir.path("media.mdb"));
  EXPECT_EQ(DecodeInStoreBarcode("0200014016606", 1, media).outcome, Outcome::NotFound);
  EXPECT_EQ(DecodeInStoreBarcode("101", 1, media).outcome, Outcome::NotInStoreCode);
}

}  // namespace
