// The rows a key writes into an open sale and books at once are known as
// booked at the next start, whatever lines the key wrote before them: the
// key records what the rule finds in its own lines, the start looks for
// what the same rule finds in the whole file. Rows written after them
// without a record are not booked.
#include "tender/open_sale_bookings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/database_files.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"

namespace {

constexpr const char* kOpenSale =
    "\"101\",\"COKE\",1,12.5,1,0,0\r\n\"102\",\"CHIPS\",1,7.5,1,0,0\r\n";

const std::vector<TenderWord> kTenders = {
    {"CASH", "Cash", ""}, {"CARD", "credit_card", ""}, {"EFT", "EFT", ""}, {"VOUCHER", "other_media", "media_1"}};

struct KeyRows {
  const char* key;
  std::string lines;  // as the key appends them to SALE.NEW
};

TEST(RowsBooked, EachKeysRowsAreKnownOnceBookedAndLaterRowsAreNot) {
  const KeyRows cases[] = {
      {"cash", "\"0\",\"CASH\",0,5,1,0,0\r\n\"0\",\"STILL DUE\",0,15,1,0,0\r\n"},
      {"card", "\"0\",\"CARD\",0,5,1,0,0\r\n\"0\",\"STILL DUE\",0,15,1,0,0\r\n"},
      // The voucher's reference line comes first, in the same booking.
      {"voucher", "\"-1\",\"VOUCHER REF:   10.00\",0,0,1,0,0\r\n\"0\",\"VOUCHER\",0,10,1,0,0\r\n"
                  "\"0\",\"STILL DUE\",0,10,1,0,0\r\n"},
      {"tip", "\"0\",\"TIP\",0,3,1,0,0\r\n\"0\",\"SUBTOTAL\",0,23,1,0,0\r\n"},
      {"VOID", "\"-1\",\"VOID\",0,0,1,0,0\r\n\"101\",\"COKE\",-1,-12.5,1,0,0\r\n\"0\",\"VAT\",0,.9211,1,0,0\r\n"
               "\"0\",\"ITEMS\",0,1,1,0,0\r\n"},
      {"REFUND of 2", "\"-1\",\"REFUND\",0,0,1,0,0\r\n\"102\",\"2   X  CHIPS\",-2,0,1,0,0\r\n"
                      "\"0\",\"@  7.50\",0,-15,1,0,0\r\n\"0\",\"VAT\",0,.5,1,0,0\r\n\"0\",\"ITEMS\",0,0,1,0,0\r\n"},
  };
  const std::string later = "\"0\",\"CASH\",0,4,1,0,0\r\n\"0\",\"STILL DUE\",0,6,1,0,0\r\n";
  for (const KeyRows& c : cases) {
    common_test::TempDataDir dir;
    common_test::CopyOfFreshDatabases(dir.data());
    db::Database media = db::Database::Open(MediaDatabasePath(dir.data()), TillDatabaseOptions());
    const std::vector<OpenSaleRows> keys_rows =
        BookedRowsOf(c.lines, static_cast<std::int64_t>(std::string(kOpenSale).size()), 0, kTenders);
    ASSERT_EQ(keys_rows.size(), 1u) << c.key;
    RecordRowsBooked(media, keys_rows);
    dir.Write("SALE.NEW", std::string(kOpenSale) + c.lines + later);

    const std::vector<OpenSaleRows> found = OpenSaleRowsOf(dir.Read("SALE.NEW"), kTenders);
    ASSERT_EQ(found.size(), 2u) << c.key;
    EXPECT_TRUE(RowsBooked(media, found[0])) << c.key;
    EXPECT_FALSE(RowsBooked(media, found[1])) << c.key;
  }
}

}  // namespace
