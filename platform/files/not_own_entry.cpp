/*
 * A private error category holding one code (1), built once; NotOwnEntry() makes codes of it and
 * IsNotOwnEntry recognises them by that category.
 */
#include "platform/files/not_own_entry.h"

#include <string>

namespace files {
namespace {

class NotOwnEntryCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "own files"; }
  std::string message(int) const override {
    return "not the till's own file or folder (a link, a pipe or a device), left alone";
  }
};

const std::error_category& Category() {
  // One static instance, so every code shares the same category object and the comparison below
  // holds.
  static const NotOwnEntryCategory category;
  return category;
}

}  // namespace

std::error_code NotOwnEntry() { return std::error_code(1, Category()); }

// Only the category is compared, so any value in it counts.
bool IsNotOwnEntry(const std::error_code& error) { return error.category() == Category(); }

}  // namespace files
