// expect state: a member of the running program's sale state by its
// documented name, as text in the form the till writes it.
#include "tests/scenario_runner/runner_test_support.h"
#include "tools/orvex-scenario/sale_state_fields.h"

namespace scenario_test {
namespace {

using RunnerStateTest = ScenarioRunnerTest;

TEST_F(RunnerStateTest, MembersReadAsTheTillWritesThem) {
  // After two Enters, balance_due reads 25 and qty_multiplier reads .5: money and Singles have no
  // trailing zeros and no leading zero. Member names and flag words match without regard to case.
  const Outcome outcome = Run(R"(start
expect  state sale_active false
expect  state balance_due 0
type    Tiny.entry ANN
key     Enter
key     Enter
expect  state sale_active true
expect  state SALE_ACTIVE True
expect  state balance_due 25
expect  state sale_item_count 2
expect  state qty_multiplier .5
expect  state receipt_printer_name ANN
expect  state clerk_number 0
)");
  EXPECT_EQ(outcome.report, (folder_ / "test.scn").string() + ": passed\n");
}

TEST_F(RunnerStateTest, AMemberThatDiffersOrIsNotThereNamesTheLine) {
  // Unlike a database field, a state member is compared as text, so 12.50 does not match 12.5. A
  // flag's wanted value must be true or false, and it is shown in the till's True/False form.
  const Outcome outcome = Run(R"(start
type    Tiny.entry ANN
key     Enter
expect  state balance_due 12.50
expect  state sale_active false
expect  state clerk_numbr 1
expect  state sale_active maybe
expect  state receipt_printer_name ""
)");
  EXPECT_EQ(outcome.report,
            Line(4, "expect state balance_due: wanted \"12.50\", got \"12.5\"") +
                Line(5, "expect state sale_active: wanted \"False\", got \"True\"") +
                Line(6, "expect state clerk_numbr: the sale state has no member \"clerk_numbr\"") +
                Line(7, "expect state sale_active: wanted true or false, not \"maybe\"") +
                Line(8, "expect state receipt_printer_name: wanted \"\", got \"ANN\"") +
                (folder_ / "test.scn").string() + ": 5 failures\n");
}

TEST_F(RunnerStateTest, NoStateBeforeTheProgramStarts) {
  // Without start there is no sale state to read, so even a member that exists fails.
  const Outcome outcome = Run("expect state grid_row 0\n");
  EXPECT_EQ(outcome.report, Line(1, "expect state grid_row: the program has not started (start)") +
                                (folder_ / "test.scn").string() + ": 1 failure\n");
}

// Each kind of member in its text form: money and Singles without a leading
// zero or trailing zeros, small integers, flags, texts.
TEST(SaleStateFieldsTest, EachKindOfMemberHasItsTextForm) {
  SaleState state;
  // The text forms below show FromRaw counting ten-thousandths: 39100 reads 3.91 and -7500 reads
  // -.75.
  state.sale_vat = basic::Currency::FromRaw(39100);
  state.balance_due = basic::Currency::FromRaw(-7500);
  state.qty_multiplier = 1.0F;
  state.clerk_number = 999;
  state.key_page = 11;
  state.price_shift_mode = true;
  state.day_code = "5032026";
  struct Case {
    const char* name;
    const char* text;
    bool is_flag;
  };
  // void_mode, overide and multiplier_line_shown are left at their defaults and read False, empty
  // and False. is_flag marks the members that read True or False.
  const Case cases[] = {
      {"sale_vat", "3.91", false},        {"balance_due", "-.75", false}, {"qty_multiplier", "1", false},
      {"clerk_number", "999", false},     {"key_page", "11", false},      {"price_shift_mode", "True", true},
      {"void_mode", "False", true},       {"day_code", "5032026", false}, {"overide", "", false},
      {"multiplier_line_shown", "False", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<scenario::SaleStateValue> value = scenario::SaleStateValueOf(state, c.name);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->text, c.text);
    EXPECT_EQ(value->is_flag, c.is_flag);
  }
  // A name that is no member gives no value at all, not an empty text.
  EXPECT_FALSE(scenario::SaleStateValueOf(state, "amount_due").has_value());
}

}  // namespace
}  // namespace scenario_test
