/*
 * Shows a FlexGrid in a read-only QTableWidget. When the grid has any fixed rows, its row 0
 * becomes the table's horizontal header, so model row r is table row r minus HeaderRows(), and
 * every mapping in either direction adds or subtracts that. Clicks, double clicks and scroll-bar
 * actions reach the model through Input, and the model's changes come back through ApplyOwn as
 * layout, cell, current-cell or top-row updates. ShowLayout redoes all four in order; the others
 * update one aspect each.
 */
#include "gui/grid_binding.h"

#include <algorithm>

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

#include "gui/qt_colors.h"
#include "platform/forms/input_dispatch.h"
#include "platform/forms/row_metrics.h"
#include "platform/forms/user_input.h"

namespace gui {
namespace {

// FlexGrid's ColAlignment as Qt's; "general" puts numbers right, text left.
Qt::Alignment CellAlignment(int alignment, const QString& text) {
    // Left and vertically centred unless the alignment says otherwise.
    Qt::Alignment horizontal = Qt::AlignLeft;
    Qt::Alignment vertical = Qt::AlignVCenter;
    if (alignment == forms::flexAlignGeneral) {
        bool number = false;
        // " 12.50 " trims and parses as a number and goes right; "Cola" does not and goes left.
        text.trimmed().toDouble(&number);
        return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    if (alignment >= forms::flexAlignCenterTop && alignment <= forms::flexAlignCenterBottom) {
        horizontal = Qt::AlignHCenter;
    } else if (alignment >= forms::flexAlignRightTop && alignment <= forms::flexAlignRightBottom) {
        horizontal = Qt::AlignRight;
    }
    // The remainder by three picks the vertical: 0 top, 2 bottom, 1 stays centred.
    if (alignment % 3 == 0) vertical = Qt::AlignTop;
    if (alignment % 3 == 2) vertical = Qt::AlignBottom;
    return horizontal | vertical;
}

}  // namespace

GridBinding::GridBinding(forms::FlexGrid& grid, QWidget& parent, FormWindow& window)
    : ControlBinding(grid, *new QTableWidget(&parent), window) {
    // The table never edits itself; every text comes from the model.
    table().setEditTriggers(QAbstractItemView::NoEditTriggers);
    table().setSelectionMode(QAbstractItemView::SingleSelection);
    // Per-item scrolling makes the slider position a row count, which the top-row mapping below
    // relies on.
    table().setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    table().verticalHeader()->hide();
    // Column widths and row heights come only from the model, so the user cannot drag them.
    table().horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table().verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table().horizontalHeader()->setHighlightSections(false);
    table().setWordWrap(false);
    QObject::connect(&table(), &QTableWidget::cellClicked, this, [this](int row, int col) {
        // With a header, a click on table row 0 is model row 1.
        const int grid_row = row + HeaderRows();
        Input([grid_row, col](forms::Control& control) {
            forms::ClickGridCell(static_cast<forms::FlexGrid&>(control), grid_row, col);
        });
        // Afterwards the table's current cell is set back from the model's Row and Col, whatever
        // the click handler left them at.
        ShowCurrentCell();
    });
    QObject::connect(&table(), &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        Input([](forms::Control& control) {
            // A double click reaches the model only on a control that can take input.
            if (forms::InputDispatch::Reachable(control)) forms::InputDispatch::RaiseDblClick(control);
        });
    });
    // Scrolling by hand moves the model's TopRow too; Qt's own scrolling
    // (a grid that grows) does not.
    QScrollBar* scroll_bar = table().verticalScrollBar();
    // actionTriggered fires for the user's scrolling only, not for setValue, so ShowTopRow's own
    // scrolling is not sent back. With a header, slider position 5 sets TopRow 6.
    QObject::connect(scroll_bar, &QScrollBar::actionTriggered, this, [this, scroll_bar](int) {
        const int top_row = scroll_bar->sliderPosition() + HeaderRows();
        Input([top_row](forms::Control& control) { static_cast<forms::FlexGrid&>(control).SetTopRow(top_row); });
    });
}

QTableWidget& GridBinding::table() const { return static_cast<QTableWidget&>(widget()); }

// One header row however many fixed rows there are; fixed rows after the first are ordinary table
// rows with the fixed background.
int GridBinding::HeaderRows() const { return model<forms::FlexGrid>().FixedRows() > 0 ? 1 : 0; }

void GridBinding::ApplyOwn(forms::Property property) {
    switch (property) {
        case forms::Property::GridLayout: ShowLayout(); break;
        case forms::Property::Cells: ShowCells(); break;
        case forms::Property::CurrentCell: ShowCurrentCell(); break;
        case forms::Property::TopIndex: ShowTopRow(); break;
        default: break;
    }
}

void GridBinding::ApplyFont() {
    ControlBinding::ApplyFont();
    // A new font size changes the row height, so the whole layout is redone; a detached binding
    // has no grid to read.
    if (control() != nullptr) ShowLayout();
}

void GridBinding::ApplyColors() {
    ControlBinding::ApplyColors();
    QPalette palette = table().palette();
    palette.setColor(QPalette::Highlight, ToQColor(forms::vbHighlight));
    palette.setColor(QPalette::HighlightedText, ToQColor(forms::vbHighlightText));
    table().setPalette(palette);
    // Cell backgrounds derive from the grid's BackColor, so every cell is redrawn.
    if (control() != nullptr) ShowCells();
}

void GridBinding::ShowLayout() {
    const auto& grid = model<forms::FlexGrid>();
    // Never negative: a grid with Rows 1 and one fixed row shows no body rows.
    table().setRowCount(std::max(0, grid.Rows() - HeaderRows()));
    table().setColumnCount(grid.Cols());
    table().horizontalHeader()->setVisible(HeaderRows() > 0);
    for (int col = 0; col < grid.Cols(); ++col) table().setColumnWidth(col, scale().Pixels(grid.ColWidth(col)));
    const int row_height = scale().Pixels(forms::RowHeightTwips(grid.FontSize()));
    table().verticalHeader()->setDefaultSectionSize(row_height);
    // A minimum of one pixel lets small scales shrink rows below Qt's default minimum section
    // size.
    table().verticalHeader()->setMinimumSectionSize(1);
    table().horizontalHeader()->setFixedHeight(row_height);
    // Cells first, so the current cell and top row are set on rows that already exist.
    ShowCells();
    ShowCurrentCell();
    ShowTopRow();
}

// Items are reused: the sale grid changes a few cells at a time.
void GridBinding::ShowCells() {
    const auto& grid = model<forms::FlexGrid>();
    const QColor fixed_back = ToQColor(forms::vbButtonFace);
    const QColor back = ToQColor(grid.BackColor());
    for (int col = 0; col < grid.Cols(); ++col) {
        if (HeaderRows() > 0) {
            const QString heading = QString::fromStdString(grid.TextMatrix(0, col));
            QTableWidgetItem* header = table().horizontalHeaderItem(col);
            if (header == nullptr) {
                header = new QTableWidgetItem;
                table().setHorizontalHeaderItem(col, header);
            }
            header->setText(heading);
            header->setTextAlignment(CellAlignment(grid.ColAlignment(col), heading));
        }
        for (int row = HeaderRows(); row < grid.Rows(); ++row) {
            QTableWidgetItem* item = table().item(row - HeaderRows(), col);
            if (item == nullptr) {
                item = new QTableWidgetItem;
                table().setItem(row - HeaderRows(), col, item);
            }
            const QString text = QString::fromStdString(grid.TextMatrix(row, col));
            // Text and background are set only when they differ, so unchanged cells are not
            // repainted.
            if (item->text() != text) item->setText(text);
            item->setTextAlignment(CellAlignment(grid.ColAlignment(col), text));
            const bool fixed = row < grid.FixedRows() || col < grid.FixedCols();
            const forms::Color own = grid.CellBackColorAt(row, col);
            // A cell back colour of 0 counts as none: fixed cells then take the button face,
            // others the grid's BackColor.
            const QColor cell_back = own != 0 ? ToQColor(own) : fixed ? fixed_back : back;
            if (item->background().color() != cell_back) item->setBackground(cell_back);
        }
    }
}

void GridBinding::ShowCurrentCell() {
    const auto& grid = model<forms::FlexGrid>();
    // The table's signals are blocked while the model's cell is shown, so nothing it emits goes
    // back to the model.
    const QSignalBlocker quiet(table());
    const int row = grid.Row() - HeaderRows();
    if (row >= 0 && row < table().rowCount() && grid.Col() < table().columnCount()) {
        table().setCurrentCell(row, grid.Col());
    } else {
        // A model row in the header or outside the table clears the table's current cell.
        table().setCurrentCell(-1, -1);
    }
}

void GridBinding::ShowTopRow() {
    // The scroll range follows the rows only at the next layout: lay out now.
    table().doItemsLayout();
    // With a header, TopRow 6 puts the scroll bar at 5.
    table().verticalScrollBar()->setValue(model<forms::FlexGrid>().TopRow() - HeaderRows());
}

}  // namespace gui
