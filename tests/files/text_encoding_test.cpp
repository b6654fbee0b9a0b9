/*
 * Tests conversion between Windows-1252 and UTF-8. Every byte of the code page maps to UTF-8 and
 * back. IsValidUtf8 rejects malformed sequences. DecodeTextLine chooses one encoding for a whole
 * line. EncodeWindows1252 turns anything the code page cannot hold into '?'.
 */
#include "platform/files/text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Conversion {
  std::string from;
  std::string to;
};

TEST(Windows1252ToUtf8, MapsEveryByteOfTheCodePage) {
  // Bytes 0x80 to 0x9F map to the code page's own characters, such as € and curly quotes. An
  // unassigned byte such as 0x81 becomes the C1 control of the same number, and NUL passes
  // through.
  const std::vector<Conversion> cases = {
      {"caf\xE9", "café"},
      {"\x80", "€"},
      {"\x93quoted\x94", "“quoted”"},
      {"\x96", "–"},
      {"\x99", "™"},
      {"\xA0", "\u00A0"},
      {"\xFF", "ÿ"},
      {"\x81", "\u0081"},  // undefined in the code page: kept as the control it names
      {"plain ASCII, 12.50", "plain ASCII, 12.50"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Conversion& test : cases) {
    EXPECT_EQ(files::Windows1252ToUtf8(test.from), test.to) << testing::PrintToString(test.from);
  }
}

TEST(IsValidUtf8, RefusesMalformedSequences) {
  struct Case {
    std::string bytes;
    bool valid;
  };
  // Only the shortest form is valid. Surrogates, values above U+10FFFF, cut-short or stray
  // continuation bytes, and sequences longer than four bytes are all refused.
  const std::vector<Case> cases = {
      {"", true},
      {"café €", true},
      {"\xF0\x9F\x98\x80", true},     // four bytes
      {"caf\xE9", false},             // Windows-1252
      {"\xC0\xAF", false},            // overlong '/'
      {"\xE0\x80\xAF", false},        // overlong, three bytes
      {"\xED\xA0\x80", false},        // surrogate
      {"\xF4\x90\x80\x80", false},    // past U+10FFFF
      {"\xE2\x82", false},            // cut short
      {"\x80", false},                // stray continuation byte
      {"\xF8\x88\x80\x80\x80", false} // five bytes
  };
  for (const Case& test : cases) {
    EXPECT_EQ(files::IsValidUtf8(test.bytes), test.valid) << testing::PrintToString(test.bytes);
  }
}

TEST(DecodeTextLine, KeepsUtf8AndConvertsAnythingElseAsWindows1252) {
  EXPECT_EQ(files::DecodeTextLine("Café"), "Café");
  EXPECT_EQ(files::DecodeTextLine("caf\xE9 cr\xE8me"), "café crème");
  // One bad byte makes the whole line Windows-1252, even bytes that looked like UTF-8.
  EXPECT_EQ(files::DecodeTextLine("\xC3\xA9\xE9"), "Ã©é");
}

TEST(EncodeWindows1252, GivesPrinterBytesAndQuestionMarksForTheRest) {
  // Each character outside the code page becomes exactly one '?', whatever its UTF-8 length, so
  // the four-byte emoji gives one. Control bytes such as ESC, and a byte that is not valid UTF-8,
  // are kept as they are.
  const std::vector<Conversion> cases = {
      {"café €12.50", "caf\xE9 \x80" "12.50"},
      {"“Bar” – ™", "\x93" "Bar\x94 \x96 \x99"},
      {"中", "?"},
      {"😀!", "?!"},
      {"Ω", "?"},
      {std::string("\x1B\x70\x00\x19\xFA", 5), std::string("\x1B\x70\x00\x19\xFA", 5)},
  };
  for (const Conversion& test : cases) {
    EXPECT_EQ(files::EncodeWindows1252(test.from), test.to) << test.from;
  }
}

TEST(EncodeWindows1252, RoundTripsEveryByte) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
  // Decoding all 256 bytes and encoding them back must give the same bytes, so no byte is lost,
  // not even an unassigned one.
  EXPECT_EQ(files::EncodeWindows1252(files::Windows1252ToUtf8(all)), all);
}

}  // namespace
