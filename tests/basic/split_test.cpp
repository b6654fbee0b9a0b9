/*
 * Checks that Split cuts text at each comma and keeps every piece, empty ones included: in each
 * case n commas give n+1 pieces, so "" gives one empty piece and "," gives two.
 */
#include "platform/basic/split.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

TEST(Split, KeepsEmptyPiecesAsVbDoes) {
  using Pieces = std::vector<std::string_view>;
  struct Case {
    std::string_view text;
    Pieces pieces;
  };
  const std::vector<Case> cases = {
      {"27,112,0,25,250", {"27", "112", "0", "25", "250"}},
      {"a,,b", {"a", "", "b"}},
      {",", {"", ""}},
      {"", {""}},
      {"no delimiter", {"no delimiter"}},
      {"1,", {"1", ""}},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(basic::Split(test.text, ','), test.pieces) << test.text;
  }
}

}  // namespace
