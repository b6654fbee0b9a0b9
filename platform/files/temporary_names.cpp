/*
 * Builds and recognises temporary file names: a dot, the file's name, kTemporaryMark, then
 * letters. RandomLetters supplies the random tail. IsTemporaryFileName checks from the end, so a
 * file name that holds the mark itself still parses.
 */
#include "platform/files/temporary_names.h"

#include <algorithm>
#include <cctype>
#include <random>

namespace files {

std::string TemporaryFileName(std::string_view file_name, std::string_view letters) {
  std::string name = ".";
  name += file_name;
  name += kTemporaryMark;
  name += letters;
  return name;
}

std::string RandomLetters(std::size_t count) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  // sizeof counts the closing NUL, so the last index is 35, picking among 36 characters.
  std::uniform_int_distribution<std::size_t> pick(0, sizeof(kLetters) - 2);
  std::string letters;
  for (std::size_t i = 0; i < count; ++i) letters += kLetters[pick(random)];
  return letters;
}

bool IsTemporaryFileName(std::string_view name, std::size_t letter_count) {
  // A dot, at least one character of the file's name, the mark, the letters.
  if (name.size() < 2 + kTemporaryMark.size() + letter_count || name.front() != '.') return false;
  const std::string_view letters = name.substr(name.size() - letter_count);
  const std::string_view mark = name.substr(name.size() - letter_count - kTemporaryMark.size(), kTemporaryMark.size());
  // Any ASCII letter or digit passes, upper case too, which is wider than RandomLetters makes.
  return mark == kTemporaryMark && std::all_of(letters.begin(), letters.end(), [](char c) {
           return std::isalnum(static_cast<unsigned char>(c)) != 0;
         });
}

}  // namespace files
