// The voucher reference read back at the VOUCHER key: the value in cents,
// the issue date against today when vouchers are good for their day only,
// and what is no voucher reference at all.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/basic/date.h"
#include "platform/basic/number_text.h"
#include "tender/voucher_reference_check.h"

namespace {

struct ReferenceCase {
  const char* reference;
  bool same_day_only;
  bool valid;
  const char* value;  // nullptr: no value read
  const char* shown;
};

class VoucherReferenceTest : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(VoucherReferenceTest, ReadsValueAndDate) {
  const ReferenceCase& c = GetParam();
  const VoucherReading reading = ReadVoucherReference(c.reference, c.same_day_only, basic::DateSerial(2026, 12, 13));
  EXPECT_EQ(reading.valid, c.valid);
  if (c.value == nullptr) {
    EXPECT_FALSE(reading.value.has_value());
  } else {
    ASSERT_TRUE(reading.value.has_value());
    EXPECT_EQ(basic::NumberText(*reading.value), c.value);
    EXPECT_EQ(reading.shown, c.shown);
  }
}

INSTANTIATE_TEST_SUITE_P(
    References, VoucherReferenceTest,
    ::testing::Values(
        // Today's voucher, whatever the setting.
        ReferenceCase{"$%12135000", true, true, "50", " 50.00"},
        ReferenceCase{"$%1213725", true, true, "7.25", " 7.25"},
        ReferenceCase{"$%121305", true, true, ".05", " 0.05"},
        // Another day's: good only where expired vouchers are allowed.
        ReferenceCase{"$%12125000", true, false, "50", " 50.00"},
        ReferenceCase{"$%01135000", true, false, "50", " 50.00"},
        ReferenceCase{"$%12125000", false, true, "50", " 50.00"},
        ReferenceCase{"$%1213123456789", true, true, "1234567.89", " 1234567.89"},
        // No voucher reference: no "$%", too short, letters, too long a value.
        ReferenceCase{"12135000", false, false, nullptr, ""},
        ReferenceCase{"", false, false, nullptr, ""},
        ReferenceCase{"$%1213", false, false, nullptr, ""},
        ReferenceCase{"$%12", false, false, nullptr, ""},
        ReferenceCase{"$%1213 500", false, false, nullptr, ""},
        ReferenceCase{"$%12135O00", false, false, nullptr, ""},
        ReferenceCase{"$%AB135000", false, false, nullptr, ""},
        ReferenceCase{"$%1213-500", false, false, nullptr, ""},
        ReferenceCase{"$%12131234567890", false, false, nullptr, ""}));

}  // namespace
