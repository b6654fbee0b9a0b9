/*
 * Implements the combo box over an ItemList of entries and a TextEditor for the edit line.
 * list_index_ is kept pointing at the same entry as items are added or removed. Code-driven
 * selection goes through Select, which copies the entry text and may raise Click. Typing and
 * SetText on an edit line go through TypedTextChanged, which re-derives ListIndex from the text
 * and raises Change. Without an edit line, keys only move the selection.
 */
#include "platform/forms/combo_box.h"

#include <algorithm>

#include "platform/forms/errors.h"
#include "platform/forms/keys.h"
#include "platform/forms/text_utf8.h"

namespace forms {

ComboBox::ComboBox(Form& form, std::string name, int index)
    : Control(form, std::move(name), index, ControlType::ComboBox, true, vbWindowText,
              vbWindowBackground) {}

void ComboBox::SetStyle(int style) {
    if (style < vbComboDropdown || style > vbComboDropdownList) throw InvalidPropertyValue();
    if (style == style_) return;
    style_ = style;
    Changed(Property::Style);
}

void ComboBox::AddItem(std::string item) {
    const int index = items_.Add(std::move(item));
    // Keeps the selection on the same entry: with entry 2 selected and a new item placed at 1,
    // list_index_ becomes 3. With no selection (-1) nothing shifts.
    if (list_index_ >= index) ++list_index_;
    Changed(Property::Items);
}

void ComboBox::AddItem(std::string item, int index) {
    // An index equal to Count is accepted and appends.
    if (index < 0 || index > items_.Count()) throw InvalidProcedureCall();
    items_.Insert(std::move(item), index);
    if (list_index_ >= index) ++list_index_;
    Changed(Property::Items);
}

void ComboBox::RemoveItem(int index) {
    if (!items_.Contains(index)) throw InvalidProcedureCall();
    items_.Remove(index);
    // Removing the selected entry leaves no selection, but the edit line keeps its text.
    if (list_index_ == index) {
        list_index_ = -1;
    } else if (list_index_ > index) {
        --list_index_;
    }
    Changed(Property::Items);
}

// The edit line is emptied through the editor directly, so Change is not raised.
void ComboBox::Clear() {
    items_.Clear();
    list_index_ = -1;
    editor_.SetText("");
    Changed(Property::Items);
    Changed(Property::Text);
}

std::string ComboBox::List(int index) const {
    // An index out of range, such as -1, yields an empty string; Select relies on this to empty a
    // drop-down list's text.
    return items_.Contains(index) ? items_.At(index).text : std::string();
}

void ComboBox::SetList(int index, std::string text) {
    if (!items_.Contains(index)) throw InvalidPropertyArrayIndex();
    items_.At(index).text = std::move(text);
    Changed(Property::Items);
}

std::int32_t ComboBox::ItemData(int index) const {
    if (!items_.Contains(index)) throw InvalidPropertyArrayIndex();
    return items_.At(index).data;
}

void ComboBox::SetItemData(int index, std::int32_t data) {
    if (!items_.Contains(index)) throw InvalidPropertyArrayIndex();
    items_.At(index).data = data;
}

void ComboBox::SetListIndex(int index) {
    // -1 is accepted and clears the selection.
    if (index < -1 || index >= items_.Count()) throw InvalidPropertyValue();
    Select(index, true);
}

void ComboBox::Select(int index, bool raise_click) {
    if (index == list_index_) return;
    list_index_ = index;
    // For -1 on a style with an edit line the typed text stays; a drop-down list shows an empty
    // string instead.
    if (index >= 0 || !HasEditLine()) {
        editor_.SetText(List(index));
        Changed(Property::Text);
    }
    Changed(Property::ListIndex);
    if (raise_click) Click.Raise();
}

void ComboBox::SetText(std::string text) {
    const int match = items_.FindExact(text);
    if (!HasEditLine()) {
        // A drop-down list only accepts text that matches an entry, and selects it with Click.
        if (match < 0) throw RuntimeError(kPropertyReadOnly, "'Text' property is read-only");
        Select(match, true);
        return;
    }
    // Unlike Select, this path updates ListIndex silently and then raises Change.
    if (editor_.SetText(std::move(text))) TypedTextChanged();
}

void ComboBox::TextEdited() {
    Changed(Property::Text);
    Change.Raise();
}

void ComboBox::SetSelStart(int start) {
    if (start < 0) throw InvalidPropertyValue();
    editor_.SetSelStart(start);
    Changed(Property::Selection);
}

void ComboBox::SetSelLength(int length) {
    if (length < 0) throw InvalidPropertyValue();
    editor_.SetSelLength(length);
    Changed(Property::Selection);
}

void ComboBox::SelectAll() {
    editor_.SetSelStart(0);
    editor_.SetSelLength(editor_.Length());
    Changed(Property::Selection);
}

void ComboBox::SetLocked(bool locked) {
    if (locked == locked_) return;
    locked_ = locked;
    Changed(Property::Locked);
}

void ComboBox::HandleKey(int key_code, int shift) {
    if (locked_) return;
    const bool extend = (shift & vbShiftMask) != 0;
    const int last = items_.Count() - 1;
    switch (key_code) {
        case vbKeyUp:
            // From no selection (-1) Up picks entry 0; at entry 0 it stays, and Select returns
            // early without a Click.
            if (last >= 0) Select(std::max(list_index_ - 1, 0), true);
            return;
        case vbKeyDown:
            // From -1 Down picks entry 0; at the last entry it stays put.
            if (last >= 0) Select(std::min(list_index_ + 1, last), true);
            return;
        default: break;
    }
    // A drop-down list has no caret, so only the arrow keys above do anything.
    if (!HasEditLine()) return;
    if (IsSelectAllKey(key_code, shift)) {
        editor_.SelectAll();
        Changed(Property::Selection);
        return;
    }
    switch (key_code) {
        case vbKeyHome: editor_.MoveCaret(TextEditor::Move::Home, extend); break;
        case vbKeyEnd: editor_.MoveCaret(TextEditor::Move::End, extend); break;
        case vbKeyLeft: editor_.MoveCaret(TextEditor::Move::Left, extend); break;
        case vbKeyRight: editor_.MoveCaret(TextEditor::Move::Right, extend); break;
        case vbKeyDelete:
            if (editor_.DeleteForward()) TypedTextChanged();
            return;
        default: return;
    }
    // Caret moves report only a Selection change; Delete reports through TypedTextChanged instead.
    Changed(Property::Selection);
}

void ComboBox::HandleCharacter(int key_ascii) {
    // Code 127 (DEL) is never typed.
    if (locked_ || key_ascii == 127) return;
    if (!HasEditLine()) {
        if (key_ascii < 32) return;
        // The character, as UTF-8, and the current index go to FindPrefix; a found entry is
        // selected with Click, otherwise nothing happens.
        const int found = items_.FindPrefix(list_index_, EncodeUtf8(static_cast<char32_t>(key_ascii)));
        if (found >= 0) Select(found, true);
        return;
    }
    bool edited = false;
    // Backspace (8) is the only control character that edits; others below 32 are dropped.
    if (key_ascii == 8) {
        edited = editor_.Backspace();
    } else if (key_ascii >= 32) {
        edited = editor_.Type(EncodeUtf8(static_cast<char32_t>(key_ascii)), 0);
    }
    if (edited) TypedTextChanged();
}

// Typing selects the entry the text now equals, or none, without a Click.
void ComboBox::TypedTextChanged() {
    // -1 when the text equals no entry, which clears the selection.
    const int match = items_.FindExact(editor_.Text());
    if (match != list_index_) {
        list_index_ = match;
        Changed(Property::ListIndex);
    }
    TextEdited();
}

std::optional<std::string> ComboBox::PropertyText(std::string_view property) const {
    auto is = [property](std::string_view name) { return EqualsIgnoringCase(property, name); };
    if (is("Text")) return editor_.Text();
    if (is("ListIndex")) return std::to_string(list_index_);
    if (is("ListCount")) return std::to_string(items_.Count());
    if (is("Style")) return std::to_string(style_);
    if (is("SelStart")) return std::to_string(editor_.SelStart());
    if (is("SelLength")) return std::to_string(editor_.SelLength());
    return Control::PropertyText(property);
}

}  // namespace forms
