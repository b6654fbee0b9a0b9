/*
 * Tests the list box, mostly through the form's sorted List1, which shows five rows. Sorting
 * ignores case, and entries equal apart from case keep the order they were added in. NewIndex,
 * ItemData, ListIndex and TopIndex follow the entries as they are added and removed. SelectString
 * searches by prefix, starting after a given entry and wrapping. Clicks raise events only when the
 * selection changes.
 */
#include "forms_fixture.h"

namespace {

class ListBoxTest : public FormsTest {
protected:
    void Fill(std::initializer_list<const char*> items) {
        for (const char* item : items) list.AddItem(item);
    }
    EntryForm form{app, trace};
    // A reference to the form's List1, so the EntryForm constructor's sorting and height apply.
    forms::ListBox& list = form.List1;  // sorted, five rows in view
};

TEST_F(ListBoxTest, SortedListOrdersWithoutRegardToCase) {
    // "cola" was added before "Cola", and the two are equal apart from case, so they keep that
    // order.
    Fill({"cola", "Apple", "BANANA", "apricot", "Cola"});
    std::vector<std::string> items;
    for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
    EXPECT_EQ(items, (std::vector<std::string>{"Apple", "apricot", "BANANA", "cola", "Cola"}));
}

TEST_F(ListBoxTest, NewIndexTellsWhereASortedEntryWentForItsItemData) {
    Fill({"B", "D"});
    // C sorts between B and D, so NewIndex is 1. Entries whose ItemData was never set give 0.
    list.AddItem("C");
    list.SetItemData(list.NewIndex(), 42);
    EXPECT_EQ(list.NewIndex(), 1);
    EXPECT_EQ(list.ItemData(1), 42);
    EXPECT_EQ(list.ItemData(0), 0);
}

// Many entries at once land exactly where one AddItem after another puts
// them (equal entries after those already there), and the selection stays
// on its entry.
TEST_F(ListBoxTest, AddingManyAtOnceOrdersAsAddingOneByOne) {
    const std::vector<std::string> first{"cola", "Apple", "pear"};
    const std::vector<std::string> more{"Cola", "apple", "BANANA", "COLA", "zest", "apple"};
    forms::ListBox one_by_one{form, "Other"};
    one_by_one.SetSorted(true);
    for (const std::string& item : first) {
        list.AddItem(item);
        one_by_one.AddItem(item);
    }
    // After sorting, the first three entries are Apple, cola and pear, so index 1 is cola.
    list.SetListIndex(1);  // cola
    list.AddItems(more);
    for (const std::string& item : more) one_by_one.AddItem(item);
    ASSERT_EQ(list.ListCount(), one_by_one.ListCount());
    for (int i = 0; i < list.ListCount(); ++i) EXPECT_EQ(list.List(i), one_by_one.List(i)) << i;
    EXPECT_EQ(list.Text(), "cola");
    EXPECT_EQ(list.ListIndex(), 4);  // Apple apple apple BANANA cola
}

// Found is the index SelectString must return, or -1 when nothing matches.
struct SelectCase {
    const char* name;
    int start;
    const char* prefix;
    int found;
};

class SelectString : public ListBoxTest, public ::testing::WithParamInterface<SelectCase> {};

// APPLE (0), APRICOT (1), BANANA (2), CHERRY (3), apricot jam (4) in an
// unsorted list, so the order is what the table says; CHERRY is selected.
TEST_P(SelectString, FindsAsTheSelectStringMessageDoes) {
    // The list is unsorted, so entries keep the order in which they were added.
    const SelectCase& c = GetParam();
    forms::ListBox plain(form, "Plain");
    for (const char* item : {"APPLE", "APRICOT", "BANANA", "CHERRY", "apricot jam"}) plain.AddItem(item);
    plain.SetListIndex(3);
    EXPECT_EQ(plain.SelectString(c.start, c.prefix), c.found);
    // When nothing is found, the selection stays on CHERRY.
    EXPECT_EQ(plain.ListIndex(), c.found >= 0 ? c.found : 3);
}

// The prefix must match the start of an entry, ignoring case, blanks included. With "apricot "
// from 0, APRICOT has no blank after it, so entry 4 is found.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectString,
    ::testing::Values(
        // The search starts after the start entry, so entry 0 is examined last.
        SelectCase{"SecondEntryBeforeFirst", 0, "AP", 1},
        SelectCase{"FirstEntryFoundLast", 0, "APP", 0},
        SelectCase{"LaterEntryWithTheLongerPrefix", 0, "apricot ", 4},
        SelectCase{"CaseIgnored", 0, "ban", 2},
        SelectCase{"WrapsPastTheEnd", 4, "apr", 1},
        SelectCase{"StartOutsideSearchesFromTheTop", 99, "APP", 0},
        SelectCase{"StartEntryItselfLast", 2, "banana", 2},
        SelectCase{"StartMinusOneSearchesFromTheTop", -1, "APP", 0},
        SelectCase{"NothingFoundKeepsTheSelection", 0, "KIWI", -1},
        SelectCase{"EmptyTextFindsNothing", 0, "", -1},
        SelectCase{"BlanksCount", 0, "APPLE  ", -1}),
    [](const ::testing::TestParamInfo<SelectCase>& param) { return param.param.name; });

TEST_F(ListBoxTest, SelectStringBringsTheEntryIntoViewWithoutAClick) {
    // Entries are ITEM 100 to ITEM 119, so "item 112" matches entry 12. The trace stays empty
    // because SelectString raises no Click.
    for (int i = 0; i < 20; ++i) list.AddItem("ITEM " + std::to_string(100 + i));
    trace.clear();
    EXPECT_EQ(list.SelectString(0, "item 112"), 12);
    EXPECT_EQ(list.ListIndex(), 12);
    // Entry 12 on the fifth row puts the top at 12 − 4 = 8. Entry 3 lies above that, so the view
    // moves up until it is the first row.
    EXPECT_EQ(list.TopIndex(), 8);  // entry 12 on the last of five rows
    EXPECT_TRUE(trace.empty());
    list.SelectString(0, "ITEM 103");
    EXPECT_EQ(list.TopIndex(), 3);
}

TEST_F(ListBoxTest, ListIndexRaisesClickOnlyWhenItChanges) {
    Fill({"A", "B"});
    // Click fires only on a change of index. Going to -1 counts as a change and leaves an empty
    // Text.
    list.SetListIndex(1);
    list.SetListIndex(1);
    list.SetListIndex(-1);
    list.SetListIndex(-1);
    EXPECT_EQ(trace, (Trace{"List1_Click B", "List1_Click "}));
    EXPECT_EQ(list.Text(), "");
}

TEST_F(ListBoxTest, ListIndexOutsideTheListRaisesError380) {
    Fill({"A"});
    // With one entry, only -1 and 0 are allowed.
    for (int bad : {-2, 1}) {
        try {
            list.SetListIndex(bad);
            ADD_FAILURE() << bad;
        } catch (const forms::RuntimeError& error) {
            EXPECT_EQ(error.number(), 380);
        }
    }
}

TEST_F(ListBoxTest, RemovingEntriesKeepsTheSelectionOnItsEntry) {
    Fill({"A", "B", "C", "D"});
    list.SetListIndex(2);
    // Removing an entry above the selection moves the index down with its entry. Removing the
    // selected entry clears the selection.
    list.RemoveItem(0);
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_EQ(list.Text(), "C");
    list.RemoveItem(1);
    EXPECT_EQ(list.ListIndex(), -1);
    list.Clear();
    EXPECT_EQ(list.ListCount(), 0);
    // An index past the end gives an empty string rather than an error.
    EXPECT_EQ(list.List(0), "");
}

TEST_F(ListBoxTest, AddItemAtAnIndexAndBadIndicesRaiseErrors) {
    forms::ListBox plain(form, "Plain");
    plain.AddItem("B");
    // An index inserts at that place. Index 5 is past the two entries and throws, as do removing
    // or reading ItemData at index 2.
    plain.AddItem("A", 0);
    EXPECT_EQ(plain.List(0), "A");
    EXPECT_THROW(plain.AddItem("X", 5), forms::RuntimeError);
    EXPECT_THROW(plain.RemoveItem(2), forms::RuntimeError);
    EXPECT_THROW(plain.ItemData(2), forms::RuntimeError);
    EXPECT_EQ(plain.List(-1), "");
}

TEST_F(ListBoxTest, TopIndexKeepsTheLastPageFull) {
    // Eight entries with five rows put the highest top at 8 − 5 = 3.
    for (int i = 0; i < 8; ++i) list.AddItem(std::to_string(i));
    list.SetTopIndex(7);
    EXPECT_EQ(list.TopIndex(), 3);
}

TEST_F(ListBoxTest, TypedLetterSelectsTheNextEntryBeginningWithIt) {
    // With nothing selected, "b" selects Beer. A second "b" searches from after Beer and finds
    // Bread.
    Fill({"Bread", "Beer", "Cola", "Butter"});  // sorted: Beer Bread Butter Cola
    form.Show();
    ASSERT_TRUE(forms::TypeInto(list, "b"));
    EXPECT_EQ(list.Text(), "Beer");
    ASSERT_TRUE(forms::TypeText(app, "b"));
    EXPECT_EQ(list.Text(), "Bread");
}

TEST_F(ListBoxTest, ClickOnAnEntrySelectsItAndDoubleClickFollows) {
    Fill({"A", "B"});
    form.Show();
    trace.clear();
    // The click takes the focus from info before Click. The true flag adds the DblClick.
    ASSERT_TRUE(forms::ClickListItem(list, 1, true));
    EXPECT_EQ(trace, (Trace{"info_LostFocus", "List1_Click B", "List1_DblClick B"}));
}

}  // namespace
