/*
 * Keeps list-box and combo-box entries in a vector, sorted without regard to case when Sorted is
 * on, and records NewIndex after each change. Add and AddAll both place an entry after existing
 * equal ones. Insert and Remove expect an index in range, and the finders compare without regard
 * to case.
 */
#include "platform/forms/item_list.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/forms/text_utf8.h"

namespace forms {

int ItemList::Add(std::string text) {
    auto place = items_.end();
    if (sorted_) {
        // upper_bound places a new entry after all equal ones: adding "banana" to apple, Banana
        // yields index 2.
        place = std::upper_bound(items_.begin(), items_.end(), text,
                                 [](const std::string& value, const Item& item) {
                                     return CompareIgnoringCase(value, item.text) < 0;
                                 });
    }
    const auto inserted = items_.insert(place, Item{std::move(text), 0});
    new_index_ = static_cast<int>(inserted - items_.begin());
    return new_index_;
}

void ItemList::AddAll(std::vector<std::string> texts) {
    if (texts.empty()) return;
    const auto first_new = static_cast<std::ptrdiff_t>(items_.size());
    items_.reserve(items_.size() + texts.size());
    if (!sorted_) {
        for (std::string& text : texts) items_.push_back(Item{std::move(text), 0});
        new_index_ = Count() - 1;
        return;
    }
    // The new texts are sorted as keys beside their places, which move far
    // less than the texts and mostly settle the order without them; stable:
    // an entry equal to others stays after them, as Add places it.
    struct Place {
        std::uint64_t key;
        std::uint32_t index;
    };
    std::vector<Place> order(texts.size());
    // The key is compared first. Only equal keys fall back to the full comparison, and then the
    // original position keeps equal texts in input order.
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = {basic::CaseFreeSortKey(texts[i]), i};
    std::sort(order.begin(), order.end(), [&texts](const Place& a, const Place& b) {
        if (a.key != b.key) return a.key < b.key;
        const int compared = CompareIgnoringCase(texts[a.index], texts[b.index]);
        return compared < 0 || (compared == 0 && a.index < b.index);
    });
    for (const Place& place : order) items_.push_back(Item{std::move(texts[place.index]), 0});
    const auto less = [](const Item& a, const Item& b) { return CompareIgnoringCase(a.text, b.text) < 0; };
    // inplace_merge is stable, so an existing entry stays ahead of an equal new one, as Add would
    // place it. No single new index exists, so NewIndex becomes -1.
    std::inplace_merge(items_.begin(), items_.begin() + first_new, items_.end(), less);
    new_index_ = -1;
}

void ItemList::Insert(std::string text, int index) {
    // The sorted flag is ignored here; index must be 0 to Count.
    items_.insert(items_.begin() + index, Item{std::move(text), 0});
    new_index_ = index;
}

void ItemList::Remove(int index) {
    items_.erase(items_.begin() + index);
    new_index_ = -1;
}

void ItemList::Clear() {
    items_.clear();
    new_index_ = -1;
}

int ItemList::FindPrefix(int start, std::string_view prefix) const {
    const int count = Count();
    if (prefix.empty() || count == 0) return -1;
    if (!Contains(start)) start = count - 1;  // so the search begins at entry 0
    for (int step = 1; step <= count; ++step) {
        // With 5 entries and start 3, this visits 4, 0, 1, 2 and finally 3.
        const int index = (start + step) % count;
        if (StartsWithIgnoringCase(At(index).text, prefix)) return index;
    }
    return -1;
}

int ItemList::FindExact(std::string_view text) const {
    for (int index = 0; index < Count(); ++index) {
        if (EqualsIgnoringCase(At(index).text, text)) return index;
    }
    return -1;
}

}  // namespace forms
