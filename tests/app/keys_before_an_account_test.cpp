// OPEN TAB with no account chosen yet: every key that writes a line, or
// readies one, is refused with the one message, and nothing is written or
// booked; BOB's account 1, owing 40.00, stays as it was. Then BOB chosen,
// a COKE goes onto his tab.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/app/form1_fixture.h"

namespace {

using Messages = std::vector<std::string>;

// BOB's tab file, compared byte for byte after every refused key: its COKE line and balance are
// 40.
const std::string kBobsFile =
    "\"-1\",\"TAB 1 OPENED...(BOB)\",0,0,1,0,0\r\n\"101\",\"COKE\",1,40,1,0,0\r\n\"0\",\"NEW BALANCE\",0,40,1,0,0\r\n";

class KeysBeforeAnAccountTest : public Form1Test {
 protected:
  void SetUp() override {
    SetFlags({"TABS"});
    till.veldo().Execute("UPDATE media SET VAT = 140000 WHERE rowid = 1");
    db::Recordset products = till.veldo().OpenRecordset("Products");
    products.AddNew();
    products.SetField("PRODUCTID", 101.0);
    products.SetField("ProductName", std::string("COKE"));
    // Raw currency has four decimal places, so 125000 is 12.50; the later 525000 is 52.50.
    products.SetField("price1", basic::Variant(basic::Currency::FromRaw(125000)));
    products.SetField("preset_item", true);
    products.SetField("VAT", true);
    products.SetField("group_number", static_cast<std::int32_t>(2));
    products.SetField("groupb_num", static_cast<std::int32_t>(3));
    products.Update();
    // 400000 raw matches the 40.00 balance in kBobsFile.
    till.media().Execute("UPDATE Tabs SET active = -1, Tab_Total = 400000, cust_name = 'BOB' WHERE ID = 1");
    dir.Write("TAB/TAB1.NEW", kBobsFile);
    form.Show();
    // The clerk is set as logged on directly. Command14_Click shows the tab keys, and the ASSERT
    // ends SetUp if they did not appear.
    state.clerk_logged_on = true;
    state.clerk_number = 1;
    form.Command14_Click();
    ASSERT_TRUE(state.tab_keys_shown);
  }

  // Every row of a table as one text, to see that nothing in it changed.
  static std::string TableText(db::Database& database, const char* table) {
    std::vector<std::string> fields;
    // Field names are gathered from the schema, so new columns are covered without changing this
    // code.
    for (const db::FieldInfo& field : database.Fields(table)) fields.push_back(field.name);
    std::string text;
    database.ForEachRow(table, fields, [&text](db::FieldRow row) {
      // Each value is followed by "|" and each row ends with a newline, so any changed value, or
      // any added or removed row, changes the text.
      for (const basic::Variant& value : row) text += value.ToString() + "|";
      text += "\n";
    });
    return text;
  }
  // Spans four tables across both databases: media, Tabs and clerk from one, Products from the
  // other.
  std::string Books() {
    return TableText(till.media(), "media") + TableText(till.media(), "Tabs") + TableText(till.media(), "clerk") +
           TableText(till.veldo(), "Products");
  }
};

struct LineKey {
  const char* name;
  std::function<void(Form1&)> press;
};

// Lets gtest print a parameter by its name in failure output.
void PrintTo(const LineKey& key, std::ostream* out) { *out << key.name; }

// Sets the text directly, with no key events, so only the pressed key's own handler runs.
void Typed(Form1& form, const char* text) { form.info.SetText(text); }

// Each entry readies the input its key needs first: a code, an amount, or a Text5 value. key 13
// and key 4 are Enter and the scanner's Ctrl+D, passed by reference to info_KeyPress.
const LineKey kLineKeys[] = {
    {"a number typed and Enter", [](Form1& f) { Typed(f, "101"); int key = 13; f.info_KeyPress(key); }},
    {"a barcode scanned", [](Form1& f) { Typed(f, ";101"); int key = 4; f.info_KeyPress(key); }},
    {"PLU", [](Form1& f) { Typed(f, "101"); f.Command8_Click(); }},
    {"PLU SEARCH's SELECT", [](Form1& f) { f.Command19_Click(); f.List1.SetListIndex(0); f.Command28_Click(); }},
    {"CASH", [](Form1& f) { Typed(f, "5"); f.Cash_Click(); }},
    {"CASH of the whole amount", [](Form1& f) { f.Cash_Click(); }},
    {"R10", [](Form1& f) { f.Command17_Click(0); }},
    {"CREDIT CARD", [](Form1& f) { Typed(f, "5"); f.CreditCard_Click(); }},
    {"EFT", [](Form1& f) { Typed(f, "5"); f.EFT_Click(); }},
    {"VOUCHER", [](Form1& f) { Typed(f, "5"); f.Voucher_Click(); }},
    {"TIP", [](Form1& f) { Typed(f, "5"); f.tip_Click(); }},
    {"SUB TOTAL", [](Form1& f) { f.Command10_Click(); }},
    {"% Discount", [](Form1& f) { f.Text5.SetText("10"); f.Command48_Click(); }},
    {"%DISC1", [](Form1& f) { f.disc1_Click(); }},
    {"%DISC2", [](Form1& f) { f.disc2_Click(); }},
    {"Rand Discount", [](Form1& f) { f.Text5.SetText("5"); f.disc3_Click(); }},
    {"VOID", [](Form1& f) { f.Command6_Click(); }},
    {"REFUND", [](Form1& f) { f.Refund1_Click(); }},
    {"CORR", [](Form1& f) { f.Correction_Click(); }},
    {"X", [](Form1& f) { Typed(f, "2"); f.Command4_Click(); }},
    {"a modifier", [](Form1& f) { f.Command12_Click(0); }},
    {"PRICE O/R", [](Form1& f) { Typed(f, "5"); f.Command25_Click(); }},
    {"TEXT", [](Form1& f) { f.Command24_Click(); }},
    {"PAY OUT", [](Form1& f) { f.PO_Click(); }},
    {"NO SALE", [](Form1& f) { f.Command9_Click(); }},
    {"Cancel Sale", [](Form1& f) { f.CancelSale_Click(); }},
};

// Each key on a screen of its own, so that each meets the state before any
// account is chosen.
class EveryLineKeyBeforeAnAccount : public KeysBeforeAnAccountTest, public ::testing::WithParamInterface<LineKey> {
};

TEST_P(EveryLineKeyBeforeAnAccount, IsRefusedAndNothingIsWrittenOrBooked) {
  // The snapshot is taken after SetUp, so only the key's own effects can differ.
  const std::string books = Books();
  // One OK for the single message the refusal must show.
  dialogs.QueueAnswer(forms::vbOK);
  GetParam().press(form);
  EXPECT_EQ(dialogs.Messages(), Messages{std::string(kChooseAccountFirst)});
  EXPECT_FALSE(state.sale_active);
  EXPECT_TRUE(state.tab_open);
  EXPECT_TRUE(state.tab_keys_shown);
  // A refused key must leave no mode armed for the next key.
  EXPECT_FALSE(state.void_mode || state.refund_mode || state.pay_out_mode || state.price_override_armed ||
               state.text_line_pending);
  EXPECT_EQ(state.modifier_offset, 0);
  EXPECT_EQ(state.qty_multiplier, 1.0f);
  EXPECT_EQ(state.balance_due, basic::Currency());
  EXPECT_EQ(form.grid.TextMatrix(1, 1), "");
  EXPECT_FALSE(dir.Exists("SALE.NEW"));
  EXPECT_EQ(dir.Read("TAB/TAB1.NEW"), kBobsFile);
  EXPECT_EQ(Books(), books);
  EXPECT_TRUE(printers.documents().empty());
  EXPECT_TRUE(spooler.jobs().empty());
}

// The name generator replaces each non-alphanumeric character with '_', since gtest test names
// take only letters, digits and underscores. For example, "PLU SEARCH's SELECT" becomes
// "PLU_SEARCH_s_SELECT".
INSTANTIATE_TEST_SUITE_P(Keys, EveryLineKeyBeforeAnAccount, ::testing::ValuesIn(kLineKeys),
                         [](const ::testing::TestParamInfo<LineKey>& key) {
                           std::string name;
                           for (const char c : std::string(key.param.name)) {
                             name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
                           }
                           return name;
                         });

// A free tab's name is being typed: its account is not chosen yet either.
TEST_F(KeysBeforeAnAccountTest, KeysWhileANewTabIsNamedAreRefusedToo) {
  // Frame1 showing means the free tab's name is being entered and no account is chosen.
  form.Command1_Click(1);
  ASSERT_TRUE(form.Frame1.Visible());
  const std::string books = Books();
  dialogs.QueueAnswer(forms::vbOK);
  form.info.SetText("101");
  int enter = 13;
  form.info_KeyPress(enter);
  // A second OK, because each of the two keys is refused with its own message.
  dialogs.QueueAnswer(forms::vbOK);
  form.info.SetText("5");
  form.Cash_Click();
  EXPECT_EQ(dialogs.Messages(), (Messages{std::string(kChooseAccountFirst), std::string(kChooseAccountFirst)}));
  EXPECT_FALSE(dir.Exists("SALE.NEW"));
  EXPECT_EQ(Books(), books);
  // The name still opens the tab.
  form.Text1.SetText("ANNA");
  // After both refusals the name in Text1 still opens tab 2, so the refusals did not break the
  // naming.
  form.keyboard_Click(38);
  EXPECT_EQ(form.grid.TextMatrix(1, 1), "TAB 2 OPENED...(ANNA)");
  EXPECT_TRUE(state.sale_active);
}

TEST_F(KeysBeforeAnAccountTest, SaveTabLeavesTabModeAndBobChosenTakesTheCoke) {
  dialogs.QueueAnswer(forms::vbOK);
  Typed(form, "101");
  int enter = 13;
  form.info_KeyPress(enter);
  ASSERT_EQ(dialogs.Messages(), Messages{std::string(kChooseAccountFirst)});
  // Command27 leaves tab mode without a further message, and with nothing written to BOB's file.
  form.Command27_Click();
  EXPECT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_FALSE(state.tab_open);
  EXPECT_FALSE(state.tab_keys_shown);
  EXPECT_FALSE(dir.Exists("SALE.NEW"));
  EXPECT_EQ(dir.Read("TAB/TAB1.NEW"), kBobsFile);

  form.Command14_Click();
  // Choosing account 1 loads BOB's opening line from his file.
  form.Command1_Click(0);
  EXPECT_EQ(form.grid.TextMatrix(1, 1), "TAB 1 OPENED...(BOB)");
  Typed(form, "101");
  form.info_KeyPress(enter);
  // 400000 owed plus the 125000 COKE gives 525000, that is 52.50.
  EXPECT_EQ(state.balance_due, basic::Currency::FromRaw(525000));
  form.Command27_Click();
  EXPECT_EQ(dialogs.Messages().size(), 1u);
  db::Recordset tabs = till.media().OpenRecordset("Tabs");
  EXPECT_EQ(tabs.Field("Tab_Total").ToString(), "52.5");
  // The media account holds only the new 12.50 COKE, not BOB's earlier 40.
  EXPECT_EQ(till.media().OpenRecordset("media").Field("account").ToString(), "12.5");
}

}  // namespace
