// The names of the program's temporary files. Each carries a mark that only
// this program writes, so the start's clean-up removes its own litter and
// never a file someone else made that merely looks alike:
//
//   "." & the file's name & ".orvex-tmp-" & letters
//
// The leading dot keeps them out of every reader that skips dot files (the
// intake of another till among them). The letters tell the writers apart:
// an atomic write's six (mkostemp's), a delivery's sixteen.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace files {

inline constexpr std::string_view kTemporaryMark = ".orvex-tmp-";
inline constexpr std::size_t kAtomicWriteLetters = 6;
inline constexpr std::size_t kDeliveryLetters = 16;

// The temporary name for `file_name` ending in `letters` (for mkostemp, its
// "XXXXXX").
std::string TemporaryFileName(std::string_view file_name, std::string_view letters);

// `count` random small letters and digits, for a temporary name no other
// writer picks.
std::string RandomLetters(std::size_t count);

// Whether `name` is one TemporaryFileName makes with `letter_count` letters
// and digits after the mark.
bool IsTemporaryFileName(std::string_view name, std::size_t letter_count);

}  // namespace files
