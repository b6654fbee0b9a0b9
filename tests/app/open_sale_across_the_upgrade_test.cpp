// A sale left open by the build before voids and refunds were recorded with
// their booking: that build booked a VOID's and a REFUND's counts at the key
// and kept no record of them. This build's first start carries that state
// over in its upgrade, so its start books neither again, and the close
// counts each once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/startup.h"
#include "common/database_files.h"
#include "common/media_tables.h"
#include "tests/app/counter_program.h"
#include "tests/common/fresh_database_copies.h"
#include "tests/common/temp_data_dir.h"
#include "tests/tabs/sale_products.h"

namespace {

// The till's whole start (splash, agreement and its upgrade, "I AGREE", the
// sale screen) on a data directory, clerk 1 on once it is up.
struct StartedTill {
  explicit StartedTill(const files::DataDirectory& data) : till(data, clock, TillServices{printers, spooler}) {
    program.Start();
    (void)program.AcceptAgreement();
    app.DoEvents();
    till.state.clerk_logged_on = true;
    till.state.clerk_number = 1;
  }
  basic::TestClock clock = close_test::SaleClock();
  counter_test::AgreeingHost dialogs;
  forms::Application app{clock, dialogs, "orvex"};
  print::TestPrinterBackend printers{{"Receipt Printer"}};
  print::RecordingSpooler spooler;
  Till till;
  TillProgram program{app, till};
};

struct Counts {
  long voids = 0;
  basic::Currency void_total;
  long refunds = 0;
  basic::Currency refund_total;
  bool operator==(const Counts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Counts& c) {
  return out << c.voids << " voids " << c.void_total.ToDouble() << ", " << c.refunds << " refunds "
             << c.refund_total.ToDouble();
}

Counts CountsOf(db::Database& media) {
  db::Recordset row = media.OpenRecordset("media");
  return {row.Field("voidcount").ToLong(), row.Field("voidtotal").ToCurrency(), row.Field("refundcount").ToLong(),
          row.Field("refundtotal").ToCurrency()};
}

const Counts kEachOnce{1, basic::CCur(-45), 1, basic::CCur(-12.5)};

// The data directory as the build before the record left it: two burgers,
// one of them voided, and chips refunded, rung by its keys (which wrote the
// lines this build's keys write, and booked the counts as they do), with no
// record of what the VOID and the REFUND booked, and media.mdb's version
// never set.
void LeaveOlderBuildsOpenSale(const common_test::TempDataDir& dir) {
  common_test::CopyOfFreshDatabases(dir.data());
  {
    std::unique_ptr<counter_test::Program> older = counter_test::Start(dir.data());
    db::Database& files = older->till.veldo();
    files.Execute("UPDATE media SET VAT = 140000, rcpt_printer = 'Receipt Printer' WHERE rowid = 1");
    files.Execute("UPDATE logo SET logo1 = 'CORNER CAFE' WHERE rowid = 1");
    sale_test::AddProduct(files, 101, "BURGER", 45, 40, true, true, false);
    sale_test::AddProduct(files, 102, "CHIPS", 12.5, 12.5, false, true, false);
    counter_test::Ring(*older, "101");
    counter_test::Ring(*older, "101");
    older->form.Command6_Click();  // VOID
    counter_test::Ring(*older, "101");
    older->form.Refund1_Click();
    counter_test::Ring(*older, "102");
    ASSERT_EQ(CountsOf(older->till.media()), kEachOnce);
    files.Execute("DELETE FROM " + std::string(kBookedRowsTable));
    files.Execute("PRAGMA " + std::string(kMediaAlias) + ".user_version = 0");
  }
}

TEST(OpenSaleAcrossTheUpgrade, ItsVoidAndRefundAreCountedOnceThenTheCloseCountsNoneAgain) {
  common_test::TempDataDir dir;
  LeaveOlderBuildsOpenSale(dir);
  if (HasFatalFailure()) return;
  const std::string sale = dir.Read("SALE.NEW");
  {
    StartedTill first(dir.data());
    ASSERT_NE(first.program.sale_screen(), nullptr);
    EXPECT_EQ(CountsOf(first.till.media()), kEachOnce) << "at this build's first start";
    EXPECT_EQ(first.till.state.balance_due, basic::CCur(45 - 12.5));
    EXPECT_EQ(dir.Read("SALE.NEW"), sale);
    first.program.sale_screen()->info.SetText("");
    first.program.sale_screen()->Cash_Click();
    EXPECT_FALSE(dir.Exists("SALE.NEW")) << "the sale is closed";
    EXPECT_EQ(CountsOf(first.till.media()), kEachOnce) << "after the close";
  }
  StartedTill second(dir.data());
  EXPECT_EQ(CountsOf(second.till.media()), kEachOnce) << "at the start after";
}

// The upgrade carries the older state once: the file then holds this
// build's version, and a VOID this build rang whose commit a kill cut off
// (its lines in SALE.NEW without a record) is booked by the next start.
TEST(OpenSaleAcrossTheUpgrade, LaterVoidsWithoutARecordAreBookedByTheStart) {
  common_test::TempDataDir dir;
  LeaveOlderBuildsOpenSale(dir);
  if (HasFatalFailure()) return;
  {
    StartedTill first(dir.data());
    ASSERT_NE(first.program.sale_screen(), nullptr);
    EXPECT_EQ(first.till.media().OpenRecordset(kBookedRowsTable).RecordCount(), 2);
  }
  {
    db::Database media = db::Database::Open(MediaDatabasePath(dir.data()));
    EXPECT_EQ(media.UserVersion(), kMediaFileVersion);
  }
  // The lines of a third VOID of a burger, as its key writes them, with
  // neither its counts nor its record: a kill before its commit.
  const std::string sale = dir.Read("SALE.NEW");
  const std::size_t void_start = sale.find("\"-1\",\"VOID\"");
  const std::size_t void_end = sale.find("\"-1\",\"REFUND\"");
  ASSERT_NE(void_start, std::string::npos);
  ASSERT_NE(void_end, std::string::npos);
  dir.Write("SALE.NEW", sale + sale.substr(void_start, void_end - void_start));
  StartedTill second(dir.data());
  Counts twice = kEachOnce;
  twice.voids = 2;
  twice.void_total = basic::CCur(-90);
  EXPECT_EQ(CountsOf(second.till.media()), twice);
}

}  // namespace
