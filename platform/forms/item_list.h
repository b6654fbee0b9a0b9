#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

// The entries of a list box or combo box: text with an ItemData number each.
// A sorted list keeps its entries in order without regard to letter case;
// an entry equal to others goes after them.
class ItemList {
public:
    struct Item {
        std::string text;
        std::int32_t data = 0;
    };

    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted) { sorted_ = sorted; }

    int Count() const { return static_cast<int>(items_.size()); }
    bool Contains(int index) const { return index >= 0 && index < Count(); }
    const Item& At(int index) const { return items_[static_cast<std::size_t>(index)]; }
    Item& At(int index) { return items_[static_cast<std::size_t>(index)]; }
    // The index AddItem gave its last entry (VB's NewIndex); -1 after a
    // removal or Clear.
    int NewIndex() const { return new_index_; }

    // At the sorted place, or at the end; returns the index.
    int Add(std::string text);
    // Each at its sorted place (or at the end), as one Add after another
    // would put them, in one pass however many there are.
    void AddAll(std::vector<std::string> texts);
    // At `index` (0 to Count), sorted or not, as VB's AddItem with an index.
    void Insert(std::string text, int index);
    void Remove(int index);
    void Clear();

    // LB_FINDSTRING: the first entry beginning with `prefix` (letter case not
    // regarded), searching from the entry after `start` to the end and then
    // from the first entry up to `start` itself, which is examined last; a
    // `start` outside the list searches the whole list from the first entry.
    // -1 when none begins with it, or when the prefix is empty.
    int FindPrefix(int start, std::string_view prefix) const;
    // The first entry equal to `text`, letter case not regarded; -1 for none.
    int FindExact(std::string_view text) const;

private:
    std::vector<Item> items_;
    int new_index_ = -1;
    bool sorted_ = false;
};

}  // namespace forms
