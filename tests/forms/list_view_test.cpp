/*
 * Tests a two-column list view that SetUp fills with 100 rows, where only the even rows get a
 * price in the second column. The tests check row and subitem lookup by 1-based index, replacing
 * all rows in one call, clearing rows and columns, and how END, PGDN, PGUP, HOME and the arrow
 * keys move the selection and the top visible row. Keys sent to the focused list take effect only
 * when DoEvents pumps them.
 */
#include "forms_fixture.h"

namespace {

class ListViewTest : public FormsTest {
protected:
    void SetUp() override {
        // 7815 twips high: 38 rows of 195 twips under the header row.
        list.Move(960, 600, 7455, 7815);
        list.AddColumn("DESCRIPTION............", 5000);
        list.AddColumn("PRICE", 2000, forms::lvwColumnRight);
        // Rows 2, 4, ..., 100 get a price, and odd rows keep an empty subitem; rows 4 and 5 in the
        // first test check both cases.
        for (int i = 1; i <= 100; ++i) {
            const int item = list.AddItem("ITEM " + std::to_string(i));
            if (i % 2 == 0) list.SetSubItem(item, 1, std::to_string(i) + ".00");
        }
        form.Show();
    }
    EntryForm form{app, trace};
    forms::ListView list{form, "ListView1"};
};

TEST_F(ListViewTest, RowsCarryTheirSubItems) {
    EXPECT_EQ(list.ColumnCount(), 2);
    // Columns are numbered from 1, so Column(2) is PRICE, the second column added, with its width
    // of 2000.
    EXPECT_EQ(list.Column(2).width, 2000);
    EXPECT_EQ(list.ItemCount(), 100);
    EXPECT_EQ(list.ItemText(4), "ITEM 4");
    EXPECT_EQ(list.SubItem(4, 1), "4.00");
    EXPECT_EQ(list.SubItem(5, 1), "");
    // Subitem 2 would need a third column, and row 101 lies past the 100 rows, so both calls are
    // refused with an error.
    EXPECT_THROW(list.SetSubItem(4, 2, "x"), forms::RuntimeError);
    EXPECT_THROW(list.ItemText(101), forms::RuntimeError);
}

TEST_F(ListViewTest, SettingAllRowsReplacesThemInOneChange) {
    list.SetSelectedItem(50);
    int changes = 0;
    list.SetChangeListener(
        [&](forms::Element&, forms::Property property) { changes += property == forms::Property::Items; });
    // A row with one entry, or none, gets empty text for what it lacks. The listener counts only
    // Items changes, so the expected 1 shows that the whole replacement is reported once.
    list.SetItems({{"COKE", "12.50"}, {"CHIPS"}, {}});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(list.ItemCount(), 3);
    EXPECT_EQ(list.SubItem(1, 1), "12.50");
    EXPECT_EQ(list.SubItem(2, 1), "");
    EXPECT_EQ(list.ItemText(3), "");
    // Replacing the rows drops the earlier selection of row 50 and leaves 0.
    EXPECT_EQ(list.SelectedItem(), 0);
    // Three entries are more than the two columns can hold, so the call throws before anything is
    // replaced.
    EXPECT_THROW(list.SetItems({{"COKE", "12.50", "x"}}), forms::RuntimeError);
    EXPECT_EQ(list.ItemCount(), 3) << "a refused list changes nothing";
}

TEST_F(ListViewTest, EndKeySelectsTheLastRowAndBringsItIntoView) {
    ASSERT_TRUE(list.TrySetFocus());
    app.SendKeys("{END}");
    app.DoEvents();
    EXPECT_EQ(list.SelectedItem(), 100);
    // END scrolls only as far as needed: with RowsInView rows on screen, the top row is 100 -
    // RowsInView + 1, which leaves row 100 last in view.
    EXPECT_EQ(list.TopItem(), 100 - list.RowsInView() + 1);
}

TEST_F(ListViewTest, ScrollKeysMoveTheSelection) {
    ASSERT_TRUE(list.TrySetFocus());
    // A page moves one row fewer than the view holds, so PGDN from row 2 lands on 2 + page, and
    // PGUP from 1 + page goes back to 1.
    const int page = list.RowsInView() - 1;
    struct Step {
        const char* keys;
        int selected;
    };
    for (const Step& step : {Step{"{DOWN}", 1}, Step{"{DOWN}", 2}, Step{"{PGDN}", 2 + page},
                             Step{"{UP}", 1 + page}, Step{"{PGUP}", 1}, Step{"{UP}", 1},
                             Step{"{END}{PGDN}", 100}, Step{"{HOME}", 1}}) {
        app.SendKeys(step.keys);
        app.DoEvents();
        EXPECT_EQ(list.SelectedItem(), step.selected) << step.keys;
    }
    EXPECT_EQ(list.TopItem(), 1);
}

TEST_F(ListViewTest, ClearingRowsKeepsTheColumns) {
    list.SetSelectedItem(50);
    list.ClearItems();
    EXPECT_EQ(list.ItemCount(), 0);
    EXPECT_EQ(list.SelectedItem(), 0);
    EXPECT_EQ(list.ColumnCount(), 2);
    list.ClearColumns();
    EXPECT_EQ(list.ColumnCount(), 0);
}

}  // namespace
