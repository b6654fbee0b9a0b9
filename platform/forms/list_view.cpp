/*
 * Models a report-view list: column headers, and rows kept as string vectors whose first element
 * is the row's text and whose later elements are its sub-items. Public row and column numbers
 * count from 1 and become vector indexes by subtracting 1; selected_ 0 means no row, and top_item_
 * starts at 1. Row edits keep selected_ on the same row and clamp top_item_, and keys move the
 * selection through SetSelectedItem and then EnsureVisible. Each change names its group to the
 * front end through Changed.
 */
#include "platform/forms/list_view.h"

#include <algorithm>

#include "platform/forms/errors.h"
#include "platform/forms/keys.h"
#include "platform/forms/row_metrics.h"
#include "platform/forms/text_utf8.h"

namespace forms {

namespace {
// Error 35600 for a column, row or sub-item number out of range.
RuntimeError IndexOutOfBounds() { return RuntimeError(35600, "Index out of bounds"); }
constexpr int kBorderTwips = 60;
}  // namespace

ListView::ListView(Form& form, std::string name, int index)
    : Control(form, std::move(name), index, ControlType::ListView, true, vbWindowText,
              vbWindowBackground) {}

const ListView::ColumnHeader& ListView::Column(int column) const {
    if (column < 1 || column > ColumnCount()) throw IndexOutOfBounds();
    return columns_[static_cast<std::size_t>(column - 1)];
}

int ListView::AddColumn(std::string text, int width, int alignment) {
    // alignment must lie between lvwColumnLeft (0) and lvwColumnCenter (2), and width may not be
    // negative.
    if (width < 0 || alignment < lvwColumnLeft || alignment > lvwColumnCenter) {
        throw InvalidPropertyValue();
    }
    columns_.push_back({std::move(text), width, alignment});
    Changed(Property::Columns);
    // The count after the push is the new column's 1-based number.
    return ColumnCount();
}

void ListView::ClearColumns() {
    columns_.clear();
    Changed(Property::Columns);
}

void ListView::CheckItem(int item) const {
    if (item < 1 || item > ItemCount()) throw IndexOutOfBounds();
}

int ListView::AddItem(std::string text) {
    Item row;
    // Each row starts with its text, so front() is always valid.
    row.push_back(std::move(text));
    items_.push_back(std::move(row));
    Changed(Property::Items);
    return ItemCount();
}

void ListView::RemoveItem(int item) {
    CheckItem(item);
    items_.erase(items_.begin() + (item - 1));
    if (selected_ == item) {
        selected_ = 0;
    } else if (selected_ > item) {
        --selected_;
    }
    // The top row lies between 1 and the top of the last full page, Count - RowsInView + 1. With
    // 10 rows and 4 in view that is at most 7.
    top_item_ = std::clamp(top_item_, 1, std::max(1, ItemCount() - RowsInView() + 1));
    Changed(Property::Items);
}

void ListView::ClearItems() {
    items_.clear();
    selected_ = 0;
    top_item_ = 1;
    Changed(Property::Items);
}

void ListView::SetItems(std::vector<std::vector<std::string>> rows) {
    // At least 1, so a row may always hold its text even with no columns. With 3 columns a row may
    // hold its text and 2 sub-items.
    const std::size_t most_texts = static_cast<std::size_t>(std::max(ColumnCount(), 1));
    for (const std::vector<std::string>& row : rows) {
        // Every row is checked before anything changes, so a bad row throws with the old rows and
        // selection left intact.
        if (row.size() > most_texts) throw IndexOutOfBounds();
    }
    for (std::vector<std::string>& row : rows) {
        // An empty row gets an empty text, which keeps front() valid for ItemText.
        if (row.empty()) row.emplace_back();
    }
    items_ = std::move(rows);
    selected_ = 0;
    top_item_ = 1;
    Changed(Property::Items);
}

const std::string& ListView::ItemText(int item) const {
    CheckItem(item);
    return items_[static_cast<std::size_t>(item - 1)].front();
}

void ListView::SetItemText(int item, std::string text) {
    CheckItem(item);
    items_[static_cast<std::size_t>(item - 1)].front() = std::move(text);
    Changed(Property::Items);
}

std::string ListView::SubItem(int item, int sub_item) const {
    CheckItem(item);
    const Item& texts = items_[static_cast<std::size_t>(item - 1)];
    // Reading checks only the lower bound; a sub-item past the stored texts reads as "". A row
    // holding only its text gives "" for sub-item 1.
    if (sub_item < 1) throw IndexOutOfBounds();
    return static_cast<std::size_t>(sub_item) < texts.size() ? texts[static_cast<std::size_t>(sub_item)]
                                                           : std::string();
}

// Sub-items go with the columns: there is one fewer than there are columns.
void ListView::SetSubItem(int item, int sub_item, std::string text) {
    CheckItem(item);
    // With 3 columns sub-items 1 and 2 are allowed; with none or one column, none are.
    if (sub_item < 1 || sub_item >= std::max(ColumnCount(), 1)) throw IndexOutOfBounds();
    Item& texts = items_[static_cast<std::size_t>(item - 1)];
    // Grows the row with empty strings: a row of size 1 set at sub-item 2 becomes size 3, with
    // sub-item 1 "".
    if (texts.size() <= static_cast<std::size_t>(sub_item)) texts.resize(static_cast<std::size_t>(sub_item) + 1);
    texts[static_cast<std::size_t>(sub_item)] = std::move(text);
    Changed(Property::Items);
}

void ListView::SetSelectedItem(int item) {
    // 0 skips the range check and clears the selection.
    if (item != 0) CheckItem(item);
    if (item == selected_) return;
    selected_ = item;
    Changed(Property::ListIndex);
}

// The header row takes one row's height.
int ListView::RowsInView() const {
    // Reserves a header row's height on top of the borders, so only rows under the header count.
    return forms::RowsInView(Height(), FontSize(), kBorderTwips + RowHeightTwips(FontSize()));
}

void ListView::EnsureVisible(int item) {
    CheckItem(item);
    const int rows = RowsInView();
    int top = top_item_;
    if (item < top) {
        top = item;
    } else if (item >= top + rows) {
        // Scrolling down puts the row on the bottom line: row 10 with 4 rows in view gives top 7.
        top = item - rows + 1;
    }
    if (top == top_item_) return;
    top_item_ = top;
    Changed(Property::TopIndex);
}

void ListView::HandleKey(int key_code, int shift) {
    (void)shift;
    const int count = ItemCount();
    if (count == 0) return;
    const int page = std::max(RowsInView() - 1, 1);
    int target = selected_;
    switch (key_code) {
        // With nothing selected (0), Up gives -1 and Down gives 1; the clamp turns both into row
        // 1.
        case vbKeyUp: target = selected_ - 1; break;
        case vbKeyDown: target = selected_ + 1; break;
        case vbKeyPageUp: target = selected_ - page; break;
        case vbKeyPageDown: target = selected_ + page; break;
        case vbKeyHome: target = 1; break;
        case vbKeyEnd: target = count; break;
        default: return;
    }
    target = std::clamp(target, 1, count);
    SetSelectedItem(target);
    // EnsureVisible runs even when the selection did not change, so pressing a key on the selected
    // row still scrolls it into view.
    EnsureVisible(target);
}

std::optional<std::string> ListView::PropertyText(std::string_view property) const {
    auto is = [property](std::string_view name) { return EqualsIgnoringCase(property, name); };
    // The selected row's text, or "" when none is selected.
    if (is("SelectedItem")) return selected_ > 0 ? ItemText(selected_) : std::string();
    if (is("ListItems.Count")) return std::to_string(ItemCount());
    if (is("ColumnHeaders.Count")) return std::to_string(ColumnCount());
    return Control::PropertyText(property);
}

}  // namespace forms
