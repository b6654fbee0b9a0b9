#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/forms/errors.h"
#include "platform/forms/event.h"

namespace forms {

class Form;

// Indices of a control array: single numbers and ranges, {{0, 39}, 52}.
struct IndexRange {
    IndexRange(int index) : first(index), last(index) {}  // NOLINT: reads as a list of numbers
    IndexRange(int first_index, int last_index) : first(first_index), last(last_index) {}
    int first;
    int last;
};

// A control array with the indices it was designed with, gaps allowed:
//     forms::ControlArray<forms::CommandButton> keyboard{*this, "keyboard", {{0, 39}, 52}};
// keyboard(52) (or keyboard[52]) is the element; an index that does not
// exist raises error 340, as VB does. One handler serves every element and
// gets the index first:
//     keyboard.On(&CommandButton::Click, [this](int index) { keyboard_Click(index); });
template <class T>
class ControlArray {
public:
    ControlArray(Form& form, const std::string& name, std::initializer_list<IndexRange> indices) {
        for (const IndexRange& range : indices) {
            for (int index = range.first; index <= range.last; ++index) Add(form, name, index);
        }
    }

    T& operator()(int index) const { return At(index); }
    T& operator[](int index) const { return At(index); }
    bool Exists(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < elements_.size() &&
               elements_[static_cast<std::size_t>(index)] != nullptr;
    }
    int LBound() const { return lbound_; }
    int UBound() const { return static_cast<int>(elements_.size()) - 1; }
    int Count() const { return count_; }
    // The existing indices, in order.
    std::vector<int> Indices() const {
        std::vector<int> indices;
        for (int index = lbound_; index <= UBound(); ++index) {
            if (Exists(index)) indices.push_back(index);
        }
        return indices;
    }

    // Wires one event of every element to a handler taking the index first.
    template <class C, class... Args>
    void On(Event<Args...> C::*event, std::type_identity_t<std::function<void(int, Args...)>> handler) {
        static_assert(std::is_base_of_v<C, T>, "the event belongs to another kind of control");
        for (const auto& element : elements_) {
            if (element == nullptr) continue;
            const int index = element->Index();
            (*element).*event = [handler, index](Args... args) {
                handler(index, std::forward<Args>(args)...);
            };
        }
    }

    // Runs `action` on every element, in index order.
    template <class F>
    void ForEach(F&& action) const {
        for (const auto& element : elements_) {
            if (element != nullptr) action(*element);
        }
    }

private:
    void Add(Form& form, const std::string& name, int index) {
        if (index < 0 || Exists(index)) throw InvalidPropertyArrayIndex();
        if (static_cast<std::size_t>(index) >= elements_.size()) {
            elements_.resize(static_cast<std::size_t>(index) + 1);
        }
        elements_[static_cast<std::size_t>(index)] = std::make_unique<T>(form, name, index);
        lbound_ = count_ == 0 ? index : std::min(lbound_, index);
        ++count_;
    }

    T& At(int index) const {
        if (!Exists(index)) {
            throw RuntimeError(kControlArrayElementMissing,
                               "Control array element '" + std::to_string(index) + "' doesn't exist");
        }
        return *elements_[static_cast<std::size_t>(index)];
    }

    std::vector<std::unique_ptr<T>> elements_;  // by index; null in the gaps
    int lbound_ = 0;
    int count_ = 0;
};

}  // namespace forms
