#pragma once

#include <cstdint>

#include "platform/forms/control.h"
#include "platform/forms/item_list.h"
#include "platform/forms/text_editor.h"

namespace forms {

inline constexpr int vbComboDropdown = 0;      // an edit line and a drop-down list
inline constexpr int vbComboSimple = 1;        // an edit line and a list always shown
inline constexpr int vbComboDropdownList = 2;  // a drop-down list only

// A combo box: an edit line (except for a drop-down list) and a list.
// Change is raised when the edit line's text changes, by typing or by code;
// Click when the selected entry changes, by ListIndex, the arrow keys or a
// pick from the list. The text may be one that no entry has; setting it
// selects the entry it equals (letter case not regarded), or none, without
// a Click.
class ComboBox : public Control {
public:
    ComboBox(Form& form, std::string name, int index = -1);

    int Style() const { return style_; }
    void SetStyle(int style);
    bool Sorted() const { return items_.Sorted(); }
    void SetSorted(bool sorted) { items_.SetSorted(sorted); }

    void AddItem(std::string item);
    void AddItem(std::string item, int index);
    void RemoveItem(int index);
    // Empties the list and the edit line.
    void Clear();
    int ListCount() const { return items_.Count(); }
    std::string List(int index) const;
    void SetList(int index, std::string text);
    std::int32_t ItemData(int index) const;
    void SetItemData(int index, std::int32_t data);
    int NewIndex() const { return items_.NewIndex(); }

    int ListIndex() const { return list_index_; }
    // Selects the entry and shows its text (no Change); -1 empties the edit
    // line of a drop-down list and leaves an edit line's text as it is.
    void SetListIndex(int index);

    const std::string& Text() const { return editor_.Text(); }
    // A drop-down list only takes the text of one of its entries (error 383
    // otherwise).
    void SetText(std::string text);
    int SelStart() const { return editor_.SelStart(); }
    int SelLength() const { return editor_.SelLength(); }
    std::string SelText() const { return editor_.SelText(); }
    void SetSelStart(int start);
    void SetSelLength(int length);
    void SelectAll();
    bool Locked() const { return locked_; }
    void SetLocked(bool locked);

    std::optional<std::string> PropertyText(std::string_view property) const override;

    Event<> Change;

protected:
    void HandleKey(int key_code, int shift) override;
    void HandleCharacter(int key_ascii) override;

private:
    friend class InputDispatch;
    void Select(int index, bool raise_click);
    void TextEdited();
    void TypedTextChanged();
    bool HasEditLine() const { return style_ != vbComboDropdownList; }

    ItemList items_;
    TextEditor editor_;
    int list_index_ = -1;
    int style_ = vbComboDropdown;
    bool locked_ = false;
};

}  // namespace forms
