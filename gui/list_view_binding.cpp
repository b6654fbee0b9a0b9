/*
 * Shows a forms ListView in report view as a flat QTreeWidget: one top-level item per list item,
 * the item text in the first column and its sub-items in the others. The model numbers items and
 * columns from 1 while Qt counts from 0, so every crossing adds or subtracts 1. ApplyOwn redraws
 * only the part a changed property names; a column change rebuilds the header and then the items,
 * since item alignment follows the columns. Clicks go to the model through Input, and the
 * selection is then shown again from the model.
 */
#include "gui/list_view_binding.h"

#include <algorithm>

#include <QHeaderView>
#include <QScrollBar>
#include <QTreeWidget>

#include "gui/touch_sizes.h"
#include "platform/forms/user_input.h"

namespace gui {
namespace {

// Any value other than right or centre aligns left; every cell is centred vertically.
Qt::Alignment ColumnAlignment(int alignment) {
    if (alignment == forms::lvwColumnRight) return Qt::AlignRight | Qt::AlignVCenter;
    if (alignment == forms::lvwColumnCenter) return Qt::AlignHCenter | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

ListViewBinding::ListViewBinding(forms::ListView& list, QWidget& parent, FormWindow& window)
    : ControlBinding(list, *new QTreeWidget(&parent), window) {
    // Items have no children, so no branch marks are drawn.
    tree().setRootIsDecorated(false);
    tree().setItemsExpandable(false);
    // Every row gets the delegate's one height, so the view need not measure each row.
    tree().setUniformRowHeights(true);
    rows_ = new TouchRowDelegate(TouchPixels(), &tree());
    tree().setItemDelegate(rows_);
    tree().setSelectionMode(QAbstractItemView::SingleSelection);
    // Per-item scrolling makes the scroll bar's value a row index, which ShowTopItem sets from
    // TopItem - 1.
    tree().setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    tree().header()->setSectionResizeMode(QHeaderView::Interactive);
    // The last column keeps its model width instead of stretching to the view's edge.
    tree().header()->setStretchLastSection(false);
    auto click = [this](QTreeWidgetItem* item, bool double_click) {
        // Qt's row index from 0 plus 1 gives the model's number: the third row is item 3.
        const int number = tree().indexOfTopLevelItem(item) + 1;
        Input([number, double_click](forms::Control& control) {
            forms::ClickListViewItem(static_cast<forms::ListView&>(control), number, double_click);
        });
        ShowSelection();
    };
    QObject::connect(&tree(), &QTreeWidget::itemClicked, this,
                     [click](QTreeWidgetItem* item, int) { click(item, false); });
    QObject::connect(&tree(), &QTreeWidget::itemDoubleClicked, this,
                     [click](QTreeWidgetItem* item, int) { click(item, true); });
}

QTreeWidget& ListViewBinding::tree() const { return static_cast<QTreeWidget&>(widget()); }

void ListViewBinding::ApplyOwn(forms::Property property) {
    switch (property) {
        case forms::Property::Geometry:
            rows_->SetPixels(TouchPixels());
            tree().doItemsLayout();
            break;
        case forms::Property::Columns: ShowColumns(); break;
        case forms::Property::Items: ShowItems(); break;
        case forms::Property::ListIndex: ShowSelection(); break;
        case forms::Property::TopIndex: ShowTopItem(); break;
        default: break;
    }
}

void ListViewBinding::ShowColumns() {
    const auto& list = model<forms::ListView>();
    // At least one column, so item text still shows when the model has no column headers.
    tree().setColumnCount(std::max(1, list.ColumnCount()));
    auto* header = new QTreeWidgetItem;
    for (int column = 1; column <= list.ColumnCount(); ++column) {
        const forms::ListView::ColumnHeader& heading = list.Column(column);
        header->setText(column - 1, QString::fromStdString(heading.text));
        header->setTextAlignment(column - 1, ColumnAlignment(heading.alignment));
    }
    tree().setHeaderItem(header);
    for (int column = 1; column <= list.ColumnCount(); ++column) {
        // Column widths are in the model's units and turned into pixels by the form's scale.
        tree().setColumnWidth(column - 1, scale().Pixels(list.Column(column).width));
    }
    ShowItems();
}

void ListViewBinding::ShowItems() {
    const auto& list = model<forms::ListView>();
    const QSignalBlocker quiet(tree());
    tree().clear();
    for (int number = 1; number <= list.ItemCount(); ++number) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, QString::fromStdString(list.ItemText(number)));
        // Model column 2 is sub-item 1 in Qt column 1: column 3 shows SubItem(number, 2) in Qt
        // column 2.
        for (int column = 2; column <= list.ColumnCount(); ++column) {
            item->setText(column - 1, QString::fromStdString(list.SubItem(number, column - 1)));
            item->setTextAlignment(column - 1, ColumnAlignment(list.Column(column).alignment));
        }
        tree().addTopLevelItem(item);
    }
    ShowSelection();
    ShowTopItem();
}

void ListViewBinding::ShowSelection() {
    const QSignalBlocker quiet(tree());
    const int selected = model<forms::ListView>().SelectedItem();
    // A SelectedItem of 0 or less means none.
    QTreeWidgetItem* item = selected > 0 ? tree().topLevelItem(selected - 1) : nullptr;
    // Cleared first so the previous item loses its highlight even when nothing new is selected.
    tree().clearSelection();
    if (item != nullptr) {
        tree().setCurrentItem(item);
        item->setSelected(true);
    }
}

void ListViewBinding::ShowTopItem() {
    tree().doItemsLayout();
    // TopItem 1 is scroll value 0.
    tree().verticalScrollBar()->setValue(model<forms::ListView>().TopItem() - 1);
    if (QTreeWidgetItem* current = tree().currentItem()) tree().scrollToItem(current, QAbstractItemView::EnsureVisible);
}

}  // namespace gui
