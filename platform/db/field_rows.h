// The rows Database::ReadFields reads: every value in one flat array, a row
// being `width` values side by side, so a list of a whole table costs no
// allocation per row.
#pragma once

#include <cstddef>
#include <iterator>
#include <span>
#include <vector>

#include "platform/basic/variant.h"

namespace db {

using FieldRow = std::span<const basic::Variant>;

class FieldRows {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = FieldRow;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = FieldRow;

    Iterator() = default;
    Iterator(const basic::Variant* at, std::size_t width) : at_(at), width_(width) {}
    FieldRow operator*() const { return FieldRow(at_, width_); }
    Iterator& operator++() {
      at_ += width_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }

   private:
    const basic::Variant* at_ = nullptr;
    std::size_t width_ = 0;
  };

  FieldRows() = default;
  explicit FieldRows(std::size_t width) : width_(width) {}

  std::size_t size() const { return width_ == 0 ? 0 : values_.size() / width_; }
  bool empty() const { return values_.empty(); }
  FieldRow operator[](std::size_t row) const { return FieldRow(values_.data() + row * width_, width_); }
  Iterator begin() const { return Iterator(values_.data(), width_); }
  Iterator end() const { return Iterator(values_.data() + values_.size(), width_); }

  // The next value of the row being read; a row is whole after `width` of them.
  void Add(basic::Variant value) { values_.push_back(std::move(value)); }

 private:
  std::size_t width_ = 0;
  std::vector<basic::Variant> values_;
};

}  // namespace db
