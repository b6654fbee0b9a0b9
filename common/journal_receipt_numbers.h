// The receipt numbers a day journal holds. A number the journal holds is
// never given to another receipt: a counter behind the day (media.mdb put
// back from a copy, a start number set lower, a Z's reset the same day)
// would else replace RECEIPT\<n>.txt and show one number on two receipts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string_view>

#include <sys/types.h>

namespace files {
class OwnFolder;
}

// The receipt-number lines of one day journal, kept as the journal grows:
// each look reads only the lines added since the last (the whole file again
// when it was replaced or cut). The till keeps one.
class JournalReceiptNumbers {
 public:
  // The receipt numbers `journal` holds; none when it is missing or cannot
  // be read, or is not a regular file.
  const std::set<int>& Of(const std::filesystem::path& journal);
  // The same, `journal` reached from `from` (the data directory held open).
  const std::set<int>& Of(const files::OwnFolder& from, const std::filesystem::path& journal);

 private:
  void Forget();
  void TakeReceiptNumbers(std::string_view lines);

  std::filesystem::path journal_;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  std::uint64_t read_up_to_ = 0;  // bytes of whole lines taken
  std::set<int> held_;
};
