/*
 * Checks three ways of splitting a line into fields. SplitInputFields returns owned strings and
 * keeps the sequential-file rule that a "" inside quotes closes the field. SplitInputFieldViews
 * fills a caller's fixed array with views, counting every field even when the array is full.
 * SplitCsvFields reads a doubled quote inside quotes as one quote character. The first two
 * splitters run over the same case table, so their results must agree field for field.
 */
#include "common/input_fields.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// A comparable copy of one split field, so the whole list can be checked with one EXPECT_EQ.
struct Field {
  std::string text;
  bool quoted;
  bool operator==(const Field&) const = default;
};

struct SplitCase {
  const char* line;
  std::vector<Field> fields;
  bool well_formed;
};

// Copies the text and quote flag of each field of the split, in order.
std::vector<Field> FieldsOf(const InputFieldLine& split) {
  std::vector<Field> fields;
  for (const InputField& field : split.fields) fields.push_back({field.text, field.quoted});
  return fields;
}

// Lines as the sequential-file reader takes them: a "" inside quotes closes
// the field, so what follows it is dropped and the line is not well formed.
const SplitCase kInputCases[] = {
    {"", {{"", false}}, true},
    {R"("101","COKE",1,12.5,3,1,0)",
     {{"101", true}, {"COKE", true}, {"1", false}, {"12.5", false}, {"3", false}, {"1", false}, {"0", false}},
     true},
    {R"( "7" , "TEA" ,0.5, -0.25 ,3)",
     {{"7", true}, {"TEA", true}, {"0.5", false}, {"-0.25", false}, {"3", false}},
     true},
    {R"("A,B",C D ,)", {{"A,B", true}, {"C D", false}, {"", false}}, true},
    {R"(1,,2)", {{"1", false}, {"", false}, {"2", false}}, true},
    {R"("12"" PIZZA",3)", {{"12", true}, {"3", false}}, false},
    {R"("COKE"X,1)", {{"COKE", true}, {"1", false}}, false},
    {R"("101","CO)", {{"101", true}, {"CO", true}}, false},
    {"\"\t\"\t,\t9\t", {{"\t", true}, {"9", false}}, true},
};

// The empty line is one empty, unquoted field, not zero fields.
TEST(InputFields, SplitsAsTheSequentialFileReader) {
  for (const SplitCase& c : kInputCases) {
    const InputFieldLine split = SplitInputFields(c.line);
    EXPECT_EQ(FieldsOf(split), c.fields) << c.line;
    EXPECT_EQ(split.well_formed, c.well_formed) << c.line;
  }
}

TEST(InputFields, ViewsInPlaceGiveTheSameFieldsAndCountBeyondRoom) {
  for (const SplitCase& c : kInputCases) {
    // Room for only three views, while the second case has seven fields, so a count larger than
    // the room is exercised.
    std::array<InputFieldView, 3> room;
    const InputFieldCount split = SplitInputFieldViews(c.line, room);
    EXPECT_EQ(split.count, c.fields.size()) << c.line;
    EXPECT_EQ(split.well_formed, c.well_formed) << c.line;
    // Only the fields that fit in the room are compared; the count alone covers the rest.
    for (std::size_t i = 0; i < std::min(room.size(), c.fields.size()); ++i) {
      EXPECT_EQ((Field{std::string(room[i].text), room[i].quoted}), c.fields[i]) << c.line << " field " << i;
    }
  }
}

// Files made elsewhere: a "" inside quotes is one quote of the value.
const SplitCase kCsvCases[] = {
    {R"("12"" PIZZA",3)", {{"12\" PIZZA", true}, {"3", false}}, true},
    {R"("""A""","")", {{"\"A\"", true}, {"", true}}, true},
    {R"("A""B""")", {{"A\"B\"", true}}, true},
    {R"("abc"")", {{"abc\"", true}}, false},
    {R"("a""b" x,1)", {{"a\"b", true}, {"1", false}}, false},
    {R"(1, "2" ,3)", {{"1", false}, {"2", true}, {"3", false}}, true},
};

// Each well_formed flag checks a closing quote followed by extra text (false) and a quoted field
// that never closes (false).
TEST(InputFields, CsvTakesDoubledQuotesAsOne) {
  for (const SplitCase& c : kCsvCases) {
    const InputFieldLine split = SplitCsvFields(c.line);
    EXPECT_EQ(FieldsOf(split), c.fields) << c.line;
    EXPECT_EQ(split.well_formed, c.well_formed) << c.line;
  }
}

}  // namespace
