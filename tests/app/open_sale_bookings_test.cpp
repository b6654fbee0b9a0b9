// The rows a tender writes into an open sale and books at once are known as
// booked at the next start, whatever lines the tender wrote before its
// pair; rows written after them without a record are not.
#include "tender/open_sale_bookings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/database_files.h"
#include "common/fresh_databases.h"
#include "tests/common/temp_data_dir.h"

namespace {

constexpr const char* kOpenSale =
    "\"101\",\"COKE\",1,12.5,1,0,0\r\n\"102\",\"CHIPS\",1,7.5,1,0,0\r\n";

const std::vector<TenderWord> kTenders = {
    {"CASH", "Cash", ""}, {"CARD", "credit_card", ""}, {"EFT", "EFT", ""}, {"VOUCHER", "other_media", "media_1"}};

struct TenderRows {
  const char* tender;
  std::string lines;  // as the key appends them to SALE.NEW
};

TEST(RowsBooked, EachTendersRowsAreKnownOnceBookedAndLaterRowsAreNot) {
  const TenderRows cases[] = {
      {"cash", "\"0\",\"CASH\",0,5,1,0,0\r\n\"0\",\"STILL DUE\",0,15,1,0,0\r\n"},
      {"card", "\"0\",\"CARD\",0,5,1,0,0\r\n\"0\",\"STILL DUE\",0,15,1,0,0\r\n"},
      // The voucher's reference line comes first, in the same booking.
      {"voucher", "\"-1\",\"VOUCHER REF:   10.00\",0,0,1,0,0\r\n\"0\",\"VOUCHER\",0,10,1,0,0\r\n"
                  "\"0\",\"STILL DUE\",0,10,1,0,0\r\n"},
      {"tip", "\"0\",\"TIP\",0,3,1,0,0\r\n\"0\",\"SUBTOTAL\",0,23,1,0,0\r\n"},
  };
  const std::string later = "\"0\",\"CASH\",0,4,1,0,0\r\n\"0\",\"STILL DUE\",0,6,1,0,0\r\n";
  for (const TenderRows& c : cases) {
    common_test::TempDataDir dir;
    CreateFreshDatabases(dir.data());
    db::Database media = db::Database::Open(MediaDatabasePath(dir.data()), TillDatabaseOptions());
    dir.Write("SALE.NEW", std::string(kOpenSale) + c.lines);
    RecordRowsBooked(media, dir.path("SALE.NEW"), std::string(kOpenSale).size(), kTenders);
    dir.Write("SALE.NEW", std::string(kOpenSale) + c.lines + later);

    const std::vector<OpenSaleRows> pairs = OpenSaleRowsOf(dir.Read("SALE.NEW"), kTenders);
    ASSERT_EQ(pairs.size(), 2u) << c.tender;
    EXPECT_TRUE(RowsBooked(media, pairs[0])) << c.tender;
    EXPECT_FALSE(RowsBooked(media, pairs[1])) << c.tender;
  }
}

}  // namespace
