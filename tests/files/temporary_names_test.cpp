#include "platform/files/temporary_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using files::IsTemporaryFileName;
using files::TemporaryFileName;

TEST(TemporaryFileName, CarriesTheMarkAndTheLetters) {
  EXPECT_EQ(TemporaryFileName("curr_rcpt.txt", "AbC123"), ".curr_rcpt.txt.orvex-tmp-AbC123");
  EXPECT_TRUE(IsTemporaryFileName(TemporaryFileName("curr_rcpt.txt", "AbC123"), files::kAtomicWriteLetters));
  EXPECT_TRUE(IsTemporaryFileName(TemporaryFileName("PLU.TXT", "0123456789abcdef"), files::kDeliveryLetters));
}

// Only a name with the mark and exactly the writer's count of letters.
TEST(TemporaryFileName, NamesWithoutTheMarkAreNotTemporaries) {
  struct Case {
    std::string name;
    std::size_t letters;
  };
  const Case cases[] = {
      {".notes.backup", 6},
      {".curr_rcpt.txt.AbC123", 6},                       // no mark
      {".PLU.TXT.0123456789abcdef", 16},                  // no mark
      {TemporaryFileName("PLU.TXT", "0123456789abcdef"), 6},  // a delivery's, not a write's
      {TemporaryFileName("curr_rcpt.txt", "AbC123"), 16},
      {TemporaryFileName("curr_rcpt.txt", "AbC-23"), 6},
      {".orvex-tmp-AbC123", 6},                           // no file's name before the mark
      {"curr_rcpt.txt.orvex-tmp-AbC123", 6},              // no leading dot
      {"", 6},
  };
  for (const Case& c : cases) EXPECT_FALSE(IsTemporaryFileName(c.name, c.letters)) << c.name;
}

}  // namespace
