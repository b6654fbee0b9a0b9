#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/item_list.h"

namespace forms {

// A list box with one selected entry at most. Setting ListIndex raises Click
// when the selection changes, and only then; so do the arrow keys and a
// click on an entry. Entries are counted from 0.
class ListBox : public Control {
public:
    ListBox(Form& form, std::string name, int index = -1);

    // Sorted is a design property: set it before the first entry is added.
    bool Sorted() const { return items_.Sorted(); }
    void SetSorted(bool sorted) { items_.SetSorted(sorted); }

    void AddItem(std::string item);
    // Many entries at once, each where AddItem would put it; the selection
    // follows its entry. NewIndex is -1 afterwards in a sorted list.
    void AddItems(std::vector<std::string> items);
    // At `index` (0 to ListCount), even in a sorted list; else error 5.
    void AddItem(std::string item, int index);
    // Error 5 outside the list. The selection follows its entry; removing
    // the selected entry leaves none selected (no Click).
    void RemoveItem(int index);
    void Clear();

    int ListCount() const { return items_.Count(); }
    // The entry's text; "" outside the list, as VB gives it.
    std::string List(int index) const;
    void SetList(int index, std::string text);  // error 381 outside the list
    std::int32_t ItemData(int index) const;     // error 381 outside the list
    void SetItemData(int index, std::int32_t data);
    int NewIndex() const { return items_.NewIndex(); }

    int ListIndex() const { return list_index_; }
    // -1 (none) to ListCount - 1, else error 380. Brings the entry into view.
    void SetListIndex(int index);
    // The selected entry's text; "" when none is selected.
    std::string Text() const { return List(list_index_); }

    // The first entry in view, and how many entries the box shows.
    int TopIndex() const { return top_index_; }
    void SetTopIndex(int index);
    int RowsInView() const;

    // LB_FINDSTRING: see ItemList::FindPrefix.
    int FindString(int start_index, std::string_view prefix) const;
    // LB_SELECTSTRING: finds as FindString does, then selects the entry and
    // brings it into view; returns its index, or -1 and leaves the selection
    // as it was. Like the Windows message, it raises no Click. An empty
    // prefix finds nothing.
    int SelectString(int start_index, std::string_view prefix);

    std::optional<std::string> PropertyText(std::string_view property) const override;

protected:
    void HandleKey(int key_code, int shift) override;
    void HandleCharacter(int key_ascii) override;

private:
    friend class InputDispatch;
    void Select(int index, bool raise_click);
    void ScrollIntoView(int index);
    void CheckIndex(int index) const;

    ItemList items_;
    int list_index_ = -1;
    int top_index_ = 0;
};

}  // namespace forms
