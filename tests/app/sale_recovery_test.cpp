/*
 * Tests how an interrupted sale is rebuilt and resumed from its SALE.NEW record lines. The pure
 * functions are checked first: RebuildSaleFromRecords turns records into grid rows, amount due,
 * VAT and item count; IsReceiptNumberLine, ReadInterruptedSale and SetAsideName are checked on
 * their own. The RecoveryTest cases then write a SALE.NEW into a temporary data directory and call
 * form.Show(), which runs the recovery. They check whether the form's state reopens the sale,
 * completes an unfinished close, or sets the file aside under a time-stamped name with a log line.
 */
#include "app/sale_recovery.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/media_tables.h"
#include "sale/sale_so_far.h"
#include "sale/shown_amount.h"
#include "tests/app/form1_fixture.h"

namespace {

using basic::Currency;
using common_test::CrLf;

// Builds one record the way a file line would give it. The amount goes through basic::CCur, so
// 12.5 compares equal to Currency::FromRaw(125000). The clerk defaults to 3.
SaleRecord Line(std::string code, std::string description, float quantity, double amount, std::int16_t clerk = 3) {
  SaleRecord record;
  record.code = std::move(code);
  record.description = std::move(description);
  record.quantity = quantity;
  record.amount = basic::CCur(amount);
  record.clerk_no = clerk;
  return record;
}

// Returns the four cells of the rebuilt line placed on that grid row. If no line sits on the row,
// it returns an empty vector, which is how an expected {} matches a blank row.
std::vector<std::string> Row(const RebuiltSale& sale, int row) {
  for (const RebuiltGridLine& line : sale.lines) {
    if (line.row == row) return {line.cells[0], line.cells[1], line.cells[2], line.cells[3]};
  }
  return {};
}

using Rows = std::vector<std::vector<std::string>>;

// One table-driven case: the input records, the tender labels, the amount left due, and every grid
// row from 1 up.
struct RebuildCase {
  const char* name;
  std::vector<SaleRecord> records;
  Currency balance_due;
  // Rows 1, 2, ... as the grid shows them ({} for an empty row); the sign
  // of a negative amount stands before the pattern's blank.
  Rows rows;
  TenderLabels labels = {};
};

class RebuildTest : public ::testing::TestWithParam<RebuildCase> {};

TEST_P(RebuildTest, GridAndAmountDue) {
  const RebuildCase& c = GetParam();
  const std::optional<RebuiltSale> sale = RebuildSaleFromRecords(c.records, c.labels);
  ASSERT_TRUE(sale);
  EXPECT_EQ(sale->balance_due, c.balance_due);
  // The next free row is one past the last expected row, so a trailing row in the rebuilt sale
  // that the case does not list makes this check fail.
  EXPECT_EQ(sale->next_grid_row, static_cast<int>(c.rows.size()) + 1);
  for (std::size_t i = 0; i < c.rows.size(); ++i) {
    EXPECT_EQ(Row(*sale, static_cast<int>(i) + 1), c.rows[i]) << "row " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RebuildTest,
    ::testing::Values(
        RebuildCase{"QuantityTwoWithItsUnitLine",
                    {Line("101", "2   X  COKE", 2, 0), Line("0", "@  12.50", 0, 25)},
                    Currency::FromInt(25),
                    {{"101", "2   X  COKE", "2", ""}, {"", "@  12.50", "", " 25.00"}}},
        RebuildCase{"SubtotalAndCashPartPayment",
                    {Line("101", "COKE", 1, 20), Line("0", "SUBTOTAL", 0, 20), Line("0", "CASH", 0, 15),
                     Line("0", "STILL DUE", 0, 5)},
                    Currency::FromInt(5),
                    {{"101", "COKE", "1", " 20.00"}, {}, {"", "SUBTOTAL", "", " 20.00"}, {"", "CASH", "", " 15.00"},
                     {"", "STILL DUE", "", " 5.00"}}},
        RebuildCase{"EftPartPaymentUnderTheShopsLabel",
                    {Line("101", "COKE", 1, 20), Line("0", "TARJETA", 0, 15), Line("0", "STILL DUE", 0, 5)},
                    Currency::FromInt(5),
                    {{"101", "COKE", "1", " 20.00"}, {"", "TARJETA", "", " 15.00"}, {"", "STILL DUE", "", " 5.00"}},
                    TenderLabels{"EFECTIVO", "TARJETA"}},
        RebuildCase{"CardAndVoucherAreTenders",
                    {Line("101", "COKE", 1, 20), Line("0", "CARD", 0, 5), Line("0", "VOUCHER", 0, 10)},
                    Currency::FromInt(5),
                    {{"101", "COKE", "1", " 20.00"}, {"", "CARD", "", " 5.00"}, {"", "VOUCHER", "", " 10.00"}}},
        RebuildCase{"VoidBeforeTheItem",
                    {Line("101", "COKE", 1, 12.5), Line("-1", "VOID", 0, 0), Line("101", "COKE", -1, -12.5),
                     Line("-1", "[ 101 ]", 0, 0)},
                    Currency(),
                    {{"101", "COKE", "1", " 12.50"}, {"", "VOID", "", ""}, {"101", "COKE", "-1", "- 12.50"}}},
        RebuildCase{"DiscountLowersTheDue",
                    {Line("101", "COKE", 1, 20), Line("-3", "Discount 10%", 0, -2)},
                    Currency::FromInt(18),
                    {{"101", "COKE", "1", " 20.00"}, {"", "Discount 10%", "", "- 2.00"}}},
        // As the keys show them: a product's number alone shows in CODE.
        RebuildCase{"TextLineShowsNoCode",
                    {Line("-2", "***NO ICE***", 0, 0)},
                    Currency(),
                    {{"", "***NO ICE***", "", ""}}},
        RebuildCase{"HalfAQuantityInShortestForm",
                    {Line("7", "CHEESE", 0.5f, 3.25)},
                    Currency::FromRaw(32500),
                    {{"7", "CHEESE", ".5", " 3.25"}}}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

// The VAT and the item count are worked out from the lines with the
// products' own figures; the file's VAT and ITEMS lines are not shown and
// decide nothing.
TEST(RebuildSale, VatAndItemsComeFromTheLinesNotFromTheFile) {
  // Product 101 carries VAT at 14 and is priced 12.50. The VAT is taken out of the inclusive
  // price: 12.50 × 14 / 114 = 1.5351, which is raw 15351. Product 102 carries no VAT, so it adds
  // nothing.
  SaleLineRules rules;
  rules.vat_rate = Currency::FromInt(14);
  rules.find_product = [](double number) -> std::optional<SaleProduct> {
    SaleProduct product;
    product.PRODUCTID = number;
    product.preset_item = true;
    product.VAT = number == 101;
    product.price1 = number == 101 ? basic::CCur(12.5) : Currency::FromInt(10);
    return product;
  };
  // The clerk numbers differ between lines (3, then 4), so the check below proves the first line
  // decides the clerk. The ITEMS value of 40000 would give a wrong count if it were taken.
  const std::optional<RebuiltSale> sale = RebuildSaleFromRecords(
      {Line("101", "COKE", 1, 12.5, 3), Line("0", "VAT", 0, 1.63, 4), Line("0", "ITEMS", 0, 1, 4),
       Line("102", "FANTA", 1, 10, 4), Line("0", "VAT", 0, 2.94, 4), Line("0", "ITEMS", 0, 40000, 4)},
      rules);
  ASSERT_TRUE(sale);
  EXPECT_EQ(sale->clerk_number, 3) << "the first line names the clerk";
  EXPECT_EQ(sale->sale_vat, Currency::FromRaw(15351));
  EXPECT_EQ(sale->sale_item_count, 2);
  // The due is the sum of the two items, 12.50 + 10 = 22.50, which is raw 225000. Only the two
  // product lines become grid lines.
  EXPECT_EQ(sale->balance_due, Currency::FromRaw(225000));
  EXPECT_EQ(sale->lines.size(), 2u);
  EXPECT_EQ(sale->next_grid_row, 3);
}

TEST(RebuildSale, ValuesNoSaleCanHoldAreRefused) {
  std::string problem;
  const double most = 900000000000000.0;
  // The two amounts add up to 1.8e15. The refusal must come back as nullopt and leave a non-empty
  // problem text.
  EXPECT_FALSE(RebuildSaleFromRecords({Line("1", "A", 1, most), Line("1", "A", 1, most)}, TenderLabels{}, &problem));
  EXPECT_FALSE(problem.empty());
  // An empty list of records also gives no sale.
  EXPECT_FALSE(RebuildSaleFromRecords({}, TenderLabels{}));
}

// A receipt number line has code -1 and exactly 35 blanks followed by exactly five digits. Each
// rejected case below breaks one of these: the code, the blank count, the digit count, or the
// digits themselves.
TEST(ReceiptNumberLine, IsThirtyFiveBlanksAndFiveDigitsOnAnInformationLine) {
  const std::string blanks(35, ' ');
  EXPECT_TRUE(IsReceiptNumberLine(Line("-1", blanks + "00042", 0, 0)));
  EXPECT_FALSE(IsReceiptNumberLine(Line("0", blanks + "00042", 0, 0)));
  EXPECT_FALSE(IsReceiptNumberLine(Line("-1", std::string(34, ' ') + "00042", 0, 0)));
  EXPECT_FALSE(IsReceiptNumberLine(Line("-1", blanks + "0042", 0, 0)));
  EXPECT_FALSE(IsReceiptNumberLine(Line("-1", blanks + "0004A", 0, 0)));
  EXPECT_FALSE(IsReceiptNumberLine(Line("-1", "VOID", 0, 0)));
}

// --- The recovery as the sale screen's load runs it ----------------------

constexpr const char* kReceiptLine = R"x("-1","                                   00042",0,0,3,0,0)x";

// Each recovery test starts from fresh databases. Form1Test supplies the form, the state, the
// directory, the till and the dialogs.
class RecoveryTest : public Form1Test {
 protected:
  RecoveryTest() { UseFreshDatabases(); }
};

TEST_F(RecoveryTest, SaleOfThreeItemsAndAVatLineIsOpenAgain) {
  const std::string sale = CrLf({R"x("101","COKE",1,12.5,4,1,0)x", R"x("-1","[ 101 ]",0,0,4,0,0)x",
                                 R"x("102","FANTA",1,10,4,1,0)x", R"x("103","CHIPS",1,7.5,4,0,0)x",
                                 R"x("0","VAT",0,3.91,4,0,0)x", R"x("0","ITEMS",0,3,4,0,0)x"});
  dir.Write("SALE.NEW", sale);
  form.Show();

  EXPECT_TRUE(state.sale_active);
  EXPECT_TRUE(state.clerk_logged_on);
  EXPECT_EQ(state.clerk_number, 4);
  // The due is 12.50 + 10 + 7.50 = 30. The VAT stays zero because the empty database holds none of
  // the products.
  EXPECT_EQ(state.balance_due, Currency::FromInt(30));
  EXPECT_EQ(state.sale_vat, Currency()) << "none of the products is on file";
  EXPECT_EQ(state.sale_item_count, 3);
  EXPECT_EQ(state.grid_row, 4) << "the product-number line is the receipt's";
  // The grid keeps its full height, with the recovered lines on rows 1 to 3.
  EXPECT_EQ(form.grid.Rows(), 53);
  EXPECT_EQ(form.grid.TextMatrix(1, 0), "101");
  EXPECT_EQ(form.grid.TextMatrix(1, 3), " 12.50");
  EXPECT_EQ(form.grid.TextMatrix(2, 1), "FANTA");
  EXPECT_EQ(form.grid.TextMatrix(3, 1), "CHIPS");
  EXPECT_EQ(form.grid.TextMatrix(4, 1), "");
  EXPECT_EQ(form.info.Text(), "Enter Clerk ID...");
  // A selection length of 17 covers the whole prompt "Enter Clerk ID...", so typing replaces it.
  EXPECT_EQ(form.info.SelLength(), 17);
  EXPECT_EQ(dir.Read("SALE.NEW"), sale) << "the file stays as it is, for the sale to go on";
}

// Every row of a recovered sale reads back as the amount it shows, a refund's
// "- 2.00" included, so a line written again from the grid keeps its sign.
TEST_F(RecoveryTest, RecoveredRowsReadBackAsTheAmountsTheyShow) {
  // The file holds a refund: FANTA with quantity -1 and amount -2, and a discount of -.75.
  dir.Write("SALE.NEW", CrLf({R"x("101","COKE",1,12.5,4,1,0)x", R"x("-1","REFUND",0,0,4,0,0)x",
                              R"x("102","FANTA",-1,-2,4,1,0)x", R"x("-3","Discount 10%",0,-.75,4,0,0)x",
                              R"x("0","VAT",0,1.2,4,0,0)x", R"x("0","ITEMS",0,0,4,0,0)x"}));
  form.Show();
  ASSERT_TRUE(state.sale_active);
  ASSERT_EQ(form.grid.TextMatrix(3, 3), "- 2.00");
  // ShownAmount parses a grid cell back into Currency. Here it must give -0.75 for the discount
  // row.
  EXPECT_EQ(ShownAmount(form.grid.TextMatrix(4, 3)), basic::CCur(-0.75));
  // SALE.NEW is removed first, so the file written next holds only the three appended rows and can
  // be compared whole.
  std::filesystem::remove(dir.path("SALE.NEW"));
  for (std::int16_t row = 1; row <= 3; ++row) {
    form.grid.SetRow(row);
    ASSERT_TRUE(form.AppendGridRowToSale(0)) << row;
  }
  // When written again, REFUND's code -1 becomes "0", the sixth field becomes 0, and FANTA keeps
  // -1 and -2.
  EXPECT_EQ(dir.Read("SALE.NEW"), CrLf({R"x("101","COKE",1,12.5,4,0,0)x", R"x("0","REFUND",0,0,4,0,0)x",
                                        R"x("102","FANTA",-1,-2,4,0,0)x"}));
}

TEST_F(RecoveryTest, CashLabelOfTheShopCountsAsTender) {
  dir.Write("CONFIG.INI", CrLf({"FOREIGN_LANGUAGE=YES"}));
  std::string buttons;
  // BUTTONS.INF gets 55 lines, and only button 15 names a label ("EFECTIVO"). That label becomes
  // the shop's cash label, so the file's EFECTIVO line is read as a tender: 20 - 15 leaves 5 due.
  for (int n = 1; n <= 55; ++n) {
    buttons += std::to_string(n) + ",\"K\",1," + (n == 15 ? "\"EFECTIVO\"" : "0") + ",0\r\n";
  }
  dir.Write("BUTTONS.INF", buttons);
  dir.Write("SALE.NEW", CrLf({R"x("101","COKE",1,20,4,1,0)x", R"x("0","EFECTIVO",0,15,4,0,0)x",
                              R"x("0","STILL DUE",0,5,4,0,0)x"}));
  form.Show();
  EXPECT_EQ(form.cash_label(), "EFECTIVO");
  EXPECT_EQ(state.balance_due, Currency::FromInt(5));
}

// A power cut or a full disk tore the last line: the sale goes on with the
// lines before it, the file as found is kept aside and the log says so.
TEST_F(RecoveryTest, TornLastLineIsCutAndTheSaleGoesOn) {
  const std::string whole = CrLf({R"x("101","COKE",1,12.5,4,1,0)x"});
  // The last line has no line ending and too few fields, so it is the only damaged line.
  dir.Write("SALE.NEW", whole + R"x("0","VAT",0)x");
  form.Show();

  EXPECT_TRUE(state.sale_active);
  EXPECT_EQ(state.clerk_number, 4);
  // The due is raw 125000, which is 12.50, the COKE line alone. The next row is 2 because the torn
  // line is dropped.
  EXPECT_EQ(state.balance_due, Currency::FromRaw(125000));
  EXPECT_EQ(state.grid_row, 2);
  EXPECT_EQ(form.grid.TextMatrix(1, 1), "COKE");
  // SALE.NEW is rewritten to just the whole lines. The untouched original goes under the set-aside
  // name stamped with the fixture's clock.
  EXPECT_EQ(dir.Read("SALE.NEW"), whole);
  EXPECT_EQ(dir.Read("SALE.NEW.20260305-143205"), whole + R"x("0","VAT",0)x");
  EXPECT_EQ(dir.Read("log/5032026.txt"),
            CrLf({"POWER UP  5032026 14:32:05", "Sale.new torn last line set aside  5032026 14:32:05"}));
}

TEST_F(RecoveryTest, DamageBeforeTheLastLineSetsTheWholeFileAside) {
  // The damaged line sits between good lines, so cutting it would lose FANTA. The whole file is
  // set aside instead, and no sale opens.
  const std::string damaged =
      CrLf({R"x("101","COKE",1,12.5,4,1,0)x", R"x("0","VAT",0)x", R"x("102","FANTA",1,10,4,1,0)x"});
  dir.Write("SALE.NEW", damaged);
  form.Show();

  EXPECT_FALSE(state.sale_active);
  EXPECT_FALSE(state.clerk_logged_on);
  EXPECT_EQ(state.grid_row, 1);
  EXPECT_FALSE(dir.Exists("SALE.NEW"));
  EXPECT_EQ(dir.Read("SALE.NEW.20260305-143205"), damaged);
  EXPECT_EQ(dir.Read("log/5032026.txt"),
            CrLf({"POWER UP  5032026 14:32:05", "Sale.new Deleted due to corruption  5032026 14:32:05"}));
}

TEST_F(RecoveryTest, ValueOfTheWrongKindIsSetAside) {
  // A bare word stands where the amount must be a number. This counts as damage too.
  dir.Write("SALE.NEW", CrLf({R"x("101","COKE",1,twelve,4,1,0)x"}));
  form.Show();
  EXPECT_FALSE(state.sale_active);
  EXPECT_TRUE(dir.Exists("SALE.NEW.20260305-143205"));
}

// The file's ITEMS line decides nothing: the count is the lines'.
TEST_F(RecoveryTest, AnItemCountNoLineGivesIsNotTaken) {
  // The ITEMS value 99999 is ignored, and the count is 1 from the COKE line. Nothing is set aside,
  // because the line is well formed.
  dir.Write("SALE.NEW", CrLf({R"x("101","COKE",1,12.5,4,1,0)x", R"x("0","ITEMS",0,99999,4,0,0)x"}));
  form.Show();
  EXPECT_TRUE(state.sale_active);
  EXPECT_EQ(state.sale_item_count, 1);
  EXPECT_EQ(form.grid.TextMatrix(1, 1), "COKE");
  EXPECT_FALSE(dir.Exists("SALE.NEW.20260305-143205"));
}

TEST_F(RecoveryTest, CloseCutShortIsCompletedNotReopenedAsASale) {
  // A TOTAL and a CASH line followed by the receipt number line (receipt 42) mark a close that was
  // cut short. The file is not a sale still open.
  const std::string closing = CrLf({R"x("101","COKE",1,12.5,4,1,0)x", R"x("0","TOTAL",0,12.5,4,0,0)x",
                                    R"x("0","CASH",0,20,4,0,0)x", kReceiptLine});
  dir.Write("SALE.NEW", closing);
  const InterruptedSale found = ReadInterruptedSale(dir.path("SALE.NEW"));
  EXPECT_EQ(found.kind, SaleFileKind::kInterruptedClose);
  EXPECT_EQ(found.receipt_number, 42);

  form.Show();
  EXPECT_FALSE(state.sale_active);
  EXPECT_FALSE(state.clerk_logged_on);
  EXPECT_EQ(form.grid.TextMatrix(1, 1), "");
  // The close is completed by moving SALE.NEW out of the way. Copies are left as SALE.OLD and as
  // RECEIPT/42.txt.
  EXPECT_FALSE(dir.Exists("SALE.NEW")) << "the next sale must not be appended to it";
  EXPECT_EQ(dir.Read("SALE.OLD"), closing);
  EXPECT_EQ(dir.Read("RECEIPT/42.txt"), closing);
}

// A close whose lines name no tender and no account (an account's save
// written after its opening was refused): booked, it is completed as any
// close, its files moved; never booked, it goes aside and the clerk is told.
class UnbookableCloseTest : public RecoveryTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UnbookableCloseTest, IsCompletedWhenBookedElseSetAsideAndToldOf) {
  const bool booked = GetParam();
  const std::string closing =
      CrLf({R"x("102","COLA",1,12.5,4,1,0)x", R"x("0","NEW BALANCE",0,12.5,4,0,0)x",
            R"x("-1","Sign______________________",0,0,4,0,0)x", R"x("0","VAT INCL",0,1.54,4,0,0)x",
            R"x("0","ITEMS",0,1,4,0,0)x", kReceiptLine, R"x("-1","#004  ANNA  5/3/26  14:32:05",0,0,4,0,0)x"});
  // The media row's receipt_number selects the case. When booked it is set to 42, matching the
  // file's receipt line. When not booked it is set to 41.
  till.media().Execute(std::string("UPDATE media SET receipt_number = ") + (booked ? "42" : "41") +
                       " WHERE rowid = 1");
  dir.Write("SALE.NEW", closing);
  // When the close is not booked, a message box comes up. Its OK answer is queued before Show so
  // the box does not wait.
  if (!booked) dialogs.QueueAnswer(forms::vbOK);
  form.Show();
  EXPECT_FALSE(state.sale_active);
  EXPECT_FALSE(dir.Exists("SALE.NEW"));
  if (booked) {
    // Once booked, the close ends as any close does: receipt and SALE.OLD copies, a journal entry
    // naming COLA, no file set aside and no message.
    EXPECT_EQ(dir.Read("RECEIPT/42.txt"), closing);
    EXPECT_EQ(dir.Read("SALE.OLD"), closing);
    EXPECT_NE(dir.Read("JNL/5032026.TXT").find("COLA"), std::string::npos);
    EXPECT_FALSE(dir.Exists("SALE.NEW.20260305-143205"));
    EXPECT_TRUE(dialogs.Messages().empty());
  } else {
    // Once not booked, the file is kept under the stamped name, no receipt file is made, and the
    // one message names both the receipt and the kept file.
    EXPECT_EQ(dir.Read("SALE.NEW.20260305-143205"), closing);
    EXPECT_FALSE(dir.Exists("RECEIPT/42.txt"));
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Receipt 42 could not be booked: its lines name no tender "
                                                           "or account....it is kept as SALE.NEW.20260305-143205"});
  }
}

INSTANTIATE_TEST_SUITE_P(BookedOrNot, UnbookableCloseTest, ::testing::Bool());

// What the disk holds of media.mdb: each of its files' size and time.
std::vector<std::pair<std::uintmax_t, std::filesystem::file_time_type>> MediaFiles(const common_test::TempDataDir& dir) {
  // Each error is caught in its own error_code, so a missing -wal or -journal file gives the
  // standard error results instead of throwing. Two snapshots can still be compared.
  std::vector<std::pair<std::uintmax_t, std::filesystem::file_time_type>> files;
  for (const char* name : {"media.mdb", "media.mdb-wal", "media.mdb-journal"}) {
    std::error_code error;
    const std::filesystem::path file = dir.path(name);
    files.emplace_back(std::filesystem::file_size(file, error), std::filesystem::last_write_time(file, error));
  }
  return files;
}

// A start with no sale open and no record of booked rows writes nothing:
// a commit then would only cost the start its disk flushes.
TEST_F(Form1Test, NoSaleToRecoverWritesNothingWhenNoRowsAreBooked) {
  UseFreshDatabases();
  // The booked-rows table is emptied and checkpointed before the snapshot. That way the setup's
  // own writes are already on disk, and any later change can only come from the recovery.
  till.media().Execute("DELETE FROM " + std::string(kBookedRowsTable));
  till.media().Checkpoint();
  const auto before = MediaFiles(dir);
  form.RecoverInterruptedSale();
  EXPECT_EQ(MediaFiles(dir), before);
}

TEST(ReadInterruptedSale, SaysWhatTheFileHolds) {
  common_test::TempDataDir dir;
  const std::filesystem::path file = dir.path("SALE.NEW");
  // With no file the kind is kNone, and an empty file is kEmpty. One good line is an open sale.
  EXPECT_EQ(ReadInterruptedSale(file).kind, SaleFileKind::kNone);
  dir.Write("SALE.NEW", "");
  EXPECT_EQ(ReadInterruptedSale(file).kind, SaleFileKind::kEmpty);
  dir.Write("SALE.NEW", CrLf({R"x("101","COKE",1,12.5,4,1,0)x"}));
  EXPECT_EQ(ReadInterruptedSale(file).kind, SaleFileKind::kOpenSale);
  dir.Write("SALE.NEW", CrLf({R"x("101","COKE",1,12.5,4,1,0)x", "", R"x("101","COKE",1,12.5,4,1,0)x"}));
  const InterruptedSale damaged = ReadInterruptedSale(file);
  EXPECT_EQ(damaged.kind, SaleFileKind::kUnreadable);
  EXPECT_NE(damaged.problem.find("line 2"), std::string::npos) << damaged.problem;
}

TEST(SetAsideName, NeverReplacesAnEarlierFile) {
  common_test::TempDataDir dir;
  const std::filesystem::path file = dir.path("SALE.NEW");
  // The set-aside name is the file's name, a dot, and the given stamp.
  EXPECT_EQ(SetAsideName(file, "20260305-143205"), dir.path("SALE.NEW.20260305-143205"));
  dir.Write("SALE.NEW.20260305-143205", "earlier");
  dir.Write("SALE.NEW.20260305-143205-2", "earlier too");
  // When the plain name and "-2" are both taken, the next free name, "-3", is returned, so an
  // earlier kept file is never overwritten.
  EXPECT_EQ(SetAsideName(file, "20260305-143205"), dir.path("SALE.NEW.20260305-143205-3"));
}

}  // namespace
