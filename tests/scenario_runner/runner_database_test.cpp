// The db fixtures and expectations: fresh databases made on first use, values
// converted by the field's type, rows in table order.
#include "tests/scenario_runner/runner_test_support.h"

namespace scenario_test {
namespace {

using RunnerDatabaseTest = ScenarioRunnerTest;

// Neither database is made by a file line first, so the runner creates each one on its first db
// command. Values are compared by the field's type: VAT 14.00 matches the stored 14. Database,
// table and field names match without regard to case.
TEST_F(RunnerDatabaseTest, FixturesMakeFreshDatabasesAndConvertValuesByFieldType) {
  // The fresh Products table already holds one row, so the two db add lines become rows 2 and 3,
  // and rows reads 3. ProductName=null stores a Null, which expect matches with null.
  const Outcome outcome = Run(R"(db set  media.mdb media 1 VAT 14
db set  media.mdb media 1 receipt_number 12
db add  veldo.mdb Products PRODUCTID=101 ProductName="DIET COKE" price1=12.50 VAT=True
db add  veldo.mdb Products PRODUCTID=102 ProductName=null
expect  db media.mdb media 1 VAT 14.00
expect  db media.mdb media 1 receipt_number 12
expect  db MEDIA.MDB Media 1 Receipt_Number 12
expect  db veldo.mdb Products rows 3
expect  db veldo.mdb Products 2 ProductName "DIET COKE"
expect  db veldo.mdb Products 2 price1 12.5
expect  db veldo.mdb Products 2 VAT true
expect  db veldo.mdb Products 2 PRODUCTID 101
expect  db veldo.mdb Products 3 ProductName null
)");
  EXPECT_EQ(outcome.report, (folder_ / "test.scn").string() + ": passed\n");
}

TEST_F(RunnerDatabaseTest, AFieldThatDiffersSaysBothValues) {
  // Each failing expect is reported and the run goes on, giving 7 failures. The stored 12.5
  // differs from 12.49, row 9 is past the 2 rows there, nothing is no field, and cheap is no
  // Currency value; each is named with its reason.
  const Outcome outcome = Run(R"(db add  veldo.mdb Products PRODUCTID=101 ProductName=COKE price1=12.50
expect  db veldo.mdb Products 2 price1 12.49
expect  db veldo.mdb Products 2 ProductName null
expect  db veldo.mdb Products 2 PRODUCTID 101.5
expect  db veldo.mdb Products rows 1
expect  db veldo.mdb Products 9 price1 1
expect  db veldo.mdb Products 2 nothing 1
expect  db veldo.mdb Products 2 price1 cheap
)");
  const std::string file = (folder_ / "test.scn").string();
  EXPECT_EQ(outcome.report,
            Line(2, "expect db veldo.mdb Products 2 price1: wanted \"12.49\", got \"12.5\"") +
                Line(3, "expect db veldo.mdb Products 2 ProductName: wanted Null, got \"COKE\"") +
                Line(4, "expect db veldo.mdb Products 2 PRODUCTID: wanted \"101.5\", got \"101\"") +
                Line(5, "expect db veldo.mdb Products rows: wanted 1, got 2") +
                Line(6, "expect db veldo.mdb: there is no row 9 in Products, which has 2 rows") +
                Line(7, "expect db veldo.mdb: there is no field nothing in Products") +
                Line(8, "expect db veldo.mdb: \"cheap\" is no value of price1 (Currency)") + file + ": 7 failures\n");
}

TEST_F(RunnerDatabaseTest, AValueTheFieldRefusesEndsTheRun) {
  const Outcome outcome = Run(R"(db add veldo.mdb Products PRODUCTID=abc
expect db veldo.mdb Products rows 1
)");
  EXPECT_EQ(outcome.exit_code, scenario::kScenarioFailed);
  EXPECT_EQ(outcome.report,
            Line(1, "db add veldo.mdb Products PRODUCTID=abc: Field PRODUCTID (Double): \"abc\" is not a value of "
                    "this field") +
                (folder_ / "test.scn").string() + ": 1 failure\n");
}

}  // namespace
}  // namespace scenario_test
