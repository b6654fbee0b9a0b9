/*
 * Mirrors a forms ListBox onto a QListWidget and a forms ComboBox onto a QComboBox. ApplyOwn gets
 * each changed model property and redraws only that part; the Show methods read the model and
 * write the widget with its signals blocked, so setting the widget does not fire the click
 * handlers. User choices go the other way: Input is given a function to run on the model control,
 * and the widget is then shown again from the model, so the model decides what ends up selected.
 * Rows are drawn by a TouchRowDelegate sized from TouchPixels, renewed when the geometry changes.
 */
#include "gui/list_bindings.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

#include "gui/text_positions.h"
#include "gui/touch_sizes.h"
#include "platform/forms/user_input.h"

namespace gui {

// --- ListBox -----------------------------------------------------------------

ListBoxBinding::ListBoxBinding(forms::ListBox& list, QWidget& parent, FormWindow& window)
    : ControlBinding(list, *new QListWidget(&parent), window) {
    // One selected row, as the model holds one ListIndex.
    view().setSelectionMode(QAbstractItemView::SingleSelection);
    // Per-item scrolling makes the scroll bar's value a row number, which is what TopIndex holds;
    // ShowTopIndex and the scroll handler rely on it.
    view().setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    rows_ = new TouchRowDelegate(TouchPixels(), &view());
    view().setItemDelegate(rows_);
    QObject::connect(&view(), &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = view().row(item);
        // The row counts from 0; after the model has taken the click, ShowSelection shows what it
        // chose.
        Input([row](forms::Control& control) { forms::ClickListItem(static_cast<forms::ListBox&>(control), row); });
        ShowSelection();
    });
    QObject::connect(&view(), &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const int row = view().row(item);
        Input([row](forms::Control& control) {
            forms::ClickListItem(static_cast<forms::ListBox&>(control), row, /*double_click=*/true);
        });
    });
    // Scrolling by hand moves the model's TopIndex too; Qt's own scrolling
    // (a list that grows) does not.
    QScrollBar* scroll_bar = view().verticalScrollBar();
    QObject::connect(scroll_bar, &QScrollBar::actionTriggered, this, [this, scroll_bar](int) {
        // During actionTriggered the slider position already holds the new place while the value
        // does not yet.
        const int top = scroll_bar->sliderPosition();
        Input([top](forms::Control& control) { static_cast<forms::ListBox&>(control).SetTopIndex(top); });
    });
}

QListWidget& ListBoxBinding::view() const { return static_cast<QListWidget&>(widget()); }

void ListBoxBinding::ApplyOwn(forms::Property property) {
    switch (property) {
        case forms::Property::Geometry:
            // The scale may have changed, so the row height is set again and the rows are laid out
            // anew.
            rows_->SetPixels(TouchPixels());
            view().doItemsLayout();
            break;
        case forms::Property::Items: ShowItems(); break;
        case forms::Property::ListIndex: ShowSelection(); break;
        case forms::Property::TopIndex: ShowTopIndex(); break;
        default: break;
    }
}

void ListBoxBinding::ShowItems() {
    const auto& list = model<forms::ListBox>();
    const QSignalBlocker quiet(view());
    // The list is rebuilt in full; clearing loses the selection and scroll place, so both are
    // shown again after.
    view().clear();
    for (int index = 0; index < list.ListCount(); ++index) {
        view().addItem(QString::fromStdString(list.List(index)));
    }
    ShowSelection();
    ShowTopIndex();
}

void ListBoxBinding::ShowSelection() {
    const QSignalBlocker quiet(view());
    const int index = model<forms::ListBox>().ListIndex();
    view().setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    // A negative index leaves no row current, and clearSelection removes any highlight left
    // behind.
    if (index < 0) view().clearSelection();
}

// Rows drawn taller than the model counts them may leave the selected one
// below the view: it is brought into sight.
void ListBoxBinding::ShowTopIndex() {
    // Laying out first makes the scroll bar's range cover new rows, so setValue is not held to the
    // old range.
    view().doItemsLayout();
    view().verticalScrollBar()->setValue(model<forms::ListBox>().TopIndex());
    // When the current row lies outside the view, scrolling to it wins over the model's TopIndex.
    if (QListWidgetItem* current = view().currentItem()) view().scrollToItem(current, QAbstractItemView::EnsureVisible);
}

// --- ComboBox ----------------------------------------------------------------

ComboBoxBinding::ComboBoxBinding(forms::ComboBox& combo, QWidget& parent, FormWindow& window)
    : ControlBinding(combo, *new QComboBox(&parent), window) {
    // Only the drop-down list style has no edit line; the other styles are editable.
    this->combo().setEditable(combo.Style() != forms::vbComboDropdownList);
    // Enter in the edit line adds no entry; the entries come only from the model.
    this->combo().setInsertPolicy(QComboBox::NoInsert);
    if (QLineEdit* edit = this->combo().lineEdit()) {
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        edit->setAcceptDrops(false);
        // Pasting from a menu, dropping and input methods are turned off for the edit line.
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    }
    // The drop-down's rows as tall as a list's, for a fingertip.
    rows_ = new TouchRowDelegate(TouchPixels(), &this->combo());
    this->combo().setItemDelegate(rows_);
    // The wheel would pick another entry without the model knowing.
    this->combo().installEventFilter(this);
    // activated comes only from the user's choice, not from setCurrentIndex, so showing the model
    // never loops back here.
    QObject::connect(&this->combo(), qOverload<int>(&QComboBox::activated), this, [this](int index) {
        Input([index](forms::Control& control) {
            forms::ClickComboItem(static_cast<forms::ComboBox&>(control), index);
        });
        ShowSelection();
    });
}

bool ComboBoxBinding::eventFilter(QObject* watched, QEvent* event) {
    (void)watched;
    // Only wheel events are swallowed; all others reach the combo as usual.
    return event->type() == QEvent::Wheel;
}

QComboBox& ComboBoxBinding::combo() const { return static_cast<QComboBox&>(widget()); }

void ComboBoxBinding::ApplyOwn(forms::Property property) {
    switch (property) {
        case forms::Property::Geometry: rows_->SetPixels(TouchPixels()); break;
        case forms::Property::Style:
            // Changing editability adds or removes the edit line, so its text is shown again.
            combo().setEditable(model<forms::ComboBox>().Style() != forms::vbComboDropdownList);
            ShowText();
            break;
        case forms::Property::Items: ShowItems(); break;
        case forms::Property::ListIndex: ShowSelection(); break;
        case forms::Property::Text:
        case forms::Property::Selection: ShowText(); break;
        default: break;
    }
}

void ComboBoxBinding::ShowItems() {
    const auto& model_combo = model<forms::ComboBox>();
    const QSignalBlocker quiet(combo());
    combo().clear();
    for (int index = 0; index < model_combo.ListCount(); ++index) {
        combo().addItem(QString::fromStdString(model_combo.List(index)));
    }
    ShowSelection();
}

void ComboBoxBinding::ShowSelection() {
    const QSignalBlocker quiet(combo());
    // A ListIndex of -1 leaves no entry current.
    combo().setCurrentIndex(model<forms::ComboBox>().ListIndex());
    ShowText();
}

// The edit line shows the model's text, which need not be an entry.
void ComboBoxBinding::ShowText() {
    QLineEdit* edit = combo().lineEdit();
    if (edit == nullptr) return;
    const auto& model_combo = model<forms::ComboBox>();
    const QSignalBlocker quiet(edit);
    const QString text = QString::fromStdString(model_combo.Text());
    // The text is replaced only when it differs; the selection below is set either way.
    if (edit->text() != text) edit->setText(text);
    // SelStart and SelLength count in the model's string; QtPosition turns each end into a place
    // in the QString. SelStart 2 with SelLength 3 gives ends 2 and 5 when each character is one
    // unit there.
    const int start = QtPosition(model_combo.Text(), model_combo.SelStart());
    const int end = QtPosition(model_combo.Text(), model_combo.SelStart() + model_combo.SelLength());
    if (end > start) {
        edit->setSelection(start, end - start);
    } else {
        // An empty selection puts the caret at its start.
        edit->setCursorPosition(start);
    }
}

}  // namespace gui
