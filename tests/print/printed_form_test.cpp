/*
 * Checks the text PrintedForm gives each Variant: numbers get a blank or minus before and a blank
 * after, with no leading zero before the point, while True, strings, the empty Variant and Null
 * print as shown.
 */
#include "platform/print/printed_form.h"

#include <gtest/gtest.h>

namespace print {
namespace {

TEST(PrintedForm, NumbersGetTheSignBlankAndATrailingBlank) {
  // Currency::FromRaw(125000) prints as 12.5, so a raw Currency holds four decimal places.
  const struct {
    basic::Variant value;
    const char* printed;
  } cases[] = {
      {basic::Variant(1.0f), " 1 "},
      {basic::Variant(0.5f), " .5 "},
      {basic::Variant(-2.0f), "-2 "},
      {basic::Variant(1.1f), " 1.1 "},
      {basic::Variant(std::int16_t{12}), " 12 "},
      {basic::Variant(std::int32_t{-7}), "-7 "},
      {basic::Variant(basic::Currency::FromRaw(125000)), " 12.5 "},
      {basic::Variant(2.25), " 2.25 "},
      {basic::Variant(true), "True"},
      {basic::Variant("COKE"), "COKE"},
      {basic::Variant(), ""},
      {basic::Variant::Null(), "Null"},
  };
  for (const auto& c : cases) EXPECT_EQ(PrintedForm(c.value), c.printed) << c.printed;
}

}  // namespace
}  // namespace print
