/*
 * Holds the entries, the selected index and the first visible index of a single-selection list
 * box, and tells the front end through Changed which property group to re-read. Each change to the
 * entries shifts list_index_ so it stays on the same entry, and removals clamp top_index_ again.
 * Select is the one path that moves the selection: SetListIndex, keys, typed characters and
 * SelectString all end there. It scrolls through SetTopIndex, which keeps the last page full, and
 * raises Click only when asked and the index really changed.
 */
#include "platform/forms/list_box.h"

#include <algorithm>

#include "platform/forms/errors.h"
#include "platform/forms/keys.h"
#include "platform/forms/row_metrics.h"
#include "platform/forms/text_utf8.h"

namespace forms {

namespace {
constexpr int kBorderTwips = 60;  // two pixels above and below
}

ListBox::ListBox(Form& form, std::string name, int index)
    : Control(form, std::move(name), index, ControlType::ListBox, true, vbWindowText,
              vbWindowBackground) {}

void ListBox::AddItem(std::string item) {
    // Add reports where the entry landed, which in a sorted list may be in the middle. An entry
    // placed at or before the selection pushes it down one: selected 3, new entry at 2, selection
    // becomes 4.
    const int index = items_.Add(std::move(item));
    if (list_index_ >= index) ++list_index_;
    Changed(Property::Items);
}

void ListBox::AddItems(std::vector<std::string> items) {
    if (items.empty()) return;
    // Counts entries with the selected text up to and including the selected one, so the same
    // occurrence can be found after the sort. Selected 2 in A, B, B, C gives 2. With nothing
    // selected the loop never runs.
    const std::string selected = Text();
    const bool any_selected = list_index_ >= 0;
    int same_before = 0;  // entries equal to the selected one, up to it
    for (int index = 0; any_selected && index <= list_index_; ++index) {
        if (items_.At(index).text == selected) ++same_before;
    }
    items_.AddAll(std::move(items));
    // In an unsorted list list_index_ is left as it was.
    if (any_selected && items_.Sorted()) {
        // Find the selected entry again: new entries equal to it went after it.
        for (int index = 0; index < items_.Count(); ++index) {
            // Short-circuit: the count drops only on a matching entry, so the loop stops at the
            // same_before-th equal entry, which is the selected one because new equal entries go
            // after it.
            if (items_.At(index).text == selected && --same_before == 0) {
                list_index_ = index;
                break;
            }
        }
    }
    Changed(Property::Items);
}

void ListBox::AddItem(std::string item, int index) {
    // Count itself is allowed and puts the entry after the last one.
    if (index < 0 || index > items_.Count()) throw InvalidProcedureCall();
    items_.Insert(std::move(item), index);
    if (list_index_ >= index) ++list_index_;
    Changed(Property::Items);
}

void ListBox::RemoveItem(int index) {
    if (!items_.Contains(index)) throw InvalidProcedureCall();
    items_.Remove(index);
    if (list_index_ == index) {
        list_index_ = -1;
    } else if (list_index_ > index) {
        --list_index_;
    }
    // The top entry may go no lower than Count - RowsInView, and not below 0. With 10 entries, 4
    // rows and top 6, removing one leaves 9 entries, so top becomes 5.
    top_index_ = std::clamp(top_index_, 0, std::max(0, items_.Count() - RowsInView()));
    Changed(Property::Items);
}

void ListBox::Clear() {
    items_.Clear();
    list_index_ = -1;
    top_index_ = 0;
    Changed(Property::Items);
}

std::string ListBox::List(int index) const {
    // Text() relies on this: list_index_ -1 gives "".
    return items_.Contains(index) ? items_.At(index).text : std::string();
}

void ListBox::CheckIndex(int index) const {
    if (!items_.Contains(index)) throw InvalidPropertyArrayIndex();
}

void ListBox::SetList(int index, std::string text) {
    CheckIndex(index);
    // Setting the same text sends no change notification.
    if (items_.At(index).text == text) return;
    items_.At(index).text = std::move(text);
    Changed(Property::Items);
}

std::int32_t ListBox::ItemData(int index) const {
    CheckIndex(index);
    return items_.At(index).data;
}

void ListBox::SetItemData(int index, std::int32_t data) {
    CheckIndex(index);
    items_.At(index).data = data;
}

void ListBox::SetListIndex(int index) {
    // -1 is allowed and clears the selection.
    if (index < -1 || index >= items_.Count()) throw InvalidPropertyValue();
    Select(index, true);
}

void ListBox::Select(int index, bool raise_click) {
    // Scrolls before the equality test, so selecting the entry already selected still brings it
    // into view; -1 scrolls nothing.
    if (index >= 0) ScrollIntoView(index);
    if (index == list_index_) return;
    list_index_ = index;
    Changed(Property::ListIndex);
    // Click comes after Changed, so a handler reading ListIndex sees the new value.
    if (raise_click) Click.Raise();
}

int ListBox::RowsInView() const { return forms::RowsInView(Height(), FontSize(), kBorderTwips); }

// Windows keeps the last page full: the top entry is never further down
// than the one that shows the last entry at the bottom.
void ListBox::SetTopIndex(int index) {
    // 0 is accepted on an empty list; otherwise the index must name an entry. It is then clamped
    // to the last full page: with 20 entries and 8 rows, 15 becomes 12.
    if (index < 0 || (index >= items_.Count() && index > 0)) throw InvalidPropertyValue();
    index = std::min(index, std::max(0, items_.Count() - RowsInView()));
    if (index == top_index_) return;
    top_index_ = index;
    Changed(Property::TopIndex);
}

void ListBox::ScrollIntoView(int index) {
    const int rows = RowsInView();
    if (index < top_index_) {
        SetTopIndex(index);
    } else if (index >= top_index_ + rows) {
        // Scrolling down puts the entry on the bottom row: index 10 with 4 rows gives top 7,
        // showing 7 to 10.
        SetTopIndex(index - rows + 1);
    }
}

int ListBox::FindString(int start_index, std::string_view prefix) const {
    return items_.FindPrefix(start_index, prefix);
}

int ListBox::SelectString(int start_index, std::string_view prefix) {
    const int found = items_.FindPrefix(start_index, prefix);
    // false: SelectString raises no Click.
    if (found >= 0) Select(found, false);
    return found;
}

void ListBox::HandleKey(int key_code, int shift) {
    (void)shift;
    const int count = items_.Count();
    if (count == 0) return;
    // A page is one row less than the view, so one row stays in sight across the jump, and it is
    // at least 1. With 8 rows a page is 7.
    const int page = std::max(RowsInView() - 1, 1);
    int target = list_index_;
    switch (key_code) {
        // With nothing selected (-1), Up and Down both land on 0. Page Up from -1 is clamped to 0,
        // and Page Down goes to the page size.
        case vbKeyUp: target = list_index_ < 0 ? 0 : list_index_ - 1; break;
        case vbKeyDown: target = list_index_ + 1; break;
        case vbKeyPageUp: target = list_index_ - page; break;
        case vbKeyPageDown: target = list_index_ < 0 ? page : list_index_ + page; break;
        case vbKeyHome: target = 0; break;
        case vbKeyEnd: target = count - 1; break;
        default: return;
    }
    // The clamp keeps the target on an entry, for example End on 5 entries gives 4. Select raises
    // Click only if the index changed.
    Select(std::clamp(target, 0, count - 1), true);
}

// A typed character selects the next entry that begins with it.
void ListBox::HandleCharacter(int key_ascii) {
    // Control characters and DEL select nothing.
    if (key_ascii < 32 || key_ascii == 127) return;
    // The character is taken as a code point and encoded as a one-character UTF-8 prefix. The
    // search starts from the current selection, as FindPrefix treats its start index.
    const int found = items_.FindPrefix(list_index_, EncodeUtf8(static_cast<char32_t>(key_ascii)));
    if (found >= 0) Select(found, true);
}

std::optional<std::string> ListBox::PropertyText(std::string_view property) const {
    auto is = [property](std::string_view name) { return EqualsIgnoringCase(property, name); };
    // Names are matched ignoring case; names not listed here go to Control.
    if (is("Text")) return Text();
    if (is("ListIndex")) return std::to_string(list_index_);
    if (is("ListCount")) return std::to_string(items_.Count());
    if (is("TopIndex")) return std::to_string(top_index_);
    if (is("Sorted")) return BoolText(items_.Sorted());
    if (is("NewIndex")) return std::to_string(items_.NewIndex());
    return Control::PropertyText(property);
}

}  // namespace forms
