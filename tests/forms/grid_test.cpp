/*
 * Tests the flex grid. SetUp makes four columns and two rows, with the top row as a fixed heading.
 * Text is written through TextMatrix, or through Text at the cell last chosen with Row and Col,
 * and cell colour works the same way. Tests check that cells keep their place and content as rows
 * and columns come and go, that cells coming back are empty, that bad indices throw numbered
 * errors, and that clicks make a cell current.
 */
#include "forms_fixture.h"

namespace {

class GridTest : public FormsTest {
protected:
    // SetUp leaves one fixed heading row, one ordinary row and no fixed column.
    void SetUp() override {
        grid.SetCols(4);
        grid.SetRows(2);
        grid.SetFixedRows(1);
        grid.SetFixedCols(0);
    }
    EntryForm form{app, trace};
    forms::FlexGrid grid{form, "MSFlexGrid1"};
};

TEST_F(GridTest, AddingARowKeepsTheCellsWritten) {
    grid.SetTextMatrix(0, 1, "DESCRIPTION");
    grid.SetTextMatrix(1, 1, "COLA");
    // Text and SetText act on the current cell, so Row and Col are set to the new last row first.
    grid.SetRows(grid.Rows() + 1);
    grid.SetRow(grid.Rows() - 1);
    grid.SetCol(1);
    grid.SetText("CHIPS");
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(0, 1), "DESCRIPTION");
    EXPECT_EQ(grid.TextMatrix(1, 1), "COLA");
    EXPECT_EQ(grid.TextMatrix(2, 1), "CHIPS");
    EXPECT_EQ(grid.TextMatrix(2, 0), "");
}

TEST_F(GridTest, WritesGoToTheCurrentCellLeftByTheLastMove) {
    grid.SetRows(4);
    grid.SetRow(3);
    grid.SetCol(2);
    grid.SetText("2");
    EXPECT_EQ(grid.Text(), "2");
    EXPECT_EQ(grid.TextMatrix(3, 2), "2");
    // Shrinking past the current row moves it up to the last row.
    grid.SetRows(2);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 2);
}

TEST_F(GridTest, CellsOutsideTheGridRaiseErrors) {
    struct Case {
        std::function<void()> action;
        int number;
    };
    // Each case throws the listed number. The grid is never changed, since every action fails: row
    // 2 and column 4 lie just past two rows and four columns, and zero rows or alignment 10 are
    // refused.
    const std::vector<Case> cases = {
        {[&] { grid.SetRow(2); }, 30009},
        {[&] { grid.SetCol(4); }, 30010},
        {[&] { grid.TextMatrix(5, 0); }, 381},
        {[&] { grid.SetTextMatrix(0, -1, "x"); }, 381},
        {[&] { grid.SetColWidth(4, 100); }, 381},
        {[&] { grid.SetRows(0); }, 380},
        {[&] { grid.SetColAlignment(0, 10); }, 380},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        try {
            cases[i].action();
            ADD_FAILURE() << "case " << i << " raised nothing";
        } catch (const forms::RuntimeError& error) {
            EXPECT_EQ(error.number(), cases[i].number) << "case " << i;
        }
    }
}

TEST_F(GridTest, CellBackColorBelongsToOneCellAndClearDropsIt) {
    grid.SetRows(3);
    grid.SetRow(2);
    grid.SetCol(3);
    // The colour goes to the current cell, (2, 3), and 0 means a cell with no colour of its own.
    grid.SetCellBackColor(0xFFFF);
    grid.SetText("X");
    EXPECT_EQ(grid.CellBackColorAt(2, 3), 0xFFFFu);
    EXPECT_EQ(grid.CellBackColorAt(1, 3), 0u);
    // Clear drops texts and cell colours but keeps the row count and the grid's own BackColor.
    grid.SetBackColor(0x8FCFFF);
    grid.Clear();
    EXPECT_EQ(grid.CellBackColorAt(2, 3), 0u);
    EXPECT_EQ(grid.TextMatrix(2, 3), "");
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.BackColor(), 0x8FCFFFu);
}

// Every cell keeps its row and column, text and colour, when columns or
// rows come and go; the cells that come back are empty.
TEST_F(GridTest, CellsKeepTheirPlaceWhenRowsAndColumnsChange) {
    grid.SetRows(3);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) grid.SetTextMatrix(row, col, std::to_string(row) + "," + std::to_string(col));
    }
    grid.SetRow(2);
    grid.SetCol(1);
    grid.SetCellBackColor(0xFF);
    // Growing to six columns keeps every written cell where it was and adds empty columns 4 and 5.
    grid.SetCols(6);
    EXPECT_EQ(grid.TextMatrix(1, 3), "1,3");
    EXPECT_EQ(grid.TextMatrix(2, 1), "2,1");
    EXPECT_EQ(grid.TextMatrix(1, 4), "");
    EXPECT_EQ(grid.CellBackColorAt(2, 1), 0xFFu);
    EXPECT_EQ(grid.CellBackColorAt(1, 2), 0u);
    grid.SetTextMatrix(1, 5, "1,5");
    // Shrinking to two columns drops columns 2 to 5, with their texts, so they come back empty at
    // 619.
    grid.SetCols(2);
    EXPECT_EQ(grid.TextMatrix(2, 0), "2,0");
    EXPECT_EQ(grid.TextMatrix(2, 1), "2,1");
    EXPECT_EQ(grid.CellBackColorAt(2, 1), 0xFFu);
    grid.SetCols(6);
    EXPECT_EQ(grid.TextMatrix(1, 5), "");
    EXPECT_EQ(grid.TextMatrix(2, 3), "");
    // A colour in a column that goes does not come back with the column.
    grid.SetCol(4);
    grid.SetCellBackColor(0xF0);
    grid.SetCols(3);
    grid.SetCols(6);
    EXPECT_EQ(grid.CellBackColorAt(2, 4), 0u);
    EXPECT_EQ(grid.CellBackColorAt(2, 1), 0xFFu);
    // Going down to two rows drops row 2, so after the growth "2,1" and its colour are gone, while
    // rows 0 and 1 keep their texts.
    grid.SetRows(2);
    grid.SetRows(400);
    EXPECT_EQ(grid.TextMatrix(1, 1), "1,1");
    EXPECT_EQ(grid.TextMatrix(2, 1), "");
    EXPECT_EQ(grid.CellBackColorAt(2, 1), 0u);
    grid.SetRows(3);
    EXPECT_EQ(grid.TextMatrix(0, 0), "0,0");
    EXPECT_EQ(grid.TextMatrix(1, 0), "1,0");
}

TEST_F(GridTest, TopRowStaysAmongTheScrollableRows) {
    grid.SetRows(20);
    // Moving down to five rows pulls TopRow in to row 4, the last one. Row 0 is the fixed heading,
    // so asking for it gives row 1.
    grid.SetTopRow(12);
    EXPECT_EQ(grid.TopRow(), 12);
    grid.SetRows(5);
    EXPECT_EQ(grid.TopRow(), 4);
    grid.SetTopRow(0);  // a heading row: the first scrollable one instead
    EXPECT_EQ(grid.TopRow(), 1);
}

TEST_F(GridTest, ColumnWidthsAndAlignmentsPerColumn) {
    const int widths[] = {1500, 3300, 700, 1000};
    // Widths and alignments are kept per column, and a column with no alignment set reports
    // general.
    for (int col = 0; col < 4; ++col) grid.SetColWidth(col, widths[col]);
    grid.SetColAlignment(1, forms::flexAlignLeftCenter);
    grid.SetColAlignment(3, forms::flexAlignRightCenter);
    EXPECT_EQ(grid.ColWidth(1), 3300);
    EXPECT_EQ(grid.ColAlignment(1), forms::flexAlignLeftCenter);
    EXPECT_EQ(grid.ColAlignment(0), forms::flexAlignGeneral);
    // Adding a column leaves the widths of the existing columns as they were.
    grid.SetCols(5);
    EXPECT_EQ(grid.ColWidth(3), 1000);
}

TEST_F(GridTest, ClickOnACellMakesItCurrent) {
    grid.SetRows(4);
    form.Show();
    int clicks = 0;
    grid.Click = [&] { ++clicks; };
    // A click makes the cell current and raises Click. Row 4 lies outside the four rows, so
    // clicking it reports failure.
    ASSERT_TRUE(forms::ClickGridCell(grid, 3, 1));
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(forms::ClickGridCell(grid, 4, 1));
}

// A long sale shown in one go, its items added a row at a time, then
// emptied and a new sale begun: every cell keeps its text through each
// growth of the grid's room, and the rows of the sale before come back
// empty, colours too.
TEST_F(GridTest, ALongSaleGrownRowByRowAndEmptiedLeavesNoCellBehind) {
    // 10000 rows are filled at once, then 300 more are added one at a time, each written as it
    // arrives, so 10300 rows hold their row number in column 1.
    constexpr int kLong = 10000;
    grid.SetRows(kLong);
    for (int row = 1; row < kLong; ++row) grid.SetTextMatrix(row, 1, std::to_string(row));
    for (int row = kLong; row < kLong + 300; ++row) {
        grid.SetRows(row + 1);
        grid.SetTextMatrix(row, 1, std::to_string(row));
    }
    grid.SetRow(kLong + 299);
    grid.SetCol(2);
    grid.SetCellBackColor(0xFF);
    for (const int row : {1, kLong - 1, kLong, kLong + 150, kLong + 299}) {
        EXPECT_EQ(grid.TextMatrix(row, 1), std::to_string(row)) << row;
    }
    // Shrinking to two rows keeps row 1. Regrowing in steps of 997 (rows 2, 999, 1996 and on up to
    // 9973) finds each new last row empty.
    grid.SetRows(2);
    EXPECT_EQ(grid.TextMatrix(1, 1), "1");
    for (int row = 2; row <= kLong + 299; row += 997) {
        grid.SetRows(row + 1);
        EXPECT_EQ(grid.TextMatrix(row, 1), "") << row;
    }
    grid.SetRows(kLong + 300);
    EXPECT_EQ(grid.TextMatrix(kLong + 299, 1), "");
    // The coloured cell of the last row does not return with the row.
    EXPECT_EQ(grid.CellBackColorAt(kLong + 299, 2), 0u);
    EXPECT_EQ(grid.TextMatrix(1, 1), "1");
}

}  // namespace
