/*
 * Tests the Variant value type: the kind each constructor yields, its text as VB shows it, its
 * numeric, boolean and date conversions and their rounding, the errors for text that is no number
 * or values out of range, equality by kind and value, and the NumberText form of field values.
 */
#include "platform/basic/variant.h"

#include <gtest/gtest.h>

#include "platform/basic/errors.h"

namespace basic {
namespace {

TEST(VariantTest, KnowsItsKind) {
    EXPECT_EQ(Variant().kind(), Variant::Kind::Empty);
    EXPECT_EQ(Variant::Null().kind(), Variant::Kind::Null);
    EXPECT_TRUE(Variant::Null().IsNull());
    EXPECT_EQ(Variant(true).kind(), Variant::Kind::Boolean);
    // Each integer width has its own kind: uint8 is Byte, int16 is Integer and a plain int is
    // Long.
    EXPECT_EQ(Variant(std::uint8_t{1}).kind(), Variant::Kind::Byte);
    EXPECT_EQ(Variant(std::int16_t{1}).kind(), Variant::Kind::Integer);
    EXPECT_EQ(Variant(1).kind(), Variant::Kind::Long);
    EXPECT_EQ(Variant(1.5f).kind(), Variant::Kind::Single);
    EXPECT_EQ(Variant(1.5).kind(), Variant::Kind::Double);
    EXPECT_EQ(Variant(CCur(1.5)).kind(), Variant::Kind::Currency);
    EXPECT_EQ(Variant(Date{1}).kind(), Variant::Kind::Date);
    EXPECT_EQ(Variant("COKE").kind(), Variant::Kind::String);
}

TEST(VariantTest, TextAsVbShowsIt) {
    EXPECT_EQ(Variant(true).ToString(), "True");
    EXPECT_EQ(Variant(false).ToString(), "False");
    // Empty and Null both print as empty text, yet the last test shows they compare unequal.
    EXPECT_EQ(Variant().ToString(), "");
    EXPECT_EQ(Variant::Null().ToString(), "");
    EXPECT_EQ(Variant(std::int16_t{-12}).ToString(), "-12");
    EXPECT_EQ(Variant(CCur(12.5)).ToString(), "12.5");
    EXPECT_EQ(Variant(CCur(0.5)).ToString(), "0.5");
    EXPECT_EQ(Variant(1.1f).ToString(), "1.1");
    // The sum 0.1 + 0.2 prints as 0.3, not as its full binary expansion.
    EXPECT_EQ(Variant(0.1 + 0.2).ToString(), "0.3");
    EXPECT_EQ(Variant(DateSerial(2026, 3, 5)).ToString(), "2026/03/05");
    // The format covers only the date part, and a value holding a time of day still gets its time
    // appended.
    EXPECT_EQ(Variant(DateTime(2026, 3, 5, 9, 5, 0)).ToString("dd/mm/yyyy"),
              "05/03/2026 09:05:00");
    EXPECT_EQ(Variant(TimeSerial(9, 5, 0)).ToString(), "09:05:00");
    EXPECT_EQ(Variant("COKE").ToString(), "COKE");
}

TEST(VariantTest, ConvertsNumbers) {
    EXPECT_EQ(Variant(true).ToDouble(), -1);
    // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    EXPECT_EQ(Variant(2.5).ToLong(), 2);
    EXPECT_EQ(Variant(3.5f).ToLong(), 4);
    EXPECT_EQ(Variant(CCur(-2.5)).ToLong(), -2);
    EXPECT_EQ(Variant(0.1f).ToCurrency(), CCur(0.1));
    EXPECT_EQ(Variant(" 12.345 ").ToCurrency(), CCur(12.345));
    EXPECT_EQ(Variant("12").ToLong(), 12);
    EXPECT_EQ(Variant::Null().ToCurrency(), Currency());
    EXPECT_EQ(Variant().ToDouble(), 0);
    // The fraction of the day serial is the time of day, so .5 is noon.
    EXPECT_EQ(Variant(46086.5).ToDate(), DateTime(2026, 3, 5, 12, 0, 0));
    EXPECT_EQ(Variant("2026/03/05").ToDate(), DateSerial(2026, 3, 5));
}

TEST(VariantTest, ConvertsToBoolean) {
    EXPECT_TRUE(Variant("True").ToBool());
    EXPECT_TRUE(Variant("true").ToBool());
    EXPECT_FALSE(Variant("False").ToBool());
    EXPECT_TRUE(Variant(-1).ToBool());
    EXPECT_FALSE(Variant(0.0).ToBool());
    EXPECT_FALSE(Variant::Null().ToBool());
}

TEST(VariantTest, RefusesTextThatIsNoNumberAndValuesOutOfRange) {
    EXPECT_THROW(Variant("12abc").ToDouble(), TypeMismatchError);
    EXPECT_THROW(Variant("").ToLong(), TypeMismatchError);
    EXPECT_THROW(Variant("yes").ToBool(), TypeMismatchError);
    EXPECT_THROW(Variant("soon").ToDate(), TypeMismatchError);
    EXPECT_THROW(Variant(3e9).ToLong(), OverflowError);
    // AsString converts no number: a Double throws, and only a String is returned as it is.
    EXPECT_THROW(Variant(1.5).AsString(), TypeMismatchError);
    EXPECT_EQ(Variant("x").AsString(), "x");
}

TEST(VariantTest, ComparesByKindAndValue) {
    EXPECT_EQ(Variant("a"), Variant("a"));
    // Equality compares kinds as well as values, so Long 1 and Double 1.0 differ.
    EXPECT_NE(Variant(1), Variant(1.0));
    EXPECT_EQ(Variant::Null(), Variant::Null());
    EXPECT_NE(Variant::Null(), Variant());
}

}  // namespace
}  // namespace basic

namespace basic {
namespace {

TEST(VariantTest, FileFormOfFieldValues) {
    // Unlike ToString, the file form drops the leading zero of a fraction (.5, -.75); text and
    // booleans come out as ToString gives them.
    EXPECT_EQ(NumberText(Variant(CCur(0.5))), ".5");
    EXPECT_EQ(NumberText(Variant(-0.75f)), "-.75");
    EXPECT_EQ(NumberText(Variant(0.1 + 0.2)), ".3");
    EXPECT_EQ(NumberText(Variant(std::int16_t{101})), "101");
    EXPECT_EQ(NumberText(Variant("COKE")), "COKE");
    EXPECT_EQ(NumberText(Variant(true)), "True");
}

}  // namespace
}  // namespace basic
